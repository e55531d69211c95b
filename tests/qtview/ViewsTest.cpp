// The views under Qt's offscreen platform: they mirror model changes, and a person's typing,
// mouse selection, clicks and shortcuts reach the models as the models' own events.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "forms/Forms.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "qtview/FormView.h"
#include "forms/Frame.h"
#include "qtview/RtfBoxView.h"
#include <QScrollBar>
#include "rtfbox/RtfBox.h"

namespace qtview {
namespace {

// A small window: a label, a button, a check box, a text box, a toolbar, a drawing surface and
// a slot holding an RTF box wired as the editing window wires its boxes.
class SampleForm : public forms::Form {
public:
    // Places and sizes on this form are in twips, the unit Move takes; the tests divide them by
    // TwipsPerPixelX to compare them with Qt geometry. The views find their names here too, since
    // the tests look widgets up by the control names given to Add.
    SampleForm() : forms::Form("frmSample") {
        SetCaption("Sample");
        Move(1500, 1500, 6000, 4500);
        // With key preview on, the form's OnKeyDown sees a key before the focused control does.
        // The typing test depends on it to swallow Ctrl+B.
        SetKeyPreview(true);
        label = &Add<forms::Label>("lblInfo");
        label->Move(120, 120, 2400, 300);
        label->SetCaption("Slide 1");
        button = &Add<forms::CommandButton>("butOK");
        button->Move(3000, 120, 1200, 360);
        button->SetCaption("OK");
        check = &Add<forms::CheckBox>("chkSub");
        check->Move(120, 600, 1800, 300);
        check->SetCaption("Subscript");
        text = &Add<forms::TextBox>("txtOffset");
        text->Move(2100, 600, 1200, 300);
        // The keys "Bold" and "Italic" double as the names of the tool buttons' widgets, which is
        // how a test can find "Italic" and click it.
        toolbar = &Add<forms::Toolbar>("ToolsPP");
        toolbar->Move(0, 1000, 6000, 390);
        toolbar->AddButton("Bold", {}, forms::ButtonStyle::Default);
        toolbar->AddSeparator();
        toolbar->AddButton("Italic");
        palette = &Add<forms::PictureBox>("picPalette");
        palette->Move(120, 1500, 1500, 900);
        // The pixel scale makes OnMouseDown report pixels, so the click test can compare its point
        // without converting twips.
        palette->SetScaleMode(forms::ScaleMode::Pixels);
        palette->SetAutoRedraw(true);
        palette->DrawLine(0, 0, 10, 0, forms::Rgb(255, 0, 0));
        slot = &Add<forms::HostedControl>("TargetText");
        slot->Move(1800, 1500, 3900, 1500);
        slot->SetAcceptsTab(true);
        slot->SetContent(&box);
        // Focus goes round in a loop: the box asks the slot for it, the slot gets it through the
        // form, and OnGotFocus tells the box that it has arrived. The box learns of its focus from
        // these notices.
        box.focusRequest = [this] { slot->RequestFocus(); };
        slot->OnGotFocus = [this] { box.NotifyGotFocus(); };
        slot->OnLostFocus = [this] { box.NotifyLostFocus(); };
        slot->OnKeyDown = [this](int16_t& code, int16_t shift) {
            // A code of 0 means that a handler before this one consumed the key, for example the
            // form's key preview, so the box must not act on it.
            if (code != 0) box.KeyDown(code, shift);
        };
        slot->OnKeyPress = [this](int16_t& ascii) {
            // Codes below 32, such as Backspace (8) and Enter (13), are not typed as text here; é
            // (233) passes.
            if (ascii >= 32) box.KeyPress(static_cast<char32_t>(static_cast<uint16_t>(ascii)));
        };
    }
    forms::Label* label;
    forms::CommandButton* button;
    forms::CheckBox* check;
    forms::TextBox* text;
    forms::Toolbar* toolbar;
    forms::PictureBox* palette;
    forms::HostedControl* slot;
    rtfbox::RtfBox box;
};

class ViewsTest : public testing::Test {
protected:
    // FollowFormsWithWindows comes before Show, and the form's window is then looked up among the
    // application's top-level widgets. If none is found, the fatal assertion keeps the test body
    // from running with a null window.
    void SetUp() override {
        FollowFormsWithWindows();
        form = std::make_unique<SampleForm>();
        form->Show();
        window = FindWindow();
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
    }
    void TearDown() override {
        // A test may have unloaded the form itself, as the last fixture test does, so only a
        // loaded form is unloaded here.
        if (form->Loaded()) form->Unload();
        form.reset();
    }
    // The window is matched by the address of its form, because other top-level widgets may exist
    // at the same time. Returns null when no window shows this form.
    FormView* FindWindow() const {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* view = dynamic_cast<FormView*>(top); view && &view->form() == form.get()) return view;
        return nullptr;
    }
    template <class W>
    W* Widget(const char* name) const {
        // findChild searches the whole widget tree by object name and type, and gives null if
        // either does not match.
        return window->findChild<W*>(name);
    }
    std::unique_ptr<SampleForm> form;
    FormView* window = nullptr;
};

TEST_F(ViewsTest, WindowMirrorsTheFormsPlaceCaptionAndControls) {
    // At 15 twips per pixel, for example, the label's 120, 120, 2400, 300 become 8, 8, 160, 20
    // pixels.
    const int twipsPerPixel = platform::Current().screen().TwipsPerPixelX();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Sample");
    // QWidget::width leaves out the window frame, so it is compared with the form's inner
    // ScaleWidth and not with the 6000 twips given to Move.
    EXPECT_EQ(window->width(), form->ScaleWidth() / twipsPerPixel);
    auto* label = Widget<QLabel>("lblInfo");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), QRect(120 / twipsPerPixel, 120 / twipsPerPixel, 2400 / twipsPerPixel, 300 / twipsPerPixel));

    // No events are processed between these changes and the checks below, so the views have to
    // follow the model at once and not on a later paint.
    form->label->SetCaption("Slide 2 · Notes");
    form->button->SetEnabled(false);
    form->check->SetValue(forms::CheckValue::Checked);
    EXPECT_EQ(label->text(), "Slide 2 · Notes");
    EXPECT_FALSE(Widget<QPushButton>("butOK")->isEnabled());
    EXPECT_TRUE(Widget<QCheckBox>("chkSub")->isChecked());

    form->Hide();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ViewsTest, ClicksReachTheModel) {
    int clicks = 0;
    std::string toolbarKey;
    form->button->OnClick = [&] { ++clicks; };
    form->toolbar->OnButtonClick = [&](forms::ToolbarButton& button) { toolbarKey = button.Key(); };
    std::vector<std::pair<double, double>> presses;
    form->palette->OnMouseDown = [&](forms::MouseButton, int16_t, double x, double y) { presses.push_back({x, y}); };

    QTest::mouseClick(Widget<QPushButton>("butOK"), Qt::LeftButton);
    QTest::mouseClick(Widget<QCheckBox>("chkSub"), Qt::LeftButton);
    QTest::mouseClick(Widget<QToolButton>("Italic"), Qt::LeftButton);
    QTest::mouseClick(Widget<QWidget>("picPalette"), Qt::LeftButton, {}, QPoint(12, 7));

    EXPECT_EQ(clicks, 1);
    // The check box has no handler here: the click on the view has to change the model's value by
    // itself.
    EXPECT_EQ(form->check->Value(), forms::CheckValue::Checked);
    EXPECT_EQ(toolbarKey, "Italic");
    ASSERT_EQ(presses.size(), 1u);
    // Pixels inside the sunken border, in the box's own pixel scale.
    EXPECT_DOUBLE_EQ(presses[0].first, 12 - forms::PictureBox::kBorderPixels);
    EXPECT_DOUBLE_EQ(presses[0].second, 7 - forms::PictureBox::kBorderPixels);
}

