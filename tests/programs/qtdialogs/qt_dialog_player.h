#pragma once
// A program's dialogs opened on the Qt backend as the user opens them — a menu command, a click in the
// drawing view, a button of the dialog they come from — and looked at as the user sees them: the
// caption, every text whole and without a mnemonic mark, no button labelled with a number, the window on
// the screen. Message boxes and Qt's own dialogs (files, fonts, colours, page set-up) that show on the
// way are looked at and answered too. With VH_DIALOG_PICTURES naming a folder, each dialog looked at is
// pictured there as it showed. Only the Qt tests of the programs include this.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/app_windows.h"
#include "platform/base/message_box.h"
#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/pointer_steps.h"
#include "platform/ui/tab_pages.h"
#include "platform/ui/ui_resources.h"

namespace vh::test {

// One thing the user does: a menu command of the main window or of another window (a graph's), a click
// of the left button in the drawing view at a world position, or, in a dialog, a button clicked, a row
// or tab chosen, a field typed into; or the test looking at the dialog as it then stands.
struct Act {
    enum Kind { Command, Press, Drag, Click, Select, Type, WindowCommand, Inspect } kind;
    int id;
    double x, y;
    std::string text;
    std::function<vh::Window*()> window;      // the window of a WindowCommand
    double toX = 0, toY = 0;                  // where a Drag ends
    std::function<void(vh::Dialog&)> look{};  // what an Inspect looks at
};
inline Act Command(int id) {
    return {Act::Command, id, 0, 0, {}, {}};
}
inline Act Press(double x, double y) {
    return {Act::Press, 0, x, y, {}, {}};
}
// The left button pressed at one world position, the mouse moved to another and released there.
inline Act Drag(double x, double y, double toX, double toY) {
    return {Act::Drag, 0, x, y, {}, {}, toX, toY};
}
inline Act Click(int id) {
    return {Act::Click, id, 0, 0, {}, {}};
}
inline Act Select(int id, int row) {
    return {Act::Select, id, static_cast<double>(row), 0, {}, {}};
}
inline Act Type(int id, const std::string& text) {
    return {Act::Type, id, 0, 0, text, {}};
}
inline Act WindowCommand(std::function<vh::Window*()> window, int id) {
    return {Act::WindowCommand, id, 0, 0, {}, std::move(window)};
}
// The dialog looked at between the user's acts, as they have left it.
inline Act Inspect(std::function<void(vh::Dialog&)> look) {
    Act act{Act::Inspect, 0, 0, 0, {}, {}};
    act.look = std::move(look);
    return act;
}

// A dialog on the way to the one looked at, and what the user does in it.
struct Hop {
    int dialog;
    std::vector<Act> acts;
};

// The dialog id of a case that looks at a dialog of Qt's own (a font or colour chooser, the page set-up).
constexpr int kQtDialog = -1;

struct Case {
    explicit Case(std::string name) : name(std::move(name)) {}
    Case& By(std::vector<Act> acts) {
        open = std::move(acts);
        return *this;
    }
    Case& Through(int dialog, std::vector<Act> acts) {
        through.push_back({dialog, std::move(acts)});
        return *this;
    }
    Case& Shows(int id, std::string caption = {}) {
        dialog = id;
        title = std::move(caption);
        return *this;
    }
    // A dialog of Qt's own, by its caption.
    Case& ShowsQt(std::string caption) { return Shows(kQtDialog, std::move(caption)); }
    Case& Then(std::vector<Act> acts, int button) {
        inside = std::move(acts);
        close = button;
        return *this;
    }
    // The file dialog on the way, answered with the path as typed into its name field; its caption.
    Case& File(std::string path, std::string caption = {}) {
        file = std::move(path);
        fileTitle = std::move(caption);
        return *this;
    }
    // The row a drop-down list of the dialog looked at shows chosen as it opens.
    Case& Choosing(int id, std::string row) {
        chosen.push_back({id, std::move(row)});
        return *this;
    }
    // A message the case brings up, and the answer it takes (0: No to a question, else the box's default).
    Case& Saying(std::string message, int answer = 0) {
        messages.push_back(std::move(message));
        if (answer) this->answer = answer;
        return *this;
    }

