#include "framework/drawingfile/drawing_file_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "framework/axes/axis_settings.h"
#include "framework/core/data_file_path.h"
#include "framework/core/finite_values.h"
#include "framework/core/messages.h"
#include "framework/core/record_slots.h"
#include "framework/core/text_file.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/document/drawing_document.h"
#include "framework/drawingfile/drawing_file_extension.h"
#include "framework/drawingfile/drawing_file_lines.h"
#include "framework/drawingfile/drawing_view_flags.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/labels/project_label.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_files.h"
#include "framework/pictures/picture_import.h"
#include "framework/pictures/picture_list.h"
#include "framework/pictures/relative_paths.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/message_box.h"
#include "platform/base/number_parse.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "platform/base/text_characters.h"

namespace vh::framework {

namespace {

constexpr int kMissingPictureString = 1692;
constexpr int kFindPictureNowString = 1693;
constexpr int kUnsupportedTypeMessage = 2781;
constexpr int kUnreadablePictureMessage = 3993;
constexpr int kUnknownFormatString = 3963;
constexpr int kRecordsNumberedZeroMessage = 3966;
constexpr int kTextsOfUnknownKindMessage = 3967;
constexpr int kUnusableValuesMessage = 3968;
constexpr int kOutsideSectionMessage = 3969;
constexpr int kLinesOfNoSectionMessage = 3975;
constexpr std::uint8_t kClipAngles = 16;
constexpr std::uint8_t kProofQuality = 2;
constexpr double kPointsPerInch = 72;
constexpr double kInchesPerMillimetre = 0.03937007874015748;
constexpr int kOldTextInches = 5;

enum class Section {
    None,
    FileInfo,
    Page,
    Engineering,
    Window,
    View,
    FontView,
    Axis,
    Zoom,
    Grid,
    Text,
    Line,
    Circle,
    Arc,
    Image,
    CustomStrings,
    CustomColours,
};

struct Keyword {
    std::string_view text;
    Section section;
};

constexpr Keyword kKeywords[] = {
    {"FILEINFO", Section::FileInfo},
    {"PAGE", Section::Page},
    {"ENGINEERING", Section::Engineering},
    {"WINDOW", Section::Window},
    {"VIEW", Section::View},
    {"FONTVIEW", Section::FontView},
    {"AXIS", Section::Axis},
    {"ZOOM", Section::Zoom},
    {"GRID", Section::Grid},
    {"TEXT", Section::Text},
    {"LINE", Section::Line},
    {"CIRCLE", Section::Circle},
    {"ARC", Section::Arc},
    {"IMAGE", Section::Image},
    {"CUSTSTRINGS", Section::CustomStrings},
    {"CUSTCOLORS", Section::CustomColours},
};

// The keyword is compared by prefix, as the programs always did: "TEXTURE" starts a TEXT section.
Section FindSection(std::string_view text) {
    for (const Keyword& k : kKeywords) {
        if (text.substr(0, k.text.size()) == k.text) return k.section;
    }
    return Section::None;
}

// Everything a drawing file sets: what a failed read puts back.
struct DrawingSnapshot {
    PageState page;
    std::int32_t viewFlags[kMostDrawingViewFlags + 1];
    ViewFonts fonts;
    vh::LogFont currentTextFont;
    AxisSettings axes;
    ProblemTable<TextLabel> texts;
    SketchTables sketch;
    std::vector<PictureObject> pictures;
    CustomLabelStrings labelStrings;
    std::uint32_t customColours[kCustomColourCount];
    std::int32_t modified;
};

std::unique_ptr<DrawingSnapshot> TakeSnapshot() {
    auto s = std::make_unique<DrawingSnapshot>();
    s->page = g_page;
    const DrawingViewFlags& flags = ViewFlagsOfDrawingFile();
    std::copy(flags.flags, flags.flags + flags.count + 1, s->viewFlags);
    s->fonts = g_viewFonts;
    s->currentTextFont = g_currentText.font;
    s->axes = g_axisSettings;
    s->texts = g_textLabels;
    s->sketch = g_sketch;
    s->pictures = g_pictures;
    s->labelStrings = g_customLabelStrings;
    std::copy(std::begin(g_customColours), std::end(g_customColours), s->customColours);
    s->modified = ActiveDocument().modified;
    return s;
}

// What a drawing file of another problem leaves as it was when only its settings are taken: the view
// flags, fonts, texts, sketch objects and pictures.
void RestoreDrawingContents(DrawingSnapshot& s) {
    const DrawingViewFlags& flags = ViewFlagsOfDrawingFile();
    std::copy(s.viewFlags, s.viewFlags + flags.count + 1, flags.flags);
    g_viewFonts = s.fonts;
    g_currentText.font = s.currentTextFont;
    g_textLabels.Swap(s.texts);
    g_sketch = std::move(s.sketch);
    g_pictures.swap(s.pictures);
}

void RestoreSnapshot(DrawingSnapshot& s) {
    g_page = s.page;
    RestoreDrawingContents(s);
    g_axisSettings = std::move(s.axes);
    g_customLabelStrings = std::move(s.labelStrings);
    std::copy(std::begin(s.customColours), std::end(s.customColours), g_customColours);
    ActiveDocument().modified = s.modified;
}

// A line's text kept to `maxChars` characters after its leading blanks.
std::string TrimmedField(const std::string& line, int maxChars) {
    return TruncateToCharacters(TrimLeadingBlanks(line), maxChars);
}

// What was left out of a drawing that reads: told once the whole file has been read, one message per
// kind of record however many there were, so a damaged file cannot bury the user in messages.
struct LeftOut {
    int count = 0;
    int firstLine = 0;
    std::string firstText;

