#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/qt/backing_image.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_backend_impl.h"
#include "platform/qt/scroll_codes.h"
#include "platform/ui/dialog_input.h"

namespace vh {

namespace {

QString ToQ(const std::string& s) {
    return QString::fromStdString(s);
}

bool TakesFocus(const Window& window) {
    return window.Kind() != WindowKind::Static && window.Kind() != WindowKind::GroupBox &&
           window.Kind() != WindowKind::Plain && window.Kind() != WindowKind::Dialog;
}

// A dialog unit is a quarter of the dialog font's average character: tab stops are given in them.
int TabStopPixels(int dialogUnits) {
    return dialogUnits * ActiveBackend().DialogCell().cx / 4;
}

// The x of each part of a row split at its tabs: a part starts at the next stop past the end of the part
// before it; past the given stops, at the next multiple of eight characters.
std::vector<int> TabbedPartStarts(const QStringList& parts, const std::vector<int>& stops,
                                  const QFontMetrics& metrics) {
    const int eight = 8 * std::max(1, ActiveBackend().DialogCell().cx);
    std::vector<int> starts;
    int x = 0;
    for (int column = 0; column < parts.size(); ++column) {
        starts.push_back(x);
        const int end = x + metrics.horizontalAdvance(parts[column]);
        int next = column < static_cast<int>(stops.size()) ? TabStopPixels(stops[column]) : 0;
        if (next <= end) next = (end / eight + 1) * eight;
        x = next;
    }
    return starts;
}

int TabbedTextWidth(const QString& text, const std::vector<int>& stops, const QFontMetrics& metrics) {
    const QStringList parts = text.split('\t');
    const std::vector<int> starts = TabbedPartStarts(parts, stops, metrics);
    return starts.back() + metrics.horizontalAdvance(parts.back());
}

constexpr int kRowMargin = 2;

// Rows with tabs drawn at the list's tab stops; owner-drawn rows drawn by the dialog.
class TabbedRowDelegate : public QStyledItemDelegate {
  public:
    TabbedRowDelegate(Control& control, QObject* parent) : QStyledItemDelegate(parent), control_(control) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (control_.HasStyle(kStyleOwnerDraw) && control_.Parent() && ActivePainterFactory()) {
            PaintOwnerDrawn(painter, option, index.row());
            return;
        }
        // A row with a check mark: the style places the mark and the text after it.
        if (control_.HasStyle(kStyleChecks)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        // The style draws the row's background, selection and focus; the text goes by the tab stops.
        plain.text.clear();
        const QWidget* widget = plain.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
        const QStringList parts = text.split('\t');
        const std::vector<int> starts = TabbedPartStarts(parts, control_.TabStops(), option.fontMetrics);
        const int left = option.rect.left() + kRowMargin;
        painter->save();
        painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                              : option.palette.text().color());
        for (int column = 0; column < parts.size(); ++column) {
            const int x = left + starts[static_cast<size_t>(column)];
            painter->drawText(
                QRect(x, option.rect.top(), std::max(0, option.rect.right() - x + 1), option.rect.height()),
                Qt::AlignVCenter | Qt::AlignLeft, parts[column]);
        }
        painter->restore();
    }

    // As wide as the row's text at its stops, so that a list narrower than its rows scrolls; an owner-drawn
    // row as the dialog's drawing measures it, with the list's font.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        size.setWidth(TabbedTextWidth(text, control_.TabStops(), option.fontMetrics) + 2 * kRowMargin);
        if (control_.HasStyle(kStyleOwnerDraw) && ActivePainterFactory()) {
            std::vector<int> stops;
            for (int stop : control_.TabStops()) stops.push_back(TabStopPixels(stop));
            QImage probe(1, 1, QImage::Format_RGB32);
            ActivePainterFactory()(probe, control_, [&](DeviceContext& dc) {
                SelectListFont(dc, option.font);
                const TextMetrics metrics = dc.GetTextMetrics();
                size.setHeight(std::max(size.height(), metrics.height + metrics.externalLeading));
                size.setWidth(std::max(size.width(), dc.GetTabbedTextExtent(text.toStdString(), stops).cx));
            });
        }
        return size;
    }