TEST_F(ViewsTest, TypingGoesThroughTheModelsKeyEvents) {
    std::vector<int16_t> previewed;
    // The code arrives by reference. Setting it to 0 for Ctrl+B stops the key on its way to the
    // slot's OnKeyDown, while the vector keeps the code as it first came.
    form->OnKeyDown = [&](int16_t& code, int16_t shift) {
        previewed.push_back(code);
        if (code == 'B' && shift == forms::modifier::Ctrl) code = 0;  // a shortcut the form consumes
    };
    // Focus is set on the model; the key events then go straight to the matching widget.
    form->text->SetFocus();
    auto* edit = Widget<QLineEdit>("txtOffset");
    QTest::keyClicks(edit, "33");
    EXPECT_EQ(form->text->Text(), "33");
    EXPECT_EQ(edit->text(), "33");

    form->slot->SetFocus();
    auto* boxView = Widget<RtfBoxView>("TargetText");
    ASSERT_NE(boxView, nullptr);
    QTest::keyClicks(boxView, "H");
    // A character the keyboard layout types with no key code of its own.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("é"));
    // sendEvent delivers the event at once and does not take ownership, so an event on the stack
    // is enough.
    QApplication::sendEvent(boxView, &accented);
    QTest::keyClicks(boxView, "!");
    QTest::keyClick(boxView, Qt::Key_B, Qt::ControlModifier);
    // "Hé!" shows two things: the accented letter got through without a key code, and Ctrl+B added
    // no letter.
    EXPECT_EQ(form->box.Editor().document().Text(), "Hé!");
    EXPECT_NE(std::find(previewed.begin(), previewed.end(), 'B'), previewed.end());
}