    void Note(int number, const std::string& text) {
        if (count++ == 0) {
            firstLine = number;
            firstText = text;
        }
    }
};

// The lines of one file being read. `line` is the caller's: it holds the last line read, so that a
// failure can show it.
class DrawingInput : public DrawingSectionInput {
  public:
    DrawingInput(FileReader& reader, std::string& line) : reader_(reader), line_(line) {}

    // 1 a line was read, 0 end of file (the last line stays), -1 read failure (reported by the reader).
    int Next() {
        if (replay_) {
            replay_ = false;
            ++number_;
            return 1;
        }
        const int result = ReadFileLine(reader_, next_, 0);
        if (result == 1) {
            line_.swap(next_);
            ++number_;
        }
        return result;
    }
    // A line a section needs: false at the end of the file or on a read failure.
    bool Require() override { return Next() == 1; }
    // Whether the last line read ended with its line end: the writers end every line.
    bool LastEnded() const { return LastLineEnded(reader_); }
    void Unread() override {
        replay_ = true;
        --number_;
    }
    const std::string& Line() const override { return line_; }
    int LineNumber() const override { return number_; }
    float Version() const override { return version; }
    void Refuse(int lineNumber, const std::string& text) override { refused.Note(lineNumber, text); }
    const char* c_str() const { return line_.c_str(); }
    const std::string& line() const { return line_; }
    // The number of the last line read, counted from 1.
    int number() const { return number_; }

  private:
    FileReader& reader_;
    std::string& line_;
    std::string next_;
    int number_ = 0;
    bool replay_ = false;

  public:
    float version = 2.0f;
    LeftOut refused;
};

// How a record of a numbered table was read.
enum class RecordRead { Stored, NumberedZero, UnknownKind, OutsideSection, Failed };

class DrawingReader {
  public:
    // With an extension, a record numbered outside its section is left out alone; without one it refuses
    // the file, as the DEFINE programs have always done.
    // With `settingsOnly` the sections that draw (view flags, fonts, texts, sketch objects, pictures) are
    // read past, their pictures not looked for: the caller puts back what they set.
    DrawingReader(FileReader& file, std::string& line, const std::string& name,
                  DrawingFileExtension* extension, bool settingsOnly = false)
        : in_(file, line), name_(name), extension_(extension), settingsOnly_(settingsOnly) {}