    std::string name;
    std::vector<Act> open;     // in the main window
    std::vector<Hop> through;  // the dialogs on the way, each opened by the acts before it
    int dialog = 0;            // the dialog looked at (a tab's page counts): 0 for a case that only prepares
    std::string title;         // its caption, where the case names it
    std::vector<Act> inside;   // done in it before it closes
    int close = IDCANCEL;      // the button that closes it
    std::string file;          // the path a file dialog on the way is answered with
    std::string fileTitle;     // and that dialog's caption, where the case names it
    std::vector<std::string> messages;  // the messages (their beginnings) the case brings up
    int answer = 0;
    std::vector<std::pair<int, std::string>> chosen;  // drop-down lists and the rows they show chosen
};

inline std::string WithoutMnemonic(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

inline bool IsNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

inline QWidget* WidgetOf(const vh::Window* window) {
    if (!window) return nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->property("vhHandle").toULongLong() == window->Handle()) return widget;
    return nullptr;
}

// The text the widget shows for a captioned control, and whether a mnemonic mark of it would show as it
// stands.
inline bool ShownText(QWidget* widget, std::string& text, bool& literalMark) {
    literalMark = false;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        text = label->text().toStdString();
        literalMark = !label->buddy() && text.find('&') != std::string::npos;
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        text = button->text().toStdString();
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        text = group->title().toStdString();
        return true;
    }
    return false;
}

// A window that would reach beyond the smallest desktop the programs are used on: 1024 x 768 pixels with
// a task bar of 40 (Qt's offscreen screen is smaller than any desktop, so its size says nothing).
inline std::string OffScreen(QWidget* window) {
    constexpr int kDesktopWidth = 1024;
    constexpr int kDesktopHeight = 768 - 40;
    if (!window) return {};
    const QRect frame = window->frameGeometry();
    if (frame.width() <= kDesktopWidth && frame.height() <= kDesktopHeight) return {};
    return "the window is " + std::to_string(frame.width()) + " x " + std::to_string(frame.height()) +
           " pixels, larger than a desktop of " + std::to_string(kDesktopWidth) + " x " +
           std::to_string(kDesktopHeight);
}

// The labels and buttons of a window of Qt's own whose texts are cut short.
inline std::vector<std::string> CutTexts(QWidget* window) {
    std::vector<std::string> faults;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        std::string text;
        bool literalMark = false;
        if (!ShownText(widget, text, literalMark) || text.empty()) continue;
        if (widget->sizeHint().width() > widget->width())
            faults.push_back("\"" + text + "\" cut to " + std::to_string(widget->width()) + " of " +
                             std::to_string(widget->sizeHint().width()) + " pixels");
    }
    return faults;
}

// A title bar keeps about this much of a dialog's width for its icon and buttons; a caption wider than
// the rest is cut short in the middle by the window manager.
constexpr int kTitleBarButtons = 96;

inline std::string CutTitle(QWidget* window, const std::string& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(QString::fromStdString(title)) + kTitleBarButtons;
    const int width = window->frameGeometry().width();
    if (title.empty() || needed <= width) return {};
    return "the title \"" + title + "\" needs " + std::to_string(needed) + " pixels of a window " +
           std::to_string(width) + " wide";
}

// The number an edit field was given, read whole without scrolling it (a long text, a title say, may
// scroll).
inline std::string CutEditText(QWidget* widget) {
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (!edit || edit->text().isEmpty()) return {};
    bool number = false;
    edit->text().toDouble(&number);
    if (!number) return {};
    // Qt's line edit keeps two pixels beside its text within the frame.
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const int needed = edit->fontMetrics().horizontalAdvance(edit->text()) + 2 * (frame + 2);
    if (needed <= edit->width()) return {};
    return "\"" + edit->text().toStdString() + "\" cut to " + std::to_string(edit->width()) + " of " +
           std::to_string(needed) + " pixels";
}