  private:
    // The dialog draws its rows with the list's font, as a list hands its own font to the drawing.
    static void SelectListFont(DeviceContext& dc, const QFont& font) {
        LogFont logFont;
        logFont.faceName = font.family().toStdString();
        logFont.height = -QFontInfo(font).pixelSize();
        logFont.weight = font.bold() ? FW_BOLD : FW_NORMAL;
        dc.SelectFont(logFont);
    }

    // The dialog draws the row (WM_DRAWITEM) on an image the size of the row.
    void PaintOwnerDrawn(QPainter* painter, const QStyleOptionViewItem& option, int row) const {
        QImage image(option.rect.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        image.fill(option.palette.base().color());
        ActivePainterFactory()(image, control_, [&](DeviceContext& dc) {
            SelectListFont(dc, option.font);
            DrawItemInfo item;
            item.controlId = control_.Id();
            item.row = row;
            item.selected = (option.state & QStyle::State_Selected) != 0;
            item.focused = (option.state & QStyle::State_HasFocus) != 0;
            item.rect = Rect{0, 0, image.width(), image.height()};
            item.dc = &dc;
            control_.Parent()->Dispatch(WM_DRAWITEM, static_cast<WPARAM>(control_.Id()),
                                        reinterpret_cast<LPARAM>(&item));
        });
        painter->drawImage(option.rect.topLeft(), image);
    }

    Control& control_;
};

// A static text with tabs: the parts stand at the control's tab stops (column heads over a list).
class TabbedLabel : public QLabel {
  public:
    TabbedLabel(Control& control, QWidget* parent) : QLabel(parent), control_(control) {}

    QSize sizeHint() const override {
        QSize size = QLabel::sizeHint();
        if (!text().contains('\t')) return size;
        int widest = 0;
        for (const QString& line : text().split('\n'))
            widest = std::max(widest, TabbedTextWidth(line, control_.TabStops(), fontMetrics()));
        size.setWidth(widest + 2 * kRowMargin);
        return size;
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (!text().contains('\t')) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        const QStringList parts = text().split('\t');
        const std::vector<int> starts = TabbedPartStarts(parts, control_.TabStops(), fontMetrics());
        // Heads over a list scrolled sideways stand where its columns now stand.
        const int shift = control_.Pos();
        for (int column = 0; column < parts.size(); ++column) {
            const int x = kRowMargin + starts[static_cast<size_t>(column)] - shift;
            painter.drawText(QRect(x, 0, std::max(0, width() - x), height()),
                             Qt::AlignLeft | (alignment() & Qt::AlignVertical_Mask), parts[column]);
        }
    }

  private:
    Control& control_;
};

// Reports the control's focus to the layer when the user moves it.
class FocusWatcher : public QObject {
  public:
    FocusWatcher(Control& control, QObject* parent) : QObject(parent), handle_(control.Handle()) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusIn || Syncing()) return false;
        // The widget outlives its control by a moment (its deletion is deferred).
        Window* control = FindWindowByHandle(handle_);
        if (control && GetFocus() != control) SetFocus(control);
        return false;
    }

  private:
    std::uint64_t handle_;
};

void ShowSelection(Control& control, QListWidget* list) {
    if (control.HasStyle(kStyleChecks)) {
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setCheckState(control.IsSelected(row) ? Qt::Checked : Qt::Unchecked);
    } else {
        for (int row = 0; row < list->count(); ++row) list->item(row)->setSelected(control.IsSelected(row));
    }
    if (!control.HasStyle(kStyleMulti) && control.CurSel() >= 0) list->setCurrentRow(control.CurSel());
    // The program's top row, when it set one: the list scrolls as far towards it as it can (the last
    // row added to a progress list comes into view).
    const int top = control.TopIndex();
    if (top != list->property("vhTopIndex").toInt() && top < list->count()) {
        list->setProperty("vhTopIndex", top);
        list->scrollToItem(list->item(top), QAbstractItemView::PositionAtTop);
    }
}

// The rows a list widget was last filled with, as the control gave them: compared without converting each
// row's text again.
class ListRowsShown : public QObject {
  public:
    explicit ListRowsShown(QObject* parent) : QObject(parent) { setObjectName(kName); }
    // Found by its name: without a meta-object of its own, a search by type would take any child.
    static ListRowsShown* Of(QListWidget* list) {
        QObject* child = list->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
        return child ? static_cast<ListRowsShown*>(child) : new ListRowsShown(list);
    }
    std::vector<std::string> rows;

