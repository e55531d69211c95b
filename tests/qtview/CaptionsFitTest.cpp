// Every caption, button and status field shows its whole text in each of the four interface
// languages at the desktop's font: the editing window with its status field and its
// Superscript/Subscript box, the memory window and the keys dialog,
// as a person sees them, with no text wider than the widget that shows it.
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "QtEditingRun.h"
#include "component/modSettings.h"
#include "qtview/FormView.h"
#include "qtview/KeyBindingsDialog.h"
#include "qtview/memory/MemoryWindow.h"

namespace {

using qtviewtest::QtEditingRun;

// The text a person reads: the mnemonic's ampersand is not drawn.
QString Shown(QString text) {
    // Doubled ampersands stand for a drawn one, so they are parked as \x01 before the single ones
    // go: "Save && &Close" becomes "Save & Close". Removing single ones first would lose both
    // kinds.
    text.replace("&&", "\x01");
    text.remove('&');
    text.replace("\x01", "&");
    return text;
}

// The widgets under `top` whose one-line text is wider than the room they give it.
QStringList Clipped(const QWidget& top) {
    // Gives one description per clipped text, so the tests compare the joined list with "" and a
    // failure prints the widget, its text and both widths. Hidden widgets are skipped, which means
    // the window must be shown first or the check passes without measuring anything.
    QStringList clipped;
    auto note = [&](const QWidget& widget, const QString& text, int needed, int room) {
        if (needed > room)
            clipped << QString("%1 \"%2\": %3 px in %4").arg(widget.objectName(), text).arg(needed).arg(room);
    };
    for (const QLabel* label : top.findChildren<QLabel*>()) {
        // Wrapped labels may break a wide text over lines, and for rich text the markup itself
        // would be measured, so neither is compared.
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText ||
            Qt::mightBeRichText(label->text()))
            continue;
        const QString text = Shown(label->text());
        int widest = 0;
        // Lines are drawn below each other, so the widest one decides, not their sum.
        for (const QString& line : text.split('\n')) widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        note(*label, text, widest, label->contentsRect().width() - 2 * label->margin() - label->indent());
    }
    for (const QAbstractButton* button : top.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        const auto* tool = qobject_cast<const QToolButton*>(button);
        // An icon-only tool button keeps its text but does not draw it.
        if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) continue;
        const QStyle& style = *button->style();
        const QString text = Shown(button->text());
        int needed = button->fontMetrics().horizontalAdvance(text);
        // The icon stands beside the text; 4 px are allowed for the gap between them.
        if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
        // Check boxes and radio buttons draw an indicator and a gap before the text, and both are
        // measured with the check box metrics. Other buttons need the style's margin instead.
        if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
            needed += style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                      style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        else
            needed += style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        // Compared with the full width, since the extras around the text are already part of
        // `needed`.
        note(*button, text, needed, button->width());
    }
    // Each tab is measured against its own rectangle, not the whole bar, with no padding added.
    for (const QTabBar* bar : top.findChildren<QTabBar*>()) {
        if (!bar->isVisible()) continue;
        for (int i = 0; i < bar->count(); ++i)
            note(*bar, Shown(bar->tabText(i)), bar->fontMetrics().horizontalAdvance(Shown(bar->tabText(i))),
                 bar->tabRect(i).width());
    }
    return clipped;
}

