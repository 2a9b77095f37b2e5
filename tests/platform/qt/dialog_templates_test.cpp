// Every dialog template of every program, laid out by the Qt backend with the reference font on Qt's
// offscreen platform: each control lies inside its dialog, its text fits it, no two visible controls
// overlap, and no text shows the "&" that marks a mnemonic.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/qt/qt_backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_resources.h"
#include "tests/platform/qt/program_dialogs.h"

namespace vh {
namespace {

// QApplication keeps references to argc and argv for its whole life, so they are globals rather
// than locals of the set-up.
int g_argc = 1;
char g_name[] = "vh_dialog_template_tests";
char* g_argv[] = {g_name, nullptr};

// Finds the widget that carries the window's handle in its vhHandle property, by a search through
// all widgets of the application; null if there is none.
QWidget* WidgetFor(const Window* window) {
    for (QWidget* widget : QApplication::allWidgets()) {
        const QVariant handle = widget->property("vhHandle");
        // A widget without the property gives an invalid variant, which would convert to 0, so
        // validity is tested first.
        if (handle.isValid() && handle.toULongLong() == window->Handle()) return widget;
    }
    return nullptr;
}

// The text a widget puts on the screen: a button or a label that leads to a control shows its mnemonic
// underlined, any other label its text as it stands.
QString ShownText(const QWidget* widget) {
    // Stays empty for a widget that is neither a label nor a button, which makes the fit test pass
    // over it.
    QString text;
    bool mnemonic = true;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
        mnemonic = label->buddy() != nullptr;
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
    }
    if (!mnemonic) return text;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Drops the mark and keeps the character after it: "&Save" gives "Save" and "A && B" gives
        // "A & B". An "&" at the very end stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

// The "&" characters a caption means to show: those written "&&".
int LiteralAmpersands(const std::string& caption) {
    int count = 0;
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == '&' && caption[i + 1] == '&') {
            ++count;
            // Steps over the second half of the pair, so "&&&&" counts as 2 and not 3.
            ++i;
        }
    }
    return count;
}

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x = 50
// and one starting at 50 are apart.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Where(const char* program, const DialogTemplate& dialog, const Control* control = nullptr) {
    std::string where =
        std::string(program) + " dialog " + std::to_string(dialog.id) + " \"" + dialog.caption + "\"";
    if (control) where += " control " + std::to_string(control->Id()) + " \"" + control->Text() + "\"";
    return where;
}

class DialogTemplates : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Both variables must be set before the backend starts Qt, which reads them at start-up.
        // At 96 dots per inch a 9 point font is 12 pixels high on any machine, so the measurements
        // do not depend on the display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_FONT_DPI", "96");
        StartUi();
        InstallBackend(MakeQtBackend(g_argc, g_argv));
        UseReferenceFont();
    }
    static void TearDownTestSuite() { ShutdownUi(); }

    // Each template of each program, built as the programs build it, handed to check.
    template <typename Check>
    void ForEachDialog(Check check) {
        // With no programs listed the loop would check nothing and every test would pass.
        ASSERT_GT(kProgramDialogCount, 0);
        for (int p = 0; p < kProgramDialogCount; ++p) {
            const ProgramDialogs& program = kProgramDialogs[p];
            std::string error;
            ASSERT_TRUE(SetUiResourceTexts(program.texts, *program.count, error)) << error;
            std::vector<DialogTemplate> templates;
            // The loop below walks copies, so it does not depend on the resource container while
            // dialogs come and go.
            for (const auto& entry : ActiveUiResources().dialogs) templates.push_back(entry.second);
            for (const DialogTemplate& tmpl : templates) {
                // No procedure is given, so no program code fills or changes the controls: the
                // template's own texts are measured.
                Dialog* dialog = CreateDialogParam(tmpl.id, nullptr, nullptr);
                ASSERT_NE(dialog, nullptr) << Where(program.name, tmpl);
                // Lets pending layout and posted events run before anything is measured.
                QApplication::processEvents();
                check(program.name, tmpl, *dialog);
                DestroyWindow(dialog);
            }
        }
    }
};

TEST_F(DialogTemplates, EveryControlLiesInsideItsDialog) {
    ForEachDialog([](const char* program, const DialogTemplate& tmpl, Dialog& dialog) {
        const Rect client = dialog.ClientRect();
        for (Control* control : dialog.Controls()) {
            // The control's rectangle is compared directly with the dialog's client area, so both
            // are in the dialog's coordinates. Right and bottom lie one past the last pixel and
            // may equal the client's.
            const Rect& r = control->WindowRect();
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                << Where(program, tmpl, control);
        }
    });
}

TEST_F(DialogTemplates, TextsFitTheirControls) {
    ForEachDialog([](const char* program, const DialogTemplate& tmpl, Dialog& dialog) {
        for (Control* control : dialog.Controls()) {
            QWidget* widget = WidgetFor(control);
            // A failed ASSERT leaves only this lambda: the dialog's other controls are skipped,
            // and ForEachDialog still destroys it and goes on.
            ASSERT_NE(widget, nullptr) << Where(program, tmpl, control);
            if (ShownText(widget).isEmpty()) continue;
            const QSize needed = widget->sizeHint();
            EXPECT_LE(needed.width(), widget->width()) << Where(program, tmpl, control);
            // Height is taken from the lines of text, not from the size hint, whose height may
            // include padding. One line break makes two lines, which need 32 pixels with a 16
            // pixel font.
            const int lines = static_cast<int>(ShownText(widget).count('\n')) + 1;
            EXPECT_LE(lines * widget->fontMetrics().height(), widget->height())
                << Where(program, tmpl, control);
        }
    });
}

TEST_F(DialogTemplates, VisibleControlsDoNotOverlap) {
    ForEachDialog([](const char* program, const DialogTemplate& tmpl, Dialog& dialog) {
        std::vector<Control*> shown;
        for (Control* control : dialog.Controls()) {
            // Hidden controls may share a place with others, so only those shown together are
            // compared.
            if (control->IsVisible()) shown.push_back(control);
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            // Starting after i compares each pair once and no control with itself.
            for (size_t j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(Overlap(shown[i]->WindowRect(), shown[j]->WindowRect()))
                    << Where(program, tmpl, shown[i]) << " and " << shown[j]->Id();
            }
        }
    });
}

TEST_F(DialogTemplates, NoTextShowsAMnemonicMark) {
    ForEachDialog([](const char* program, const DialogTemplate& tmpl, Dialog& dialog) {
        for (Control* control : dialog.Controls()) {
            QWidget* widget = WidgetFor(control);
            if (!widget || !control->IsVisible()) continue;
            // "Cut && &Paste" on a button shows one "&" and has one literal pair, so it passes.
            // "&Name" on a label without a buddy shows its mark against a count of 0 and fails.
            EXPECT_EQ(ShownText(widget).count('&'), LiteralAmpersands(control->Text()))
                << Where(program, tmpl, control);
        }
    });
}

}  // namespace
}  // namespace vh
