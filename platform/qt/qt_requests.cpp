/*
 * Answers the layer's requests for message, file, colour, font and print dialogs by running Qt's
 * modal ones. The four request-taking methods share a path: the request's fields set up the Qt
 * dialog, the call blocks until the user is done, and on acceptance the choices are written back
 * into the same request and true is returned. False means nothing was chosen, though a few fields
 * (custom colours, the extra check box, the print selection) are written back even then. In a
 * gallery run the message box and the file dialog answer at once instead of waiting for a user.
 */
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

#include "platform/base/message_box.h"
#include "platform/qt/gallery.h"
#include "platform/qt/print_paper.h"
#include "platform/qt/qt_backend_impl.h"
#include "platform/ui/print_service.h"

namespace vh {

namespace {

// The owner may be a control inside a window, so its top-level widget is taken. With no widget for
// the owner the active window stands in, and that can be null, which leaves the dialog without a
// parent.
QWidget* Parent(Window* owner) {
    QWidget* w = WidgetOf(owner);
    return w ? w->window() : QApplication::activeWindow();
}

// Over the middle of the owner's window and whole on its screen: a window manager left to place a dialog
// of a program whose window is still being laid out puts it in the screen's corner.
void CentreOverParent(QDialog& dialog) {
    const QWidget* parent = dialog.parentWidget();
    if (!parent) return;
    // A dialog not shown yet has no final size, so it is laid out here; the centring and clamping
    // below both need the real width and height.
    dialog.adjustSize();
    QRect place(QPoint(0, 0), dialog.size());
    place.moveCenter(parent->frameGeometry().center());
    if (const QScreen* screen = parent->screen()) {
        const QRect free = screen->availableGeometry();
        // With a free area from 0 to 1919 and a dialog 400 wide, the left edge is held between 0
        // and 1519. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp does not allow: a dialog wider than the screen starts at the free area's left
        // edge.
        place.moveLeft(
            std::clamp(place.left(), free.left(), std::max(free.left(), free.right() - place.width())));
        place.moveTop(
            std::clamp(place.top(), free.top(), std::max(free.top(), free.bottom() - place.height())));
    }
    dialog.move(place.topLeft());
}

// Turns a layer answer into the Qt button that gives it, so that the default answer can be marked
// in the box. AnswerOf goes the other way.
QMessageBox::StandardButton ButtonOf(int answer) {
    switch (answer) {
        case IDOK:
            return QMessageBox::Ok;
        case IDCANCEL:
            return QMessageBox::Cancel;
        case IDYES:
            return QMessageBox::Yes;
        case IDNO:
            return QMessageBox::No;
        default:
            return QMessageBox::NoButton;
    }
}

// Whatever is not OK, Yes or No counts as a cancel, so a box dismissed without one of those
// buttons gives IDCANCEL.
int AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return IDOK;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return IDCANCEL;
    }
}

// "Data Files (*.wnd)" with "*.wnd;*.dat" gives "Data Files (*.wnd *.dat)": the patterns Qt uses are the
// ones in the last parentheses, so the description's own are replaced.
QString QtFilter(const FileFilter& filter) {
    QString description = QString::fromStdString(filter.description);
    // Only a parenthesis group at the very end goes: "Plots (old) (*.plt)" keeps "Plots (old)". A
    // description without one stays as it is.
    description.remove(QRegularExpression("\\s*\\([^()]*\\)\\s*$"));
    QString patterns = QString::fromStdString(filter.pattern);
    patterns.replace(';', ' ');
    return description + " (" + patterns + ")";
}

}  // namespace

int QtBackend::MessageBox(Window* owner, const std::string& text, const std::string& caption,
                          unsigned style) {
    QMessageBox box(Parent(owner));
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(text));
    // The style packs separate choices into one number: these four bits pick the icon and the
    // lowest four the buttons. MB_YESNO | MB_ICONQUESTION is 0x24, which gives 0x20 here and 4
    // below.
    switch (style & 0xF0) {
        case MB_ICONHAND:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONEXCLAMATION:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONASTERISK:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
    }
    QMessageBox::StandardButtons buttons;
    switch (style & 0xF) {
        case MB_OKCANCEL:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case MB_YESNOCANCEL:
            buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case MB_YESNO:
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
        default:
            buttons = QMessageBox::Ok;
            break;
    }
    box.setStandardButtons(buttons);
    // The same function supplies the gallery's answer below, so the button marked as default and
    // the answer returned without a user agree.
    box.setDefaultButton(ButtonOf(DefaultMessageBoxAnswer(style)));
    // A yes/no box has no Cancel button, so Escape or closing the box counts as No; the caller
    // gets IDNO and not an IDCANCEL it never offered.
    if ((style & 0xF) == MB_YESNO) box.setEscapeButton(QMessageBox::No);
    // Making pictures, nobody answers: the box is pictured and takes its default answer.
    if (GalleryRequested()) {
        PictureMessageBox(box);
        return DefaultMessageBoxAnswer(style);
    }
    return AnswerOf(box.exec());
}