    // The records and values left out of a drawing that was read.
    void TellWhatWasLeftOut() const {
        const char* name = name_.c_str();
        if (settingsOnly_) {
            // Only what was taken is told of: the records read past are none of the drawing's.
            if (unusable_.count > 0)
                ShowFormattedWarning(MessageOwner(), kUnusableValuesMessage, name, unusable_.count,
                                     unusable_.firstLine, unusable_.firstText.c_str());
            return;
        }
        if (numberedZero_.count > 0)
            ShowFormattedWarning(MessageOwner(), kRecordsNumberedZeroMessage, name, numberedZero_.count,
                                 numberedZero_.firstLine, numberedZero_.firstText.c_str());
        if (unknownKind_.count > 0)
            ShowFormattedWarning(MessageOwner(), kTextsOfUnknownKindMessage, name, unknownKind_.count,
                                 unknownKind_.firstLine, unknownKind_.firstText.c_str());
        if (unusable_.count > 0)
            ShowFormattedWarning(MessageOwner(), kUnusableValuesMessage, name, unusable_.count,
                                 unusable_.firstLine, unusable_.firstText.c_str());
        if (in_.refused.count > 0)
            ShowFormattedWarning(MessageOwner(), kOutsideSectionMessage, name, in_.refused.count,
                                 in_.refused.firstLine, in_.refused.firstText.c_str());
        if (noSection_.count > 0)
            ShowFormattedWarning(MessageOwner(), kLinesOfNoSectionMessage, name, noSection_.count,
                                 noSection_.firstLine, noSection_.firstText.c_str());
    }

    // Whether anything of the file was left out of the drawing read.
    bool LeftAnythingOut() const {
        return numberedZero_.count > 0 || unknownKind_.count > 0 || unusable_.count > 0 ||
               in_.refused.count > 0 || noSection_.count > 0;
    }

    bool Read() {
        // A drawing read whole starts from the built-in fonts; one read for its settings keeps the current.
        if (!settingsOnly_) {
            g_textFont = BuiltInTextFont();
            g_fontSizes[kNodeNumberFontSize] = 6;
            g_fontSizes[kElementNumberFontSize] = 6;
            g_fontSizes[kAxisFontSize] = 10;
            g_currentText.font = g_textFont;
        }
        if (!ReadFileInfoFirst()) return false;
        for (;;) {
            const int result = in_.Next();
            if (result < 0) return false;
            // A file cut off inside its last line lost what that line and the ones after it held.
            if (result == 0) return in_.LastEnded();
            const std::string keywordLine(TrimLeadingBlanks(in_.line()));
            if (extension_) {
                const SectionRead own = extension_->ReadSection(keywordLine, in_);
                if (own == SectionRead::Failed) return false;
                if (own == SectionRead::Read) continue;
            }
            if (!ReadSection(FindSection(keywordLine), keywordLine.c_str())) return false;
        }
    }

  private:
    // Every drawing file begins with its FILEINFO section (blank lines before it aside): anything else, a
    // data file or a result file or a picture, is no drawing file, and would be replaced by one on a save.
    bool ReadFileInfoFirst() {
        for (;;) {
            if (!in_.Require()) return false;
            const std::string_view text = TrimLeadingBlanks(in_.line());
            if (text.find_first_not_of(" \t") == std::string_view::npos) continue;
            if (FindSection(text) == Section::FileInfo) return ReadSection(Section::FileInfo, in_.c_str());
            if (!extension_ || !extension_->OldestFilesHaveNoFileInfo()) return false;
            in_.Unread();
            return true;
        }
    }

    // The writers put a blank line after some sections; any other line that starts no section is told.
    void NoteLineOfNoSection() {
        if (in_.line().find_first_not_of(" \t") != std::string::npos)
            noSection_.Note(in_.number(), in_.line());
    }

