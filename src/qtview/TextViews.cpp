// Views of the text controls: labels, text boxes, combo boxes, list boxes and spin buttons.
// Typing goes to the model (the widgets never edit by themselves); selections made with the
// mouse and items picked from a list are handed to the model, which the widget then mirrors.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/ComboBox.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/SpinButton.h"
#include "forms/TextBox.h"
#include "qtview/ControlView.h"
#include "qtview/ControlViews.h"
#include "qtview/InputForwarder.h"
#include "qtview/ModelInput.h"
#include "qtview/ViewMetrics.h"

namespace qtview {
namespace {

// Qt counts UTF-16 units where the models count code points.
int Utf16Index(const QString& text, std::size_t codePoints) {
    // Each step passes one code point: two units for a surrogate pair, one otherwise. In "a😀b" a
    // count of 2 moves i from 0 to 1 to 3, so the result is 3. A count past the end stops at the
    // text's size.
    int i = 0;
    for (std::size_t n = 0; i < text.size() && n < codePoints; ++n) i += text.at(i).isHighSurrogate() ? 2 : 1;
    // A lone high surrogate in last place still steps by two and would leave i one past the end.
    return std::min(i, static_cast<int>(text.size()));
}
// The inverse walk. An index that falls inside a surrogate pair counts the whole character: in
// "a😀b" both 2 and 3 give 2.
std::size_t CodePointIndex(const QString& text, int utf16) {
    std::size_t n = 0;
    for (int i = 0; i < utf16 && i < text.size(); ++n) i += text.at(i).isHighSurrogate() ? 2 : 1;
    return n;
}

// Left, and a value with no case of its own, reach the last return. The vertical part is centred
// in each result.
Qt::Alignment QtAlignment(forms::Alignment alignment) {
    switch (alignment) {
    case forms::Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case forms::Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case forms::Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Shows the model's text and selection in a line edit, and hands a mouse selection back.
class LineEditMirror {
public:
    using SelectionSink = std::function<void(std::size_t start, std::size_t length)>;
    // Both signals are needed because moving the caret with nothing selected reports no change of
    // selection. The lambdas hold this, so the mirror must stay at one address while the edit can
    // still emit.
    LineEditMirror(QLineEdit& edit, SelectionSink sink) : edit_(edit), sink_(std::move(sink)) {
        QObject::connect(&edit_, &QLineEdit::selectionChanged, [this] { Report(); });
        QObject::connect(&edit_, &QLineEdit::cursorPositionChanged, [this] { Report(); });
    }
    // Start and length arrive in code points. The steps depend on their order: text first, as the
    // indexes refer to it, then selection or caret, then the focus rule.
    void Show(const std::string& text, std::size_t selStart, std::size_t selLength, bool focused) {
        syncing_ = true;
        const QString qtext = QString::fromStdString(text);
        // setText drops the selection and undo history and moves the caret to the end, so it is
        // called only when the text really differs.
        if (edit_.text() != qtext) edit_.setText(qtext);
        const int start = Utf16Index(qtext, selStart);
        // The end is converted by itself because the length changes too: in "a😀b" start 1 and
        // length 1 become units 1 to 3, a selection of two units.
        const int end = Utf16Index(qtext, selStart + selLength);
        if (selLength > 0) {
            edit_.setSelection(start, end - start);
        } else {
            // Placing the caret also clears a selection left from the previous state.
            edit_.setCursorPosition(start);
        }
        // Without the focus the selection is only taken off the screen; the model keeps it, and
        // the next Show with focus brings it back.
        if (!focused) edit_.deselect();
        syncing_ = false;
    }

private:
    // Qt gives -1 as selection start when nothing is selected, so the caret position stands in,
    // with length 0. The length is the difference of two converted indexes, which keeps surrogate
    // pairs counted as one.
    void Report() {
        if (syncing_ || !sink_) return;
        const QString text = edit_.text();
        const bool selected = edit_.hasSelectedText();
        const int start = selected ? edit_.selectionStart() : edit_.cursorPosition();
        const int length = selected ? static_cast<int>(edit_.selectedText().size()) : 0;
        const std::size_t cpStart = CodePointIndex(text, start);
        sink_(cpStart, CodePointIndex(text, start + length) - cpStart);
    }
    QLineEdit& edit_;
    SelectionSink sink_;
    // True while Show changes the edit. Its calls emit the very signals Report listens to, and
    // half-finished states, such as the caret at the end after setText, would otherwise be written
    // into the model.
    bool syncing_ = false;
};

class LabelView : public ControlView {
public:
    LabelView(forms::Label& label, QWidget* parent) : ControlView(label, new QLabel(parent)), label_(label) {}

protected:
    void SyncKind() override {
        auto* widget = static_cast<QLabel*>(this->widget());
        widget->setText(QString::fromStdString(label_.Caption()));
        widget->setAlignment(QtAlignment(label_.Alignment()));
        widget->setFrameShape(label_.BorderStyle() == forms::ControlBorder::FixedSingle ? QFrame::Box : QFrame::NoFrame);
        // A label normally lets its parent's background show through; the Window colour set below
        // appears only with this on.
        widget->setAutoFillBackground(true);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, QtColour(label_.BackColor()));
        palette.setColor(QPalette::WindowText, QtColour(label_.ForeColor()));
        widget->setPalette(palette);
        // An empty name leaves the widget's present font alone.
        if (!label_.FontName().empty()) widget->setFont(QFont(QString::fromStdString(label_.FontName())));
    }

private:
    forms::Label& label_;
};

// Data runs in a ring: SyncKind shows the model's text and selection through the mirror, and a
// selection made in the edit comes back through the mirror's sink to the box.
class TextBoxView : public ControlView {
public:
    // The base must create the widget before mirror_ can bind to it, and box_ is declared ahead of
    // mirror_ so that it is set before the sink could use it.
    TextBoxView(forms::TextBox& box, QWidget* parent)
        : ControlView(box, new QLineEdit(parent)),
          box_(box),
          mirror_(*static_cast<QLineEdit*>(widget()), [this](std::size_t start, std::size_t length) {
              Guarded("a selection", [&] {
                  box_.SetSelStart(start);
                  box_.SetSelLength(length);
              });
          }) {
        ForwardInputOf(*widget(), box);
    }

protected:
    void SyncKind() override {
        auto* widget = static_cast<QLineEdit*>(this->widget());
        widget->setAlignment(QtAlignment(box_.Alignment()));
        mirror_.Show(box_.Text(), box_.SelStart(), box_.SelLength(), box_.HasFocus());
    }

private:
    forms::TextBox& box_;
    LineEditMirror mirror_;
};

class ComboBoxView : public ControlView {
public:
    ComboBoxView(forms::ComboBox& combo, QWidget* parent)
        : ControlView(combo, new QComboBox(parent)),
          combo_(combo),
          mirror_(*Editable(widget()), [this](std::size_t start, std::size_t length) {
              Guarded("a selection", [&] {
                  combo_.SetSelStart(start);
                  combo_.SetSelLength(length);
              });
          }) {
        auto* widget = static_cast<QComboBox*>(this->widget());
        // By default Enter would add the typed text to the widget's own list, which would then
        // differ from the model's.
        widget->setInsertPolicy(QComboBox::NoInsert);
        // activated is emitted for the user's choices only, so setting the index in SyncKind does
        // not come back here as a choice.
        QObject::connect(widget, qOverload<int>(&QComboBox::activated), [this](int index) {
            Guarded("a list choice", [&] { combo_.ChooseItem(index); });
            // Shows what the model made of the choice, which may differ from what the widget
            // already displays.
            Sync();
        });
        ForwardInputOf(*widget, combo);
    }

protected:
    void SyncKind() override {
        auto* widget = static_cast<QComboBox*>(this->widget());
        // Refilling the list and setting the index would otherwise emit the combo box's own change
        // signals.
        const QSignalBlocker blocker(widget);
        QStringList items;
        for (int i = 0; i < combo_.ListCount(); ++i) items << QString::fromStdString(combo_.List(i));
        QStringList shown;
        for (int i = 0; i < widget->count(); ++i) shown << widget->itemText(i);
        // The list is refilled only when a text or the order differs, since clear also resets the
        // current index and the edit's text.
        if (shown != items) {
            widget->clear();
            widget->addItems(items);
        }
        // This writes the chosen item's text into the edit, so the mirror must come after it: the
        // model's text may match no item. An index of -1 selects none.
        widget->setCurrentIndex(combo_.ListIndex());
        mirror_.Show(combo_.Text(), combo_.SelStart(), combo_.SelLength(), combo_.HasFocus());
    }

private:
    // Runs while mirror_ is being initialised. lineEdit() is null until the combo box is editable,
    // so the order of the two calls matters.
    static QLineEdit* Editable(QWidget* widget) {
        auto* combo = static_cast<QComboBox*>(widget);
        combo->setEditable(true);
        return combo->lineEdit();
    }
    forms::ComboBox& combo_;
    LineEditMirror mirror_;
};

class ListBoxView : public ControlView {
public:
    ListBoxView(forms::ListBox& list, QWidget* parent) : ControlView(list, new QListWidget(parent)), list_(list) {
        auto* widget = static_cast<QListWidget*>(this->widget());
        // Qt has already toggled the mark when itemClicked arrives, while the model still has the
        // old value. If item 2 was unselected and its mark is clicked, Checked differs from
        // Selected(2) and ClickItemCheck(2) runs; a click on its text leaves both equal and
        // ClickItem(2) runs.
        QObject::connect(widget, &QListWidget::itemClicked, [this, widget](QListWidgetItem* item) {
            if (syncing_) return;
            const int index = widget->row(item);
            const bool checkChanged = list_.Style() == forms::ListBoxStyle::Checkbox &&
                                      (item->checkState() == Qt::Checked) != list_.Selected(index);
            Guarded("a list item", [&] {
                if (checkChanged) {
                    list_.ClickItemCheck(index);
                } else {
                    list_.ClickItem(index);
                }
            });
            // Brings marks and current row back to the model's state, whatever the widget did by
            // itself.
            Sync();
        });
        ForwardInputOf(*widget, list);
    }

protected:
    void SyncKind() override {
        auto* widget = static_cast<QListWidget*>(this->widget());
        syncing_ = true;
        const QSignalBlocker blocker(widget);
        // The items are made again only when the list's texts changed (the list keeps its
        // scroll position otherwise); check marks follow the model either way.
        bool same = widget->count() == list_.ListCount();
        // The counts are compared first, so item(i) exists for each index tried here; the loop
        // stops at the first difference.
        for (int i = 0; same && i < list_.ListCount(); ++i) same = widget->item(i)->text().toStdString() == list_.List(i);
        if (!same) {
            widget->clear();
            // An item constructed with the list widget as parent appends itself and belongs to the
            // widget.
            for (int i = 0; i < list_.ListCount(); ++i) new QListWidgetItem(QString::fromStdString(list_.List(i)), widget);
        }
        const bool checks = list_.Style() == forms::ListBoxStyle::Checkbox;
        for (int i = 0; checks && i < list_.ListCount(); ++i) {
            QListWidgetItem* item = widget->item(i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(list_.Selected(i) ? Qt::Checked : Qt::Unchecked);
        }
        // Set after any refill, because clear drops the current row; -1 leaves no row current.
        widget->setCurrentRow(list_.ListIndex());
        syncing_ = false;
    }

private:
    forms::ListBox& list_;
    bool syncing_ = false;
};

// Two arrow buttons stacked, as the toolkit's spin button draws them.
class SpinButtonView : public ControlView {
public:
    SpinButtonView(forms::SpinButton& spin, QWidget* parent) : ControlView(spin, new QWidget(parent)), spin_(spin) {
        auto* layout = new QVBoxLayout(widget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (bool up : {true, false}) {
            auto* arrow = new QToolButton(widget());
            arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
            // While an arrow is held down, clicked is emitted again and again, and each one spins
            // the model a further step.
            arrow->setAutoRepeat(true);
            // A tool button normally keeps its preferred size; expanding both ways lets the two
            // share the full height.
            arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            // A click on an arrow leaves the keyboard focus where it was.
            arrow->setFocusPolicy(Qt::NoFocus);
            QObject::connect(arrow, &QToolButton::clicked, [this, up] {
                Guarded("a spin", [&] { up ? spin_.SpinUp() : spin_.SpinDown(); });
            });
            layout->addWidget(arrow);
        }
        ForwardInputOf(*widget(), spin);
    }

private:
    forms::SpinButton& spin_;
};

}  // namespace

// The cast is unchecked here and in the makers below: the caller must pass a control of the
// matching kind.
std::unique_ptr<ControlView> MakeLabelView(forms::Control& control, QWidget* parent) {
    return std::make_unique<LabelView>(static_cast<forms::Label&>(control), parent);
}
std::unique_ptr<ControlView> MakeTextBoxView(forms::Control& control, QWidget* parent) {
    return std::make_unique<TextBoxView>(static_cast<forms::TextBox&>(control), parent);
}
std::unique_ptr<ControlView> MakeComboBoxView(forms::Control& control, QWidget* parent) {
    return std::make_unique<ComboBoxView>(static_cast<forms::ComboBox&>(control), parent);
}
std::unique_ptr<ControlView> MakeListBoxView(forms::Control& control, QWidget* parent) {
    return std::make_unique<ListBoxView>(static_cast<forms::ListBox&>(control), parent);
}
std::unique_ptr<ControlView> MakeSpinButtonView(forms::Control& control, QWidget* parent) {
    return std::make_unique<SpinButtonView>(static_cast<forms::SpinButton&>(control), parent);
}

}  // namespace qtview