  private:
    static constexpr const char* kName = "vhListRowsShown";
};

// The list's rows as the control holds them. A progress list only ever gains rows at its end: those are
// added to the rows it shows, as remaking every row for each one added made a long list slower with every
// row (thousands of "Deleting" rows froze a solver's window for minutes).
void FillList(Control& control, QListWidget* list) {
    ListRowsShown* shown = ListRowsShown::Of(list);
    const int count = control.Count();
    int kept = static_cast<int>(shown->rows.size());
    if (kept > count || kept != list->count()) kept = 0;
    for (int row = 0; row < kept; ++row) {
        if (shown->rows[static_cast<size_t>(row)] != control.RowText(row)) {
            kept = 0;
            break;
        }
    }
    if (kept == 0) {
        list->clear();
        shown->rows.clear();
        list->setProperty("vhTopIndex", -1);  // refilled from the top: the program's top row again
    }
    for (int row = kept; row < count; ++row) {
        shown->rows.push_back(control.RowText(row));
        auto* item = new QListWidgetItem(ToQ(shown->rows.back()), list);
        if (control.HasStyle(kStyleChecks)) item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    ShowSelection(control, list);
}

void FillCombo(Control& control, QComboBox* combo) {
    combo->clear();
    for (int row = 0; row < control.Count(); ++row) combo->addItem(ToQ(control.RowText(row)));
    combo->setCurrentIndex(control.CurSel());
    if (combo->isEditable()) combo->setEditText(ToQ(control.Text()));
}

void SyncChecks(Control& control) {
    // The click may have changed other buttons of the group; show the layer's state everywhere.
    if (!control.Parent()) return;
    for (const auto& sibling : control.Parent()->Children()) {
        if (sibling->Kind() == WindowKind::CheckBox || sibling->Kind() == WindowKind::RadioButton) {
            SyncControlWidget(static_cast<Control&>(*sibling), WindowChange::Check);
        }
    }
}

QWidget* MakeMultiLineEdit(Control& control, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setReadOnly(control.HasStyle(kStyleReadOnly));
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&control, edit] {
        if (Syncing()) return;
        control.SetText(edit->toPlainText().toStdString());
        NotifyParent(control, EN_CHANGE);
    });
    return edit;
}

QWidget* MakeEdit(Control& control, QWidget* parent) {
    if (control.HasStyle(kStyleMultiLine)) return MakeMultiLineEdit(control, parent);
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(control.HasStyle(kStyleReadOnly));
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&control, edit](const QString& text) {
        if (Syncing()) return;
        SyncGuard guard;
        control.SetText(text.toStdString());
        control.SetEditSelection(edit->cursorPosition(), edit->cursorPosition());
        NotifyParent(control, EN_CHANGE);
    });
    return edit;
}