    bool ReadSection(Section section, const char* keyword) {
        switch (section) {
            case Section::None:
                NoteLineOfNoSection();
                return true;
            case Section::FileInfo:
                return in_.Require() && std::sscanf(in_.c_str(), "%*s %f", &in_.version) == 1 &&
                       std::isfinite(in_.version);
            case Section::Page:
                return ReadPage();
            case Section::Engineering:
                return ReadEngineering();
            case Section::Window:
                return in_.Require() && vh::ScanWholeRow(in_.c_str(), "%d %d", &g_scrollPosition[0],
                                                         &g_scrollPosition[1]) == 2;
            case Section::View:
                return ReadView();
            case Section::FontView:
                return ReadFontView();
            case Section::Axis:
                return ReadAxis();
            case Section::Zoom:
                return ReadZoom();
            case Section::Grid:
                return ReadGrid();
            case Section::Text:
                return ReadRecords(keyword, g_textLabels,
                                   [this](TextLabel& t, long long count) { return ReadText(t, count); });
            case Section::Line:
                return ReadRecords(keyword, g_sketchLines, [this](SketchLine& l, long long) {
                    return ShapeRead(in_.Require() &&
                                         vh::ScanWholeRow(in_.c_str(), "%d %f %f %f %f", &l.number, &l.x1,
                                                          &l.y1, &l.x2, &l.y2) == 5 &&
                                         AllFinite({l.x1, l.y1, l.x2, l.y2}),
                                     l.number);
                });
            case Section::Circle:
                return ReadRecords(keyword, g_sketchCircles, [this](SketchCircle& c, long long) {
                    return ShapeRead(
                        in_.Require() &&
                            vh::ScanWholeRow(in_.c_str(), "%d %f %f %f %f", &c.number, &c.centreX, &c.centreY,
                                             &c.pointX, &c.pointY) == 5 &&
                            AllFinite({c.centreX, c.centreY, c.pointX, c.pointY}),
                        c.number);
                });
            case Section::Arc:
                return ReadRecords(keyword, g_sketchArcs, [this](SketchArc& a, long long) {
                    return ShapeRead(
                        in_.Require() &&
                            vh::ScanWholeRow(in_.c_str(), "%d %f %f %f %f %f %f", &a.number, &a.centreX,
                                             &a.centreY, &a.x1, &a.y1, &a.x2, &a.y2) == 7 &&
                            AllFinite({a.centreX, a.centreY, a.x1, a.y1, a.x2, a.y2}),
                        a.number);
                });
            case Section::Image:
                return ReadPictures(keyword);
            case Section::CustomStrings:
                return ReadCustomStrings(keyword);
            case Section::CustomColours:
                return ReadCustomColours();
        }
        return true;
    }

    // Two numbers of a line as double precision: the page keeps them so.
    bool ReadDoublePair(double pair[2]) {
        char a[64] = {};
        char b[64] = {};
        if (!in_.Require() || std::sscanf(in_.c_str(), "%63s %63s", a, b) != 2) return false;
        pair[0] = vh::ParseAtof(a);
        pair[1] = vh::ParseAtof(b);
        return true;
    }

    // A value that cannot be mapped leaves the whole section as it was, so that the page stays one.
    bool ReadPage() {
        int units = g_pageUnits;
        double size[2] = {};
        double origin[2] = {};
        if (!in_.Require() || !ParsePageUnitsLine(in_.line(), units) || !ReadDoublePair(size)) return false;
        const int sizeLine = in_.number();
        const std::string sizeText = in_.line();
        if (!ReadDoublePair(origin)) return false;
        if (!IsMappablePage(units, size, origin)) {
            const double noOrigin[2] = {0, 0};
            if (!IsMappablePage(units, size, noOrigin))
                unusable_.Note(sizeLine, sizeText);
            else
                unusable_.Note(in_.number(), in_.line());
            return true;
        }
        g_pageUnits = units;
        std::copy(size, size + 2, g_pageSize);
        std::copy(origin, origin + 2, g_pageOrigin);
        return true;
    }

    bool ReadEngineering() {
        int units = g_engineeringUnits;
        float scales[2] = {};
        if (!in_.Require()) return false;
        if (!ParseEngineeringUnitsLine(in_.line(), units)) return false;
        if (!in_.Require() || vh::ScanWholeRow(in_.c_str(), "%f %f", &scales[0], &scales[1]) != 2)
            return false;
        if (!IsMappableScale(scales[0]) || !IsMappableScale(scales[1])) {
            unusable_.Note(in_.number(), in_.line());
            return true;
        }
        g_engineeringUnits = units;
        g_horizontalScale = scales[0];
        g_verticalScale = scales[1];
        return true;
    }

    bool ReadZoom() {
        float zoom = 0;
        if (!in_.Require() || vh::ScanWholeRow(in_.c_str(), "%f", &zoom) != 1) return false;
        if (!IsMappableZoom(zoom))
            unusable_.Note(in_.number(), in_.line());
        else
            g_zoom = zoom;
        return true;
    }