bool QtBackend::FileDialog(FileDialogRequest& request) {
    // Making pictures, nobody answers: an open dialog takes the file it was offered, when there is one.
    if (GalleryRequested()) {
        // A save dialog, or an open dialog whose offered file does not exist, counts as cancelled;
        // the request is left untouched in either case.
        return request.kind == FileDialogRequest::Open && !request.fileName.empty() &&
               QFileInfo(QString::fromStdString(request.fileName)).isFile();
    }
    QFileDialog dialog(Parent(request.owner));
    const bool open = request.kind == FileDialogRequest::Open;
    dialog.setWindowTitle(
        QString::fromStdString(request.title.empty() ? (open ? "Open" : "Save As") : request.title));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // AnyFile lets the user type a name that does not exist yet, as saving needs and as an open
    // request without fileMustExist permits.
    dialog.setFileMode(open && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const FileFilter& f : request.filters) filters << QtFilter(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The request counts filters from 1 and the list from 0: filterIndex 2 selects filters[1].
        // An index outside the list falls back to the first filter.
        const int index =
            request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex - 1 : 0;
        dialog.selectNameFilter(filters[index]);
    }
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.initialFolder.empty()) dialog.setDirectory(QString::fromStdString(request.initialFolder));
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    QCheckBox* extra = nullptr;
    if (!request.extraCheckText.empty()) {
        // The extra check box sits under the file list, which needs Qt's own dialog.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        extra = new QCheckBox(QString::fromStdString(request.extraCheckText), &dialog);
        extra->setChecked(request.extraCheck != 0);
        // The box goes into a new row after the last and spans all columns. The dialog is its
        // parent and deletes it.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(extra, grid->rowCount(), 0, 1, -1);
    }
    CentreOverParent(dialog);
    // The check for an empty list guards the front() below.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Read before the cancel test, so the box's state reaches the caller even when no file was
    // chosen.
    if (extra) request.extraCheck = extra->isChecked() ? 1 : 0;
    if (!chosen) return false;
    request.fileName = dialog.selectedFiles().front().toStdString();
    // Back to counting from 1. A filter not found gives -1 and so 0, which is also the result when
    // the request had no filters.
    request.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool QtBackend::ColourDialog(ColourDialogRequest& request) {
    // Colours are packed with red in the lowest byte: 0x00FF8000 is red 0, green 0x80, blue 0xFF.
    // The packing further down must keep this order.
    auto toQ = [](std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    // Qt keeps one set of custom colours for the whole program, so the request's own are loaded
    // before the dialog opens.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, toQ(request.customColours[i]));
    const QColor chosen = QColorDialog::getColor(toQ(request.colour), Parent(request.owner));
    // Copied back before the cancel test: custom colours the user defined are kept even when no
    // colour is chosen.
    for (int i = 0; i < 16; ++i) {
        const QColor c = QColorDialog::customColor(i);
        request.customColours[i] = static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
    }
    // getColor reports a cancel as an invalid colour.
    if (!chosen.isValid()) return false;
    request.colour = static_cast<std::uint32_t>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    return true;
}

bool QtBackend::FontDialog(FontDialogRequest& request) {
    QFont initial(QString::fromStdString(request.face));
    // The sign of the height is dropped because a pixel size must be positive: -12 becomes 12
    // pixels. A height of 0 leaves the font's default size.
    if (request.height != 0) initial.setPixelSize(std::abs(request.height));
    // Rounded down to a multiple of ten and held within 100 to 900: 455 gives 450, and a weight of
    // 0 gives 100.
    initial.setWeight(static_cast<QFont::Weight>(std::clamp(request.weight / 10 * 10, 100, 900)));
    initial.setItalic(request.italic);
    initial.setUnderline(request.underline);
    initial.setStrikeOut(request.strikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, Parent(request.owner));
    if (!ok) return false;
    request.face = chosen.family().toStdString();
    // Written back as a negative height, and only when the caller lets the size be chosen;
    // otherwise the request keeps its own.
    if (request.chooseSize && chosen.pixelSize() > 0) request.height = -chosen.pixelSize();
    request.weight = chosen.weight();
    request.italic = chosen.italic();
    request.underline = chosen.underline();
    request.strikeOut = chosen.strikeOut();
    return true;
}

bool QtBackend::PrintDialog(PrintDialogRequest& request) {
    QPrinter printer;
    // The PDF printer is a name of the layer's own, turned into an output format here and back
    // into the name after the dialog. An empty name leaves the printer QPrinter starts with.
    if (request.printer == kPdfFilePrinter) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else if (!request.printer.empty()) {
        printer.setPrinterName(QString::fromStdString(request.printer));
    }
    SetPrintPaper(printer, request.paperWidthMm, request.paperHeightMm);
    if (request.orientation == kPrintPortrait) printer.setPageOrientation(QPageLayout::Portrait);
    if (request.orientation == kPrintLandscape) printer.setPageOrientation(QPageLayout::Landscape);
    bool ok;
    if (request.setupOnly) {
        QPageSetupDialog dialog(&printer, Parent(request.owner));
        ok = dialog.exec() == QDialog::Accepted;
    } else {
        QPrintDialog dialog(&printer, Parent(request.owner));
        // Without range choices the dialog does not offer printing the selection.
        if (request.rangeChoices == 0) dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        ok = dialog.exec() == QDialog::Accepted;
        request.selection = dialog.printRange() == QAbstractPrintDialog::Selection;
    }
    if (!ok) return false;
    request.printer = printer.outputFormat() == QPrinter::PdfFormat ? std::string(kPdfFilePrinter)
                                                                    : printer.printerName().toStdString();
    request.outputFile = printer.outputFileName().toStdString();
    // Printing to a file is derived from the output name, so the two fields cannot disagree.
    request.toFile = !request.outputFile.empty();
    request.copies = printer.copyCount();
    request.collate = printer.collateCopies();
    // The page size is independent of the orientation: A4 in landscape still gives 210 by 297,
    // with the turn reported in orientation alone.
    const QSizeF paper = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    request.paperWidthMm = paper.width();
    request.paperHeightMm = paper.height();
    request.orientation =
        printer.pageLayout().orientation() == QPageLayout::Landscape ? kPrintLandscape : kPrintPortrait;
    return true;
}

}  // namespace vh