// The list's rows and the heading lines over it stand at the list's tab stops, each part ending before
// the stop of the part after it: so every value stands under its heading, whatever its width.
inline void ExpectColumnsLineUp(vh::Dialog& d, const std::vector<int>& headings, int listId) {
    vh::Control* list = vh::GetDlgItem(&d, listId);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->Count(), 0);
    std::vector<std::pair<vh::Control*, std::string>> lines;
    for (const int id : headings) {
        vh::Control* heading = vh::GetDlgItem(&d, id);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->TabStops(), list->TabStops()) << "heading " << id;
        lines.emplace_back(heading, heading->Text());
    }
    for (int row = 0; row < list->Count(); ++row) lines.emplace_back(list, list->RowText(row));
    const int cell = vh::ActiveBackend().DialogCell().cx;
    const std::vector<int>& stops = list->TabStops();
    for (const auto& [control, text] : lines) {
        QWidget* widget = WidgetOf(control);
        ASSERT_NE(widget, nullptr);
        const QFontMetrics metrics = widget->fontMetrics();
        std::size_t start = 0;
        int column = 0;
        for (std::size_t tab = text.find('\t'); tab != std::string::npos; tab = text.find('\t', start)) {
            ASSERT_LT(static_cast<std::size_t>(column), stops.size()) << "more columns than stops: " << text;
            const int left = column == 0 ? 0 : stops[static_cast<std::size_t>(column - 1)] * cell / 4;
            const int width =
                metrics.horizontalAdvance(QString::fromStdString(text.substr(start, tab - start)));
            EXPECT_LT(left + width, stops[static_cast<std::size_t>(column)] * cell / 4)
                << "column " << column << " of \"" << text << "\"";
            start = tab + 1;
            ++column;
        }
    }
}

struct Seen {
    int templateId = 0;
    std::string title;
    int shownControls = 0;
    std::vector<std::string> faults;  // what shows wrong
};

// What the dialog shows: its caption, its visible controls, and the texts of those its template gives a
// caption.
inline Seen Look(vh::Dialog* dialog) {
    Seen seen;
    seen.templateId = dialog->TemplateId();
    seen.title = dialog->Text();
    const auto& templates = vh::ActiveUiResources().dialogs;
    const auto found = templates.find(dialog->TemplateId());
    const std::vector<vh::ControlTemplate> none;
    const std::vector<vh::ControlTemplate>& controls =
        found == templates.end() ? none : found->second.controls;
    if (QWidget* window = WidgetOf(dialog); window && window->isWindow()) {
        if (std::string off = OffScreen(window); !off.empty()) seen.faults.push_back(off);
        if (std::string cut = CutTitle(window, seen.title); !cut.empty()) seen.faults.push_back(cut);
    }
    std::size_t next = 0;
    for (const auto& child : dialog->Children()) {
        if (child->Kind() == vh::WindowKind::Dialog) continue;  // a tab's page
        if (!child->IsVisible()) {
            ++next;
            continue;
        }
        ++seen.shownControls;
        // Every text shows whole, whether the template gave it or the dialog's procedure filled it in.
        if (QWidget* widget = WidgetOf(child.get())) {
            std::string text;
            bool literalMark = false;
            if (ShownText(widget, text, literalMark) && !text.empty() &&
                widget->sizeHint().width() > widget->width())
                seen.faults.push_back("control " + std::to_string(child->Id()) + " shows \"" + text +
                                      "\" cut to " + std::to_string(widget->width()) + " of " +
                                      std::to_string(widget->sizeHint().width()) + " pixels");
            if (std::string cut = CutEditText(widget); !cut.empty())
                seen.faults.push_back("edit " + std::to_string(child->Id()) + " shows " + cut);
            // A list the dialog fills is read without scrolling it sideways.
            if (auto* list = qobject_cast<QListWidget*>(widget); list && list->count() > 0) {
                const int widest = list->sizeHintForColumn(0);
                if (widest > list->viewport()->width())
                    seen.faults.push_back("list " + std::to_string(child->Id()) + " has rows " +
                                          std::to_string(widest) + " pixels wide in " +
                                          std::to_string(list->viewport()->width()));
            }
        }
        if (next >= controls.size()) continue;
        const vh::ControlTemplate& t = controls[next++];
        if (t.kind != child->Kind() || t.caption.empty() || (t.style & vh::kStyleIcon)) continue;
        std::string text;
        bool literalMark = false;
        if (!ShownText(WidgetOf(child.get()), text, literalMark)) continue;
        const std::string where = "control " + std::to_string(t.id) + " \"" + t.caption + "\": ";
        if (text.empty())
            seen.faults.push_back(where + "shows no text");
        else if (literalMark && t.caption.find("&&") == std::string::npos)
            seen.faults.push_back(where + "shows \"" + text + "\" with its mnemonic mark");
        else if (IsNumber(WithoutMnemonic(text)) && !IsNumber(WithoutMnemonic(t.caption)))
            seen.faults.push_back(where + "shows the number " + text);
    }
    return seen;
}