    // Older files hold fewer flags: those missing keep their values, except the ones the program names
    // as lacking from older versions, which show their objects.
    bool ReadView() {
        if (!in_.Require()) return false;
        const DrawingViewFlags& flags = ViewFlagsOfDrawingFile();
        std::int32_t* v = flags.flags;
        for (const int shown : flags.shownByOlderFiles) {
            if (shown < 1 || shown > flags.count) break;
            v[shown] = 1;
        }
        // Values past the program's own flags are read and dropped.
        std::int32_t read[kMostDrawingViewFlags + 1];
        const int got = ParseViewFlagsLine(in_.line(), read + 1, kMostDrawingViewFlags);
        if (got < 0) return false;
        for (int flag = 1; flag <= flags.count && flag <= got; ++flag) v[flag] = read[flag];
        return true;
    }

    bool ReadFontView() {
        if (!in_.Require()) return false;
        g_textFont.faceName = TrimmedField(in_.line(), kViewFontFaceMaxChars);
        if (!in_.Require()) return false;
        int weight = g_textFont.weight, italic = g_textFont.italic, charSet = g_textFont.charSet,
            pitch = g_textFont.pitchAndFamily;
        // Every writer writes the four: a line without them is another line in its place.
        if (vh::ScanWholeRow(in_.c_str(), "%d %d %d %d", &weight, &italic, &charSet, &pitch) != 4)
            return false;
        g_textFont.weight = weight;
        g_textFont.italic = static_cast<std::uint8_t>(italic);
        g_textFont.charSet = static_cast<std::uint8_t>(charSet);
        g_textFont.pitchAndFamily = static_cast<std::uint8_t>(pitch);
        g_textFont.outPrecision = 0;
        g_textFont.clipPrecision = kClipAngles;
        g_textFont.quality = kProofQuality;
        if (in_.version > kLastVersionWithoutFontSizes) {
            if (!in_.Require()) return false;
            if (extension_) {
                if (!extension_->ReadFontSizes(in_.line())) return false;
            } else {
                std::sscanf(in_.c_str(), "%f %f %f", &g_fontSizes[0], &g_fontSizes[1], &g_fontSizes[2]);
                if (!AllFinite({g_fontSizes[0], g_fontSizes[1], g_fontSizes[2]})) return false;
            }
        }
        g_currentText.font = g_textFont;
        return true;
    }

    bool ReadAxis() {
        AxisSettings& a = g_axisSettings;
        if (!in_.Require()) return false;
        // Older files may hold fewer of the five; none holds anything after them.
        if (vh::ScanWholeRow(in_.c_str(), "%d %d %d %d %d", &a.leftAxis, &a.rightAxis, &a.topAxis,
                             &a.bottomAxis, &a.axisNumbers) < 0 &&
            in_.line().find_first_not_of(" \t") != std::string::npos)
            return false;
        if (!in_.Require()) return false;
        const std::string xTitle(TrimLeadingBlanks(in_.line()));
        if (!in_.Require()) return false;
        SetAxisTitles(xTitle, TrimLeadingBlanks(in_.line()));
        if (!in_.Require()) return false;
        int xIncrements = a.xIncrements, yIncrements = a.yIncrements;
        double read[4] = {a.xMin, a.xMax, a.yMax, a.yMin};
        // Older lines may stop early; none holds anything after its values, nor a real for a count.
        if (vh::ScanWholeRow(in_.c_str(), "%d %d %lf %lf %lf %lf", &xIncrements, &yIncrements, &read[0],
                             &read[1], &read[2], &read[3]) < 0 &&
            in_.line().find_first_not_of(" \t") != std::string::npos)
            return false;
        if (!InRange(xIncrements, 0, kMaxAxisIncrements) || !InRange(yIncrements, 0, kMaxAxisIncrements))
            return false;
        // An axis reaching infinity has no ticks to place: the line is left out like a page beyond reach.
        if (!std::all_of(std::begin(read), std::end(read), [](double v) { return std::isfinite(v); })) {
            unusable_.Note(in_.number(), in_.line());
            return true;
        }
        a.xIncrements = xIncrements;
        a.yIncrements = yIncrements;
        a.xMin = read[0];
        a.xMax = read[1];
        a.yMax = read[2];
        a.yMin = read[3];
        return true;
    }

    bool ReadGrid() {
        if (!in_.Require() ||
            vh::ScanWholeRow(in_.c_str(), "%d %d %f %f", &g_gridShown, &g_gridSnap, &g_gridSpacing[0],
                             &g_gridSpacing[1]) != 4 ||
            !AllFinite({g_gridSpacing[0], g_gridSpacing[1]}))
            return false;
        if (g_gridSpacing[0] == 0 || g_gridSpacing[1] == 0) g_gridSpacing[0] = g_gridSpacing[1] = 1;
        return true;
    }