QWidget* MakeStatic(Control& control, QWidget* parent) {
    auto* label = new TabbedLabel(control, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* MakeGroupBox(QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QWidget* MakeButton(Control& control, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setDefault(control.HasStyle(kStyleDefault));
    button->setAutoDefault(control.HasStyle(kStyleDefault));
    QObject::connect(button, &QPushButton::clicked, button, [&control] {
        if (!Syncing()) UserClick(control);
    });
    return button;
}

QWidget* MakeCheckOrRadio(Control& control, QWidget* parent) {
    QAbstractButton* button = control.Kind() == WindowKind::CheckBox
                                  ? static_cast<QAbstractButton*>(new QCheckBox(parent))
                                  : new QRadioButton(parent);
    button->setAutoExclusive(false);  // the layer keeps the groups
    QObject::connect(button, &QAbstractButton::clicked, button, [&control] {
        if (Syncing()) return;
        UserClick(control);
        SyncChecks(control);
    });
    return button;
}

// While set on a list, the layer's selection is not shown in it: it comes from the list.
constexpr const char* kTakingSelection = "vhTakingSelection";

class TakingSelection {
  public:
    explicit TakingSelection(QListWidget* list) : list_(list) { list_->setProperty(kTakingSelection, true); }
    ~TakingSelection() { list_->setProperty(kTakingSelection, false); }
    TakingSelection(const TakingSelection&) = delete;
    TakingSelection& operator=(const TakingSelection&) = delete;

  private:
    QListWidget* list_;
};

// A row's check mark, changed by a click on it or the Space key, is the row's selection in the layer.
void MakeCheckList(Control& control, QListWidget* list) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);  // the row with the focus frame
    QObject::connect(list, &QListWidget::itemChanged, list, [&control, list](QListWidgetItem* item) {
        if (Syncing()) return;
        const int row = list->row(item);
        const bool checked = item->checkState() == Qt::Checked;
        if (row < 0 || control.IsSelected(row) == checked) return;
        {
            SyncGuard guard;
            control.SetSel(row, checked);
        }
        NotifyParent(control, LBN_SELCHANGE);
    });
}

QWidget* MakeListBox(Control& control, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setItemDelegate(new TabbedRowDelegate(control, list));
    if (control.HasStyle(kStyleChecks)) {
        MakeCheckList(control, list);
    } else {
        // Several rows: a click selects its row alone, Ctrl+click adds or removes one, Shift+click and
        // Shift with the arrow keys extend from the last row clicked.
        list->setSelectionMode(control.HasStyle(kStyleMulti) ? QAbstractItemView::ExtendedSelection
                                                             : QAbstractItemView::SingleSelection);
        QObject::connect(list, &QListWidget::itemSelectionChanged, list, [&control, list] {
            if (Syncing()) return;
            std::vector<int> selected;
            for (int row = 0; row < list->count(); ++row) {
                if (list->item(row)->isSelected()) selected.push_back(row);
            }
            {
                // The list shows what the user did already: the layer's steps towards it are not shown
                // back row by row, which would undo the rows not yet taken and the selection under way.
                SyncGuard guard;
                const TakingSelection taking(list);
                if (control.HasStyle(kStyleMulti)) {
                    control.SetSel(-1, false);
                    // The row with the focus last, so that it is the list's current row.
                    const int current = list->currentRow();
                    for (int row : selected) {
                        if (row != current) control.SetSel(row, true);
                    }
                    if (std::find(selected.begin(), selected.end(), current) != selected.end())
                        control.SetSel(current, true);
                } else {
                    // The selection changes before the current row follows a key: the selected row counts.
                    control.SetCurSel(selected.empty() ? -1 : selected.front());
                }
            }
            NotifyParent(control, LBN_SELCHANGE);
        });
    }
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [&control] {
        if (!Syncing()) NotifyParent(control, LBN_DBLCLK);
    });
    // How far the rows are scrolled sideways is the control's position, so that heads can follow them.
    // The list may outlive its control by a moment (its deletion is deferred): it is looked up each time.
    QScrollBar* sideways = list->horizontalScrollBar();
    const std::uint64_t handle = control.Handle();
    QObject::connect(sideways, &QScrollBar::rangeChanged, list, [handle](int minimum, int maximum) {
        auto* shown = dynamic_cast<Control*>(FindWindowByHandle(handle));
        if (!shown) return;
        SyncGuard guard;
        shown->SetRange(minimum, maximum);
    });
    QObject::connect(sideways, &QScrollBar::valueChanged, list, [handle](int value) {
        auto* shown = dynamic_cast<Control*>(FindWindowByHandle(handle));
        if (!shown || Syncing()) return;
        {
            SyncGuard guard;
            shown->SetPos(value);
        }
        NotifyParent(*shown, LBN_SCROLLEDSIDEWAYS);
    });
    return list;
}

QWidget* MakeComboBox(Control& control, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(control.HasStyle(kStyleDropDown));
    // Enter in the field is the program's to handle: the rows stay what the program put there.
    combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo, &QComboBox::activated, combo, [&control](int row) {
        if (Syncing()) return;
        SyncGuard guard;
        control.SetCurSel(row);
        NotifyParent(control, CBN_SELCHANGE);
    });
    if (combo->lineEdit()) {
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [&control](const QString& text) {
            if (Syncing()) return;
            SyncGuard guard;
            control.SetText(text.toStdString());
            NotifyParent(control, CBN_EDITCHANGE);
        });
    }
    return combo;
}