TEST_F(ViewsTest, MouseSelectionInTheBoxBecomesTheBoxSelection) {
    // The blank after \ansi only ends the control word, so the text is the 11 characters of "Hello
    // world".
    form->box.Editor().SetRTF("{\\rtf1\\ansi Hello world}");
    form->slot->SetFocus();
    auto* boxView = Widget<RtfBoxView>("TargetText");
    ASSERT_NE(boxView, nullptr);
    QApplication::processEvents();
    // From the start of the first line to past its end.
    const int lineMiddle = 8;
    QTest::mousePress(boxView, Qt::LeftButton, {}, QPoint(1, lineMiddle));
    // The drag ends far to the right of the short text; the position must stop at the text's end,
    // which is 11.
    QTest::mouseMove(boxView, QPoint(boxView->width() - 2, lineMiddle));
    QTest::mouseRelease(boxView, Qt::LeftButton, {}, QPoint(boxView->width() - 2, lineMiddle));
    const auto& model = form->box.Editor().model();
    EXPECT_EQ(model.Start(), 0u);
    EXPECT_EQ(model.End(), 11u);
}

// A double-click selects the word and the blank after it (typing over "300" then gives the new
// number, not "303400"); a third click selects the paragraph.
TEST_F(ViewsTest, DoubleClickSelectsAWordAndTripleClickAParagraph) {
    // Positions in this text: "300" takes 14 to 16, its blank 17, "units" 18 to 22, the paragraph
    // end 23, and "Second" starts at 24. Ranges end one past their last character.
    form->box.Editor().SetRTF("{\\rtf1\\ansi Sales grew by 300 units\\par Second}");
    form->slot->SetFocus();
    auto* boxView = Widget<RtfBoxView>("TargetText");
    ASSERT_NE(boxView, nullptr);
    QApplication::processEvents();
    const auto& model = form->box.Editor().model();
    // A point in "300": the position of its middle digit.
    QPoint inNumber;
    // The point is searched for pixel by pixel, so the test does not depend on the widths of the
    // font in use. Starting at x = 1 keeps a found point from being the null point (0, 0) that
    // marks "not found yet".
    for (int x = 1; x < boxView->width() && inNumber.isNull(); ++x)
        if (boxView->PositionAt(QPoint(x, 8)) == 15) inNumber = QPoint(x, 8);
    ASSERT_FALSE(inNumber.isNull());
    QTest::mouseClick(boxView, Qt::LeftButton, {}, inNumber);
    QTest::mouseDClick(boxView, Qt::LeftButton, {}, inNumber);
    EXPECT_EQ(model.Start(), 14u);
    EXPECT_EQ(model.End(), 18u) << "the word and its blank";
    // This click follows the double-click at the same point, so the view has to count it as the
    // third one.
    QTest::mouseClick(boxView, Qt::LeftButton, {}, inNumber);
    EXPECT_EQ(model.Start(), 0u);
    EXPECT_EQ(model.End(), 24u) << "the paragraph with its end mark";

    QTest::mouseDClick(boxView, Qt::LeftButton, {}, inNumber);
    // The range 14 to 17 leaves out the blank at 17, so the typed "400" must keep the space before
    // "units".
    form->box.Editor().model().Select(14, 17);  // the number alone, as a translator drags it
    QTest::keyClicks(boxView, "400");
    EXPECT_EQ(form->box.Editor().document().Text(), "Sales grew by 400 units\rSecond");
}