    // A sketch shape's line: failed when short, left out when numbered 0. The number is taken by
    // reference: it is read only once the line has been scanned.
    static RecordRead ShapeRead(bool complete, const std::int32_t& number) {
        if (!complete) return RecordRead::Failed;
        return number == 0 ? RecordRead::NumberedZero : RecordRead::Stored;
    }

    // The records of a numbered table up to the one numbered as the count; each lies in the slot of its
    // number. A record numbered 0 has no slot and is left out (the file has been written so); a number
    // below 0 or above the count refuses the file. No writer writes a count above the tables' limit.
    template <class Record, class ReadOne>
    bool ReadRecords(const char* keyword, ProblemTable<Record>& table, ReadOne readOne) {
        long long count = 0;
        if (std::sscanf(keyword, "%*s %lld", &count) != 1 || !InRange(count, 0, kMaxDrawingRecordNumber))
            return false;
        // The slots grow with the records read, so a count the file cannot back claims no memory.
        std::vector<Record> slots;
        slots.reserve(static_cast<std::size_t>(std::min<long long>(count, 4096)));
        bool refusedOne = false;
        for (bool done = count == 0; !done;) {
            // After a refused record the section may have lost the record that would end it: a keyword
            // line ends it instead, and is read again as the start of its own section.
            if (refusedOne && !StartsRecord()) break;
            Record record;
            const int first = in_.number() + 1;
            firstRecordLine_ = 0;
            const RecordRead read = readOne(record, count);
            if (read == RecordRead::Failed) return false;
            if (read == RecordRead::NumberedZero) {
                numberedZero_.Note(first, RecordLine(first));
                continue;
            }
            if (read == RecordRead::OutsideSection || !InRange(record.number, 1, count)) {
                if (!extension_) return false;
                in_.Refuse(first, RecordLine(first));
                refusedOne = true;
                continue;
            }
            done = record.number == count;
            if (read == RecordRead::UnknownKind) {
                unknownKind_.Note(first, RecordLine(first));
                continue;
            }
            const auto number = static_cast<std::size_t>(record.number);
            if (slots.size() < number) slots.resize(number);
            slots[number - 1] = std::move(record);
        }
        table.Slots().swap(slots);
        return true;
    }