// The same language in two forms: `code` is written to the settings for the editing window,
// `number` is passed to the constructors of the memory window and the keys dialog. The two must
// agree, as in "4" and 4.
struct InterfaceLanguage {
    const char* code;  // the stored interface language
    int number;
    const char* name;
    std::vector<std::string> places;  // the longest texts the add-in shows in the status field
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; failures then show "de" rather than raw bytes.
void PrintTo(const InterfaceLanguage& l, std::ostream* out) { *out << l.name; }

class CaptionsFit : public QtEditingRun, public testing::WithParamInterface<InterfaceLanguage> {};

TEST_P(CaptionsFit, InTheEditingWindow) {
    // Stored before Begin, so that the language is in place when the run starts.
    component::WriteSetting("VADirazo", "Options", "Lang", GetParam().code);
    Begin("Good morning.");
    ShowWhile([&] {
        // ASSERT_NE leaves only this lambda, not the test.
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Clipped(*Window()).join("; ").toStdString(), "");
        for (const std::string& place : GetParam().places) {
            form().ShowSlideInfo(place);
            // Lets pending layout and text updates happen before the widths are read.
            QApplication::processEvents();
            EXPECT_EQ(Clipped(*Window()).join("; ").toStdString(), "");
        }
        // The Superscript/Subscript box, looked at while it is shown and then cancelled.
        bool looked = false;
        // Queued before the click that opens the box: `looked` is checked as soon as ClickTool
        // returns, so this has to run from the event loop while the click is still being handled.
        QTimer::singleShot(0, Window(), [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* view = dynamic_cast<qtview::FormView*>(top);
                // Other top-level windows, the editing window among them, may be open too, so the
                // box is picked by its form's name.
                if (!view || !view->isVisible() || view->form().Name() != "frmSubSuperBox") continue;
                looked = true;
                EXPECT_EQ(Clipped(*view).join("; ").toStdString(), "");
                auto* cancel = view->findChild<QPushButton*>("butCancel");
                ASSERT_NE(cancel, nullptr);
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        ClickTool("ToolsPP", "SubSuper");
        // Without this the test would pass even if the box had never appeared and nothing in it
        // was measured.
        EXPECT_TRUE(looked);
        ClickTool("ToolsCorvane", "Close");
    });
}

TEST_P(CaptionsFit, InTheMemoryWindow) {
    // The stored sentence and the one opened next differ only in their numbers, 15% and 2024
    // against 8% and 2025, so they are close but not identical.
    StoreUnit("Sales grew by 15% in 2024.", "Der Umsatz wuchs 2024 um 15 %.");
    Begin("Sales grew by 8% in 2025.");
    qtview::MemoryWindow window(corvane(), GetParam().number);
    window.show();
    ShowWhile([&] {
        QApplication::processEvents();
        for (int tab = 0; tab < window.tabs().count(); ++tab) {
            // Widgets on a tab that is not current are invisible and Clipped passes over them, so
            // every tab is brought to the front and laid out in turn.
            window.tabs().setCurrentIndex(tab);
            QApplication::processEvents();
            SCOPED_TRACE(window.tabs().tabText(tab).toStdString());
            EXPECT_EQ(Clipped(window).join("; ").toStdString(), "");
        }
        ClickTool("ToolsCorvane", "Close");
    });
}

TEST_P(CaptionsFit, InTheKeysDialog) {
    qtview::KeyBindingCallbacks callbacks{[](int, int16_t, int16_t) { return QString(); },
                                          [] { return std::vector<qtview::KeyBindingRow>{{"Get Translation", "Alt+Home", "Alt+G"}}; },
                                          [] {}};
    qtview::KeyBindingsDialog dialog(callbacks, GetParam().number);
    // Shown without a modal loop, so the test goes on and measures at once.
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(Clipped(dialog).join("; ").toStdString(), "");
    QStringList buttons;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) buttons << Shown(button->text());
    // Both sides are truth values: English (0) must have a button reading "Close", while for 1, 2
    // and 4 finding one means that the caption stayed untranslated.
    EXPECT_EQ(buttons.contains("Close"), GetParam().number == 0) << "the close button in the interface language";
}

// The last argument names each case after its language, as in InTheKeysDialog/de. GoogleTest
// requires these names to be unique and without spaces or punctuation, so a new language needs a
// short plain `name`.
INSTANTIATE_TEST_SUITE_P(Languages, CaptionsFit,
                         testing::Values(InterfaceLanguage{"0", 0, "en", {"Slide 888 \u00b7 Notes", "Handout Master"}},
                                         InterfaceLanguage{"1", 1, "fr", {"Diapositive 888 \u00b7 Commentaires",
                                                                          "Masque des pages de commentaires"}},
                                         InterfaceLanguage{"2", 2, "de", {"Folie 888 \u00b7 Notizen", "Handzettelmaster"}},
                                         InterfaceLanguage{"4", 4, "es", {"Diapositiva 888 \u00b7 Notas",
                                                                          "Patrón de diapositivas"}}),
                         [](const testing::TestParamInfo<InterfaceLanguage>& info) { return std::string(info.param.name); });

}  // namespace