// The picture's file is named from its kind, its number and the case, in letters, digits and dashes.
inline void Picture(QWidget* widget, const std::string& name) {
    const char* folder = std::getenv("VH_DIALOG_PICTURES");
    if (!folder || !widget) return;
    std::string file;
    for (char c : name) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    widget->grab().toImage().save(QString::fromStdString(std::string(folder) + "/" + file + ".png"));
}

// The program's main window at the 1024 x 768 users may have, pictured under `name`; null when it has none.
inline QWidget* FrameAt1024(const std::string& name) {
    QWidget* frame = WidgetOf(vh::framework::g_frameWindow);
    if (!frame) return nullptr;
    frame->resize(1024, 768);
    QApplication::processEvents();
    Picture(frame, name);
    return frame;
}

// A picture to import: a small bitmap of the test's own in `folder`; its path.
inline std::string SiteBitmapIn(const std::string& folder) {
    const std::string bitmap = folder + "/site.bmp";
    QImage site(40, 30, QImage::Format_RGB32);
    site.fill(Qt::darkGreen);
    EXPECT_TRUE(site.save(QString::fromStdString(bitmap), "BMP"));
    return bitmap;
}

// The topmost dialog, or the page its tab control shows.
inline std::vector<vh::Dialog*> ShownDialogs() {
    std::vector<vh::Dialog*> shown;
    vh::Dialog* top = vh::TopmostDialog();
    if (!top) return shown;
    shown.push_back(top);
    for (vh::Control* control : top->Controls())
        if (control->Kind() == vh::WindowKind::Tab)
            if (vh::Dialog* page = vh::ShownTabPage(*control)) shown.push_back(page);
    return shown;
}