    // Whether the next line can start a record: it exists and does not begin with a letter. It is read
    // again by the record or the section that follows.
    bool StartsRecord() {
        if (!in_.Require()) return false;
        const std::string_view text = TrimLeadingBlanks(in_.line());
        in_.Unread();
        return text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]));
    }

    // The text of a record's first line, read at line `number`: kept while its other lines are read.
    std::string RecordLine(int number) const {
        return number == firstRecordLine_ ? firstRecordText_ : in_.line();
    }

    // The number is checked first, so that a bad one is shown with its own line. A text numbered 0, or
    // one holding a label object this program does not have, is read to its end and left out.
    RecordRead ReadText(TextLabel& label, long long count) {
        if (!in_.Require()) return RecordRead::Failed;
        firstRecordLine_ = in_.number();
        firstRecordText_ = in_.line();
        int orientation = 0, weight = 0, lineCount = 1, kind = kPlainTextKind;
        vh::LogFont& font = label.font;
        font = g_textFont;
        if (in_.version >= kFirstVersionWithTextStyle) {
            // The kind of label came last, later: a row of seven fields is a plain text. One of fewer,
            // or with anything after its fields, has lost a field and would shift the others.
            if (vh::ScanWholeRow(in_.c_str(), "%d %f %f %f %d %d %d %d", &label.number, &label.x, &label.y,
                                 &label.size, &orientation, &weight, &lineCount, &kind) < 7 ||
                !InRange(lineCount, 0, kMaxDrawingRecords) ||
                (!extension_ && !InRange(label.number, 0, count)) ||
                !AllFinite({label.x, label.y, label.size}))
                return RecordRead::Failed;
            if (!in_.Require()) return RecordRead::Failed;
            font.faceName = TrimmedField(in_.line(), kViewFontFaceMaxChars);
            if (!in_.Require()) return RecordRead::Failed;
            int italic = font.italic, charSet = font.charSet, pitch = font.pitchAndFamily;
            // A style line without its three numbers is a text line out of place: the text would be
            // read from the wrong line.
            if (vh::ScanWholeRow(in_.c_str(), "%d %d %d", &italic, &charSet, &pitch) != 3)
                return RecordRead::Failed;
            font.italic = static_cast<std::uint8_t>(italic);
            font.charSet = static_cast<std::uint8_t>(charSet);
            font.pitchAndFamily = static_cast<std::uint8_t>(pitch);
        } else {
            int sizeUnits = 0;
            if (vh::ScanWholeRow(in_.c_str(), "%d %f %f %f %d %d %d", &label.number, &label.x, &label.y,
                                 &label.size, &sizeUnits, &orientation, &weight) != 7 ||
                (!extension_ && !InRange(label.number, 0, count)) ||
                !AllFinite({label.x, label.y, label.size}))
                return RecordRead::Failed;
            const double toPoints =
                sizeUnits == kOldTextInches ? kPointsPerInch : kPointsPerInch * kInchesPerMillimetre;
            label.size = static_cast<float>(label.size * toPoints);
        }
        font.escapement = orientation;
        font.orientation = orientation;
        font.weight = weight;
        std::string text;
        for (int i = 0; i < lineCount; ++i) {
            if (!in_.Require()) return RecordRead::Failed;
            if (i > 0) text += "\r\n";
            text += TruncateToCharacters(in_.line(), kTextLineMaxChars);
        }
        if (!InRange(label.number, 0, count)) return RecordRead::OutsideSection;
        if (label.number == 0) return RecordRead::NumberedZero;
        if (kind != kPlainTextKind && extension_) {
            if (std::unique_ptr<LabelObject> object = extension_->MakeLabelObject(kind, text)) {
                label.kind = kind;
                label.labelObject = OwnedLabelObject(std::move(object));
                return RecordRead::Stored;
            }
        }
        // Only plain texts and project labels exist in this program: another kind has no object to
        // read its lines back into.
        if (kind != kPlainTextKind && kind != kProjectLabelKind) return RecordRead::UnknownKind;
        label.kind = kind;
        if (kind == kProjectLabelKind)
            label.labelObject = OwnedLabelObject(std::make_unique<ProjectLabel>(text));
        else
            label.text = std::move(text);
        return RecordRead::Stored;
    }

    bool ReadPictures(const char* keyword) {
        g_pictures.clear();
        long long count = 0;
        if (std::sscanf(keyword, "%*s %lld", &count) != 1 || count > kMaxDrawingRecords) return false;
        for (long long i = 0; i < count; ++i) {
            if (!in_.Require()) return false;
            if (in_.line().compare(0, 6, "OBJECT") == 0) {
                // One marker stands for the drawing; a second has no meaning.
                if (DrawingMarkerIndex() >= 0) return false;
                g_pictures.insert(g_pictures.begin(), DrawingMarker());
                continue;
            }
            if (!ReadPicture()) return false;
        }
        // Without its marker the drawing would have no place among the pictures: it goes in front.
        if (DrawingMarkerIndex() < 0) g_pictures.push_back(DrawingMarker());
        return true;
    }

    // One entry: the stored path, the path relative to the data file, the rectangle. Entries are written
    // front-most first, so each is put behind those read before it.
    bool ReadPicture() {
        // A picture read past is neither looked for nor asked for: its two other lines are passed over.
        if (settingsOnly_) return in_.Require() && in_.Require();
        const std::string storedPath = in_.line();
        if (!in_.Require()) return false;
        const std::string found = LocateStoredPicture(
            storedPath, in_.line(), g_dataFilePath, extension_ && extension_->PicturesByRelativePathFirst());
        const std::string name(vh::FileNamePart(vh::NativePath(storedPath)));
        PictureObject picture;
        picture.kind = PictureTypeOfPath(found.empty() ? storedPath : found);
        if (picture.kind == 0) {
            ShowResourceMessageWithText(MessageOwner(), kUnsupportedTypeMessage, "\n" + storedPath);
            return in_.Require();
        }
        if (found.empty()) {
            if (!AskForMissingPicture(name, picture)) return in_.Require();
        } else {
            std::string fault;
            if (!ReadPictureFile(picture.kind, found, picture, fault)) {
                // A fault left empty was shown already; the file is still named.
                if (fault.empty()) fault = vh::LoadResString(kUnknownFormatString);
                ShowFormattedWarning(MessageOwner(), kUnreadablePictureMessage, found.c_str(), fault.c_str());
                return in_.Require();
            }
            picture.fileName = found;
        }
        if (!in_.Require() ||
            vh::ScanWholeRow(in_.c_str(), "%f %f %f %f", &picture.x1, &picture.y1, &picture.x2,
                             &picture.y2) != 4 ||
            !AllFinite({picture.x1, picture.y1, picture.x2, picture.y2}))
            return false;
        picture.placed = 1;
        g_pictures.insert(g_pictures.begin(), std::move(picture));
        return true;
    }

    // "Cannot find a previously imported picture file named ...": Yes lets the user choose the file.
    static bool AskForMissingPicture(const std::string& name, PictureObject& picture) {
        const std::string question =
            vh::LoadResString(kMissingPictureString) + name + vh::LoadResString(kFindPictureNowString);
        if (ShowFormattedMessage(MessageOwner(), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, "%s",
                                 question.c_str()) != IDYES)
            return false;
        std::optional<PictureObject> chosen =
            ImportPictureFile(MessageOwner(), name, PictureFilterOfKind(picture.kind), false);
        if (!chosen) return false;
        picture = std::move(*chosen);
        ActiveDocument().modified = 1;
        return true;
    }

    bool ReadCustomStrings(const char* keyword) {
        long long count = 0;
        if (std::sscanf(keyword, "%*s %lld", &count) != 1 || count > kMaxDrawingRecords) return false;
        for (long long i = 0; i < count; ++i) {
            if (!in_.Require()) return false;
            if (g_customLabelStrings.ParseLine(in_.line()) >= 0) continue;
            // A caption of a label this program does not have (another program's drawing names its own)
            // is left out like a text of a kind it lacks; a line without its position or comma is damage.
            int position = 0;
            if (std::sscanf(in_.c_str(), "%d", &position) != 1 || in_.line().find(',') == std::string::npos)
                return false;
            unknownKind_.Note(in_.number(), in_.line());
        }
        return true;
    }

    bool ReadCustomColours() {
        for (std::uint32_t& colour : g_customColours) {
            int red = 0, green = 0, blue = 0;
            if (!in_.Require() || vh::ScanWholeRow(in_.c_str(), "%d %d %d", &red, &green, &blue) != 3)
                return false;
            colour = PaletteColour(red, green, blue);
        }
        return true;
    }

    DrawingInput in_;
    std::string name_;
    DrawingFileExtension* extension_ = nullptr;
    bool settingsOnly_ = false;
    // The first line of the text record being read.
    int firstRecordLine_ = 0;
    std::string firstRecordText_;
    LeftOut numberedZero_;
    LeftOut unknownKind_;
    LeftOut unusable_;
    LeftOut noSection_;
};

}  // namespace

