#pragma once
// Number parsing that never depends on the user's locale: a decimal point is always '.'.
// Programs call UseCNumberFormat at start-up so that sscanf in file readers behaves the same.
namespace vh {

// Sets LC_NUMERIC to "C" for the process.
void UseCNumberFormat();

// strtod in the C locale: leading blanks skipped, the longest number prefix taken; *end (when given)
// points after it, or at text when there is none (then 0 is returned).
double ParseDouble(const char* text, const char** end = nullptr);

// atof and atoi in the C locale; atoi clamps to the int range instead of overflowing.
double ParseAtof(const char* text);
int ParseAtoi(const char* text);

// sscanf for the number lines of data files, several times quicker: the same return value, the same
// fields assigned with the same values, whatever the line holds. Lines of plain numbers ("%d", "%<width>d",
// "%f", "%e", "%g", "%lf", suppressed or not, and blanks between them) are read without the C library;
// anything else on the line or in the format goes to sscanf as it stands.
int ScanNumbers(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

// Whether the line holds nothing but the first `read` assigned fields of `format` (with the suppressed ones
// before them), each whole: sscanf stops a field at the first character it cannot take and leaves the rest,
// so "0.x745" gave 0 with a letter after it. A %d field is digits with an optional sign, a real one a
// number to its end, a %s field any word; the format is one of conversions and blanks, each field a word.
bool ScannedFieldsWhole(const char* text, const char* format, int read);

// ScanNumbers for a row that holds its fields and nothing else: -1 also when anything but blanks follows
// the last field read ("1.0x5", a number split by a blank into two fields, a field too many), and when a
// %d field holds a number beyond an int, which the C library would wrap into another. A row that ends
// before its last fields is whole; what it must give is the reader's rule. Where ScannedFieldsWhole judges
// a row already scanned, each field a word of its own, this scans the row itself, so that fields packed by
// their widths ("%1d%2d") are read as the C library reads them.
int ScanWholeRow(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

}  // namespace vh