// The user's left button in the drawing view, pressed at a world position and released at another (or
// at the same), as Qt hands it to the view's widget.
inline void PressInView(double x, double y, double toX, double toY) {
    vh::Window* view = vh::PointerStepTarget();
    QWidget* widget = WidgetOf(view);
    ASSERT_NE(widget, nullptr) << "no widget shows the drawing view";
    auto send = [widget](QEvent::Type type, double worldX, double worldY, Qt::MouseButton button,
                         Qt::MouseButtons held) {
        const vh::Point at = vh::PointerStepPosition(worldX, worldY);
        const QPointF local(at.x, at.y);
        QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
    if (toX != x || toY != y) send(QEvent::MouseMove, toX, toY, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, toX, toY, Qt::LeftButton, Qt::NoButton);
}

inline void Do(const Act& act, vh::Dialog* dialog) {
    vh::Control* control = dialog ? dialog->Item(act.id) : nullptr;
    switch (act.kind) {
        case Act::Command:
            vh::InvokeCommand(vh::framework::g_frameWindow, act.id);
            return;
        case Act::Press:
            PressInView(act.x, act.y, act.x, act.y);
            return;
        case Act::Drag:
            PressInView(act.x, act.y, act.toX, act.toY);
            return;
        case Act::WindowCommand: {
            vh::Window* window = act.window();
            ASSERT_NE(window, nullptr) << "no window for command " << act.id;
            vh::InvokeCommand(window, act.id);
            return;
        }
        case Act::Inspect:
            ASSERT_NE(dialog, nullptr);
            act.look(*dialog);
            return;
        default:
            break;
    }
    ASSERT_NE(control, nullptr) << "control " << act.id << " of dialog " << dialog->TemplateId();
    const bool done = act.kind == Act::Click    ? vh::UserClick(*control)
                      : act.kind == Act::Select ? vh::UserSelect(*control, static_cast<int>(act.x))
                                                : vh::UserSetText(*control, act.text);
    EXPECT_TRUE(done) << "control " << act.id << " of dialog " << dialog->TemplateId();
}

inline void Close(vh::Dialog* dialog, int button) {
    if (dialog->Item(button) && vh::IsWindowEnabled(dialog->Item(button)))
        vh::SendMessage(dialog, WM_COMMAND, static_cast<vh::WPARAM>(button), 0);
    else
        vh::SendMessage(dialog, WM_CLOSE, 0, 0);
}

// The modal window of Qt's own that shows, if one does (not a dialog of the program's templates).
inline QWidget* QtOwnModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && !modal->property("vhHandle").isValid() ? modal : nullptr;
}

// What is wrong when a case has ended: a dialog or a window of Qt's own still open, or the main window
// left disabled, so that the user could not go on.
inline std::string Unresponsive() {
    if (vh::Dialog* left = vh::TopmostDialog())
        return "dialog " + std::to_string(left->TemplateId()) + " open";
    if (QWidget* modal = QtOwnModalWindow())
        return "a window of Qt's own open: " + modal->windowTitle().toStdString();
    QWidget* frame = WidgetOf(vh::framework::g_frameWindow);
    if (frame && !frame->isEnabled()) return "the main window is disabled";
    return {};
}

// Plays a case: the acts in the main window, then in each dialog on the way as it shows (from inside its
// modal loop when it is modal), then the dialog looked at is closed, and the dialogs on the way after it.
// The message boxes that show are looked at and answered with the case's answer (a question's No when it
// has none, else the box's default button).
class CasePlayer {
  public:
    explicit CasePlayer(const Case& c) : case_(c) {}

    Seen Play() {
        clock_.start();
        ++acting_;
        Poll();
        for (const Act& act : case_.open) Do(act, nullptr);
        --acting_;
        while (!Done() && clock_.elapsed() < kPatienceMs)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Modeless dialogs on the way are still open.
        for (int i = 0; i < 4 && vh::TopmostDialog(); ++i) {
            Close(vh::TopmostDialog(), IDCANCEL);
            QApplication::processEvents();
        }
        QApplication::processEvents();
        return seen_;
    }
    bool Done() const {
        const bool looked =
            next_ > case_.through.size() || (case_.dialog == 0 && next_ == case_.through.size());
        return looked && (case_.file.empty() || answered_);
    }
    // The texts of the message boxes that showed, and the faults of the file dialog and message boxes.
    const std::vector<std::string>& Messages() const { return messages_; }
    const std::vector<std::string>& Faults() const { return faults_; }

  private:
    static constexpr int kPatienceMs = 5000;

    int Expected() const { return next_ < case_.through.size() ? case_.through[next_].dialog : case_.dialog; }
    bool Last() const { return next_ == case_.through.size(); }

    // Watches until the case is done and its acts have run: a message box may show at any step.
    void Poll() {
        if (AnswerMessageBox()) {
            QTimer::singleShot(0, &context_, [this] { Poll(); });
            return;
        }
        if ((Done() && acting_ == 0) || clock_.elapsed() > kPatienceMs) {
            Sweep();
            return;
        }
        if (AnswerFileDialog() || LookAtQtDialog()) {
            QTimer::singleShot(0, &context_, [this] { Poll(); });
            return;
        }
        for (vh::Dialog* dialog : ShownDialogs()) {
            if (dialog->TemplateId() != Expected() || handled_.count(dialog->Handle())) continue;
            handled_.insert(dialog->Handle());
            TakeTurn(dialog);
            return;
        }
        // Looked for again as soon as anything else ran: a print job shows its progress only briefly.
        QTimer::singleShot(0, &context_, [this] { Poll(); });
    }