// Text taller than the box shows a scroll bar; the caret moved to the end scrolls into view.
TEST_F(ViewsTest, TallTextGetsAScrollBarAndTheCaretStaysInView) {
    auto* boxView = Widget<RtfBoxView>("TargetText");
    ASSERT_NE(boxView, nullptr);
    // \fs counts half points, so 88 gives 44 points. The box is 1500 twips high, which is 75
    // points, so two such lines (88 points or more) cannot fit.
    form->box.Editor().SetRTF("{\\rtf1\\ansi\\fs88 A title in forty-four points that wraps\\par and goes on}");
    form->slot->SetFocus();
    // repaint paints at once, where update would only queue it, so the scroll bar can be checked
    // on the next lines.
    boxView->repaint();
    QScrollBar& bar = boxView->verticalScrollBar();
    ASSERT_TRUE(bar.isVisible());
    EXPECT_GT(bar.maximum(), 0);
    EXPECT_EQ(bar.value(), 0);
    QTest::keyClick(boxView, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar.value(), bar.maximum()) << "the last line is in view";
    QTest::keyClick(boxView, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar.value(), 0);

    // The bar has to go away again when shorter text replaces the tall one.
    form->box.Editor().SetRTF("{\\rtf1\\ansi short}");
    boxView->repaint();
    EXPECT_FALSE(bar.isVisible());
}

// A fixed dialog laid out for a smaller title bar than the desktop's still shows its buttons,
// and a graphical button shows its drawn picture.
TEST(FixedDialogView, IsTallEnoughForItsButtonsAndShowsPictures) {
    FollowFormsWithWindows();
    forms::Form dialog("frmDialog");
    dialog.SetBorderStyle(forms::BorderStyle::FixedDialog);
    dialog.Move(0, 0, 4080, 1600);
    auto& frame = dialog.Add<forms::Frame>("frame1");
    // The frame ends at 1000 + 735 = 1735 twips, already past the dialog's height of 1600.
    // Controls inside it are placed from its own corner, so the button's bottom is 1000 + 240 +
    // 375.
    frame.Move(0, 1000, 4080, 735);
    auto& ok = dialog.Add<forms::CommandButton>(frame, "butOK");
    ok.Move(480, 240, 1215, 375);  // its bottom, 1615 twips, lies below the inner height
    // The control is added with index 0, yet its widget is found below by the plain name
    // "butMove".
    auto& up = dialog.Add<forms::CommandButton>("butMove", 0);
    up.SetStyle(forms::ButtonLook::Graphical);
    up.SetPicture(":/icons/sequence/up");
    up.Move(3480, 120, 375, 375);
    dialog.Show();
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* view = dynamic_cast<FormView*>(top); view && &view->form() == &dialog) window = view;
    ASSERT_NE(window, nullptr);
    auto* okView = window->findChild<QPushButton*>("butOK");
    ASSERT_NE(okView, nullptr);
    // The button sits inside the frame, so its bottom edge is mapped to the window's coordinates
    // before it is compared with the window's height.
    EXPECT_LE(okView->mapTo(window, QPoint(0, okView->height())).y(), window->height());
    auto* upView = window->findChild<QPushButton*>("butMove");
    ASSERT_NE(upView, nullptr);
    EXPECT_FALSE(upView->icon().isNull());
    // The dialog is a local object and its window refers to it, so the window is taken away before
    // the dialog goes out of scope.
    dialog.Unload();
}

TEST_F(ViewsTest, UnloadingTheFormTakesItsWindowAway) {
    form->Unload();
    // The lookup is made afresh because the stored window pointer may no longer be valid after
    // Unload.
    EXPECT_EQ(FindWindow(), nullptr);
}

}  // namespace
}  // namespace qtview

int main(int argc, char** argv) {
    // Qt chooses its platform plugin while QApplication is constructed, so the variable has to be
    // set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Install(std::make_unique<platform::QtPlatform>());
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The platform is removed while the QApplication still exists; that is why the test result is
    // kept in a variable instead of being returned directly.
    platform::Install(nullptr);
    return result;
}