int ReadDrawingFileSettings(FileReader& file, std::string& line, const std::string& name) {
    std::unique_ptr<DrawingSnapshot> before;
    try {
        before = TakeSnapshot();
        DrawingReader reader(file, line, name, nullptr, true);
        if (reader.Read()) {
            RestoreDrawingContents(*before);
            reader.TellWhatWasLeftOut();
            return 1;
        }
        RestoreSnapshot(*before);
        return 0;
    } catch (const std::bad_alloc&) {
        if (before) RestoreSnapshot(*before);
        ReportNotEnoughMemory();
        return 0;
    }
}

int ReadDrawingFile(FileReader& file, std::string& line, const std::string& name,
                    DrawingFileExtension* extension, bool* leftOut) {
    if (leftOut) *leftOut = false;
    std::unique_ptr<DrawingSnapshot> before;
    bool begun = false;
    try {
        before = TakeSnapshot();
        if (extension) extension->BeginRead();
        begun = true;
        DrawingReader reader(file, line, name, extension);
        if (reader.Read()) {
            reader.TellWhatWasLeftOut();
            if (leftOut) *leftOut = reader.LeftAnythingOut();
            return 1;
        }
        RestoreSnapshot(*before);
        if (extension) extension->RestoreRead();
        return 0;
    } catch (const std::bad_alloc&) {
        if (before) RestoreSnapshot(*before);
        if (extension && begun) extension->RestoreRead();
        ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::framework