    void TakeTurn(vh::Dialog* dialog) {
        const std::uint64_t handle = dialog->Handle();
        const bool last = Last();
        const std::vector<Act>& acts = last ? case_.inside : case_.through[next_].acts;
        ++next_;
        if (last) {
            seen_ = Look(dialog);
            for (const auto& [id, row] : case_.chosen) {
                auto* combo = qobject_cast<QComboBox*>(WidgetOf(vh::GetDlgItem(dialog, id)));
                const std::string shown = combo ? combo->currentText().toStdString() : std::string();
                if (shown != row)
                    seen_.faults.push_back("list " + std::to_string(id) + " shows \"" + shown +
                                           "\" chosen, not \"" + row + "\"");
            }
            Picture(WidgetOf(dialog), "dialog-" + std::to_string(dialog->TemplateId()) + " " + case_.name);
        }
        QTimer::singleShot(0, &context_, [this] { Poll(); });  // watches the dialogs the acts open
        ++acting_;
        for (const Act& act : acts) Do(act, dialog);
        --acting_;
        // A page closes with its dialog. A dialog on the way that is still running modally closes after
        // what it opened; a modeless one is closed at the end.
        vh::Window* still = vh::FindWindowByHandle(handle);
        if (!still || still->IsDestroyed()) return;
        auto* open = static_cast<vh::Dialog*>(still);
        if (vh::Window* parent = open->Parent();
            parent && !open->IsModal() && parent->Kind() == vh::WindowKind::Tab)
            open = static_cast<vh::Dialog*>(parent->Parent());
        if (open->HasEnded()) return;
        if (last) {
            Close(open, case_.close);
        } else if (open->IsModal()) {
            Close(open, IDCANCEL);
        }
    }

    // A modal window left open past the case's time is a fault: it is cancelled, then ended, so that the
    // test goes on.
    void Sweep() {
        QWidget* qtWindow = QtOwnModalWindow();
        vh::Dialog* left = vh::ModalDialogs().empty() ? nullptr : vh::ModalDialogs().back();
        if (!qtWindow && !left) return;
        QTimer::singleShot(10, &context_, [this] { Sweep(); });
        if (clock_.elapsed() <= kPatienceMs) return;
        const bool again = qtWindow ? qtWindow == sweptQt_ : left && left->Handle() == swept_;
        if (qtWindow) {
            if (!again)
                ADD_FAILURE() << "a window of Qt's own stayed open: "
                              << qtWindow->windowTitle().toStdString();
            sweptQt_ = qtWindow;
            QMetaObject::invokeMethod(qtWindow, "reject", Qt::QueuedConnection);
        } else if (!again) {
            ADD_FAILURE() << "dialog " << left->TemplateId() << " stayed open";
            swept_ = left->Handle();
            Close(left, IDCANCEL);
        } else {
            vh::EndDialog(left, IDCANCEL);
        }
    }