QWidget* MakeScrollBar(Control& control, QWidget* parent) {
    auto* bar = new QScrollBar(control.HasStyle(kStyleVertical) ? Qt::Vertical : Qt::Horizontal, parent);
    QObject::connect(bar, &QScrollBar::actionTriggered, bar, [&control, bar](int action) {
        if (Syncing()) return;
        const unsigned code = ScrollCodeForSliderAction(action, SB_THUMBPOSITION);
        SyncGuard guard;
        UserScroll(control, code, bar->sliderPosition());
    });
    return bar;
}

QWidget* MakeSpin(Control& control, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    QObject::connect(spin, &QSpinBox::valueChanged, spin, [&control](int value) {
        if (Syncing()) return;
        SyncGuard guard;
        UserScroll(control, SB_THUMBPOSITION, value);
    });
    return spin;
}

QWidget* MakeTabBar(Control& control, QWidget* parent) {
    auto* tabs = new QTabBar(parent);
    QObject::connect(tabs, &QTabBar::currentChanged, tabs, [&control](int page) {
        if (!Syncing()) UserSelect(control, page);
    });
    return tabs;
}

QWidget* MakeWidget(Control& control, QWidget* parent) {
    switch (control.Kind()) {
        case WindowKind::Edit:
            return MakeEdit(control, parent);
        case WindowKind::Static:
            return MakeStatic(control, parent);
        case WindowKind::GroupBox:
            return MakeGroupBox(parent);
        case WindowKind::Button:
            return MakeButton(control, parent);
        case WindowKind::CheckBox:
        case WindowKind::RadioButton:
            return MakeCheckOrRadio(control, parent);
        case WindowKind::ListBox:
            return MakeListBox(control, parent);
        case WindowKind::ComboBox:
            return MakeComboBox(control, parent);
        case WindowKind::ScrollBar:
            return MakeScrollBar(control, parent);
        case WindowKind::Spin:
            return MakeSpin(control, parent);
        case WindowKind::Tab:
            return MakeTabBar(control, parent);
        default:
            return new QWidget(parent);
    }
}

// The texts before a control that takes the focus lead to it: their mnemonics move the focus there, as
// a dialog's static texts lead to the next control of the tab order.
void LeadLabelsTo(Control& control, QWidget* widget) {
    Window* parent = control.Parent();
    if (!parent || !TakesFocus(control)) return;
    const auto& siblings = parent->Children();
    auto at =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &control; });
    while (at != siblings.begin()) {
        --at;
        Window& sibling = **at;
        if (sibling.Kind() != WindowKind::Static && sibling.Kind() != WindowKind::GroupBox) break;
        auto* label = qobject_cast<QLabel*>(WidgetOf(&sibling));
        if (!label || label->buddy()) continue;
        label->setBuddy(widget);
        SyncControlWidget(static_cast<Control&>(sibling), WindowChange::Text);
    }
}

}  // namespace

QString WithoutMnemonic(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;  // "&x" shows x, "&&" shows &
        shown += text[i];
    }
    return shown;
}

int NaturalControlWidth(WindowKind kind, const std::string& caption) {
    if (caption.empty()) return 0;
    // Measured by a widget of the kind with the caption, as the dialog will show it.
    const QString text = ToQ(caption);
    switch (kind) {
        case WindowKind::Static:
        case WindowKind::GroupBox: {
            QLabel label(WithoutMnemonic(text));
            if (kind == WindowKind::GroupBox) {
                QFont bold = label.font();
                bold.setBold(true);
                label.setFont(bold);
            }
            if (text.contains('\t')) {
                int widest = 0;
                for (const QString& line : WithoutMnemonic(text).split('\n'))
                    widest = std::max(widest, TabbedTextWidth(line, {}, label.fontMetrics()));
                return widest + 2 * kRowMargin;
            }
            return label.sizeHint().width();
        }
        case WindowKind::Button:
            return QPushButton(text).sizeHint().width();
        case WindowKind::CheckBox:
            return QCheckBox(text).sizeHint().width();
        case WindowKind::RadioButton:
            return QRadioButton(text).sizeHint().width();
        default:
            return 0;
    }
}

