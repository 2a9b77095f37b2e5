#pragma once
// The paper a print starts on, the same in the print dialogs and in the print itself.
class QPrinter;

namespace vh {

// The paper chosen (millimetres); without one, the PDF writer takes the letter sheet that a print
// without a display lays its pages out on, while a printer keeps the paper it is set up with.
void SetPrintPaper(QPrinter& printer, double widthMm, double heightMm);

}  // namespace vh