    // A message box that shows: its text kept and looked at, then answered.
    bool AnswerMessageBox() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || boxes_.count(box)) continue;
            boxes_.insert(box);
            const std::string text = box->text().toStdString();
            messages_.push_back(text);
            if (text.empty()) faults_.push_back("a message box shows no text");
            if (box->windowTitle().isEmpty())
                faults_.push_back("the message box \"" + text + "\" has no caption");
            for (const std::string& cut : CutTexts(box)) faults_.push_back("message box: " + cut);
            if (std::string off = OffScreen(box); !off.empty()) faults_.push_back("message box: " + off);
            Picture(box, "message " + case_.name);
            QAbstractButton* button = nullptr;
            if (case_.answer == IDOK || case_.answer == IDYES)
                button = box->button(case_.answer == IDOK ? QMessageBox::Ok : QMessageBox::Yes);
            if (!button) button = box->button(QMessageBox::No);
            if (!button) button = box->defaultButton();
            if (!button && !box->buttons().isEmpty()) button = box->buttons().front();
            QAbstractButton* chosen = button;
            QTimer::singleShot(0, box, [chosen] {
                if (chosen) chosen->click();
            });
            return true;
        }
        return false;
    }

    // The file dialog of the case, answered with its path as typed into the name field.
    bool AnswerFileDialog() {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!files || case_.file.empty() || files == answered_) return false;
        if (!case_.fileTitle.empty() && files->windowTitle().toStdString() != case_.fileTitle)
            faults_.push_back("the file dialog's caption is \"" + files->windowTitle().toStdString() + "\"");
        for (const std::string& cut : CutTexts(files)) faults_.push_back("file dialog: " + cut);
        Picture(files, "file " + case_.name);
        for (QLineEdit* edit : files->findChildren<QLineEdit*>())
            if (edit->objectName() == "fileNameEdit") edit->setText(QString::fromStdString(case_.file));
        answered_ = files;
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        return true;
    }

    // The dialog of Qt's own the case looks at: its caption and its window on the screen; cancelled.
    bool LookAtQtDialog() {
        if (!Last() || case_.dialog != kQtDialog) return false;
        auto* window = qobject_cast<QDialog*>(QtOwnModalWindow());
        if (!window || qobject_cast<QFileDialog*>(window) || qobject_cast<QMessageBox*>(window)) return false;
        ++next_;
        seen_.templateId = kQtDialog;
        seen_.title = window->windowTitle().toStdString();
        seen_.shownControls = static_cast<int>(window->findChildren<QAbstractButton*>().size());
        if (std::string off = OffScreen(window); !off.empty()) seen_.faults.push_back(off);
        Picture(window, "qt " + case_.name);
        QMetaObject::invokeMethod(window, "reject", Qt::QueuedConnection);
        return true;
    }

    const Case& case_;
    QObject context_;  // what is still to run for the case ends with it
    QElapsedTimer clock_;
    std::size_t next_ = 0;
    int acting_ = 0;  // acts running, each perhaps in a modal loop of its own
    std::set<std::uint64_t> handled_;
    std::set<QWidget*> boxes_;
    QFileDialog* answered_ = nullptr;
    std::uint64_t swept_ = 0;
    QWidget* sweptQt_ = nullptr;
    Seen seen_;
    std::vector<std::string> messages_;
    std::vector<std::string> faults_;
};

// Plays each case and checks what it showed: the dialog looked at, with its caption where the case names
// it and more than one control, nothing shown wrong, only the messages the case expects, and the program
// left ready for the user's next command. `messages` holds what a recording message handler saw (the
// texts of real message boxes are added).
inline void PlayCases(const std::vector<Case>& cases, std::vector<std::string>& messages, int& answer) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = messages.size();
        answer = c.answer;
        CasePlayer player(c);
        const Seen seen = player.Play();
        EXPECT_TRUE(player.Done());
        if (c.dialog != 0) {
            EXPECT_EQ(seen.templateId, c.dialog);
            if (!c.title.empty()) {
                EXPECT_EQ(seen.title, c.title);
            }
            EXPECT_FALSE(seen.title.empty()) << "no caption";
            EXPECT_GT(seen.shownControls, 1);
            for (const std::string& fault : seen.faults) ADD_FAILURE() << fault;
        }
        for (const std::string& fault : player.Faults()) ADD_FAILURE() << fault;
        messages.insert(messages.end(), player.Messages().begin(), player.Messages().end());
        EXPECT_EQ(Unresponsive(), "");
        for (std::size_t i = before; i < messages.size(); ++i)
            EXPECT_TRUE(std::any_of(c.messages.begin(), c.messages.end(), [&](const std::string& m) {
                return messages[i].rfind(m, 0) == 0;
            })) << messages[i];
    }
}

}  // namespace vh::test