QWidget* CreateControlWidget(Control& control, QWidget* parent) {
    QWidget* widget = MakeWidget(control, parent);
    MirrorOf(control)->widget = widget;  // the syncs below find it there
    if (control.HasStyle(kStyleFixedPitch)) {
        // The fixed-pitch face at the size of the dialog's own font.
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        const QFont shown = widget->font();
        if (shown.pixelSize() > 0) {
            fixed.setPixelSize(shown.pixelSize());
        } else {
            fixed.setPointSizeF(shown.pointSizeF());
        }
        widget->setFont(fixed);
    }
    widget->installEventFilter(new FocusWatcher(control, widget));
    const Rect& r = control.WindowRect();
    widget->setGeometry(r.left, r.top, r.Width(), r.Height());
    SyncControlWidget(control, WindowChange::Text);
    SyncControlWidget(control, WindowChange::Items);
    SyncControlWidget(control, WindowChange::Check);
    SyncControlWidget(control, WindowChange::Range);
    widget->setEnabled(control.IsEnabled());
    widget->setVisible(control.IsVisible());
    LeadLabelsTo(control, widget);
    return widget;
}

void SyncControlWidget(Control& control, WindowChange change) {
    QWidget* widget = WidgetOf(&control);
    if (!widget) return;
    SyncGuard guard;
    const QString text = ToQ(control.Text());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (change == WindowChange::Text)
            edit->setMaxLength(control.TextLimit() > 0 ? control.TextLimit() : 32767);
        if (change == WindowChange::Text && edit->text() != text) edit->setText(text);
        if (change == WindowChange::Selection) {
            edit->setSelection(control.SelectionStart(), control.SelectionEnd() - control.SelectionStart());
        }
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(widget)) {
        if (change == WindowChange::Text && area->toPlainText() != text) area->setPlainText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (change == WindowChange::Items || change == WindowChange::Range)
            label->update();  // its tab stops, its shift
        if (change == WindowChange::Text && (control.Style() & kStyleIcon)) {
            // An icon control shows the picture its text names, at the size the layout gave it.
            const Rect box = control.WindowRect();
            const int side = std::max(16, std::min(box.Width(), box.Height()));
            const QIcon icon = PictureIcon(control.Text(), label->palette().color(QPalette::WindowText));
            label->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(side, side));
            label->setAlignment(Qt::AlignCenter);
        } else if (change == WindowChange::Text) {
            // With no control to lead to, a mnemonic has nothing to do: neither its mark nor an underline
            // shows.
            label->setText(label->buddy() ? text : WithoutMnemonic(text));
            // A line stands in the middle of its row, level with the field beside it.
            label->setAlignment(Qt::AlignLeft | (text.contains('\n') ? Qt::AlignTop : Qt::AlignVCenter));
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (change == WindowChange::Text) button->setText(text);
        if (change == WindowChange::Check && button->isCheckable()) button->setChecked(control.Check() != 0);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if (change == WindowChange::Items) FillList(control, list);
        if (change == WindowChange::Selection && !list->property(kTakingSelection).toBool())
            ShowSelection(control, list);
        if (change == WindowChange::Range) list->horizontalScrollBar()->setValue(control.Pos());
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (change == WindowChange::Items) FillCombo(control, combo);
        // The edit field's selection reaches the combo as a selection too; no row chosen then keeps the
        // text typed or set in the field.
        if (change == WindowChange::Selection && combo->currentIndex() != control.CurSel()) {
            combo->setCurrentIndex(control.CurSel());
            if (combo->isEditable() && control.CurSel() < 0) combo->setEditText(text);
        }
        if (change == WindowChange::Text && combo->isEditable() && combo->currentText() != text)
            combo->setEditText(text);
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        if (change == WindowChange::Range) {
            bar->setRange(control.RangeMin(), control.RangeMax());
            bar->setValue(control.Pos());
        }
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        if (change == WindowChange::Range) {
            spin->setRange(control.RangeMin(), control.RangeMax());
            spin->setValue(control.Pos());
        }
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        if (change == WindowChange::Items) {
            while (tabs->count() > 0) tabs->removeTab(0);
            for (const std::string& page : control.Pages()) tabs->addTab(ToQ(page));
        }
        if (change == WindowChange::Selection || change == WindowChange::Items)
            tabs->setCurrentIndex(control.CurSel());
    }
}

}  // namespace vh
