// The editing interface object's members as the add-in calls them, late bound by name.
#include <gtest/gtest.h>

#include "automation/Error.h"
#include "component/ComponentState.h"
#include "component/modSettings.h"
#include "component/modTrace.h"
#include "rtfbox/RtfBox.h"
#include "support/EditingRun.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

using automation::Variant;
using testsupport::PlainRtf;

namespace {

// Calls the editing object's members by name and checks their effect on the window, the memory,
// the clipboard and the process-wide component state. The fixture creates an object for each test,
// while the window, the bridges and ErrorValue are shared between objects, so a second object also
// affects the first. An object lives as long as the fixture or the add-in refers to it, and its
// teardown resets the shared error value.
class InterfaceObject : public testsupport::EditingRunTest {
protected:
    InterfaceObject() : editor(CreateEditingObject()) {}
    // Drops the add-in's reference too, or the object would outlive the test body. The base
    // fixture is destroyed after this body, so addIn() is still usable here.
    ~InterfaceObject() override {
        editor.Reset();
        addIn().editingObject.Reset();
    }
    // Returns the number of an automation error, or 0 when the call succeeds. Exceptions of other
    // types pass through and fail the test.
    int ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const automation::Error& e) {
            return e.number();
        }
        return 0;
    }
    window::frmVADirazo& form() { return window::EditingWindow(); }
    automation::Ref<automation::Object> editor;
};

TEST_F(InterfaceObject, AnEmptyTargetReadsEmptyAndWritesNoTraceRecord) {
    component::WriteSetting("VADirazo", "Log", "Log", "True");
    // The fixture's object was created before the log setting was written, so it is released
    // completely and a new one is created under the setting.
    editor.Reset();
    addIn().editingObject.Reset();
    editor = CreateEditingObject();
    EXPECT_EQ(Get(*editor, "TargetRTF").ToString(), "");
    Put(*editor, "TargetRTF", Variant(PlainRtf("x")));
    EXPECT_NE(Get(*editor, "TargetRTF").ToString(), "");
    // The source has not been filled either, yet reading it leaves a record, unlike reading the
    // empty target.
    Get(*editor, "SourceRTF");
    const std::string log = testsupport::ReadFile(component::TraceFilePath());
    // Both searches meet at the same position when there is one record; a second one would move
    // the rfind result further on.
    EXPECT_EQ(log.find("Get TargetRTF : "), log.rfind("Get TargetRTF : "));  // exactly one, from the filled target
    EXPECT_NE(log.find("\r\nGet SourceRTF : \r\n"), std::string::npos);
}

TEST_F(InterfaceObject, AnEmptiedTargetTypesInTheFormatOfTheSourcesFirstCharacter) {
    // The size is passed in half points, as RTF counts it: 36 here is the 18.0 checked below.
    Put(*editor, "SourceRTF", Variant(PlainRtf("Bold source", 36, true)));
    Put(*editor, "TargetRTF", Variant(PlainRtf("old target")));
    Put(*editor, "TargetRTF", Variant(std::string()));
    EXPECT_EQ(Get(*editor, "TargetText").ToString(), "");
    rtfbox::Editor& target = form().TargetText().Editor();
    // The emptied box still counts one character, the end mark, which can carry the format that
    // the next typing takes.
    EXPECT_EQ(target.Characters().Count(), 1);
    target.Selection().TypeText("neu");
    rtfbox::Format typed = target.Characters().Item(1).Format();
    EXPECT_EQ(typed.Font().Name(), "Arial");
    EXPECT_EQ(typed.Size(), 18.0f);
    EXPECT_TRUE(typed.Bold());
}

TEST_F(InterfaceObject, TargetTextLeavesOutLineEndsAndSourceTextKeepsThem) {
    // The same document goes into both boxes, so the difference below comes from the members: the
    // line break reads as \v from the source and disappears from the target.
    const std::string twoLines = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a\\line b}";
    Put(*editor, "SourceRTF", Variant(twoLines));
    Put(*editor, "TargetRTF", Variant(twoLines));
    EXPECT_EQ(Get(*editor, "TargetText").ToString(), "ab");
    EXPECT_EQ(Get(*editor, "SourceText").ToString(), "a\vb\r");  // the end mark reads as a paragraph end
}

TEST_F(InterfaceObject, SetColourCountsFromTheLastCallAndRefusesIndexesAboveFifteen) {
    Call(*editor, "SetColour", {Variant(uint8_t{15}), Variant(int32_t{0xFF})});
    EXPECT_EQ(component::State().colourCount, 16);
    // The count is the latest index plus one and moves down as well as up: 10 gives 11, then 3
    // gives 4. Entries beyond the count keep their values, as entry 10 shows.
    Call(*editor, "SetColour", {Variant(uint8_t{10}), Variant(int32_t{1})});
    Call(*editor, "SetColour", {Variant(uint8_t{3}), Variant(int32_t{0x00FF00})});
    EXPECT_EQ(component::State().colourCount, 4);
    EXPECT_EQ(component::State().colourTable[3], 0x00FF00u);
    EXPECT_EQ(component::State().colourTable[10], 1u);
    // 16 fits a byte but lies past the last index, so the table refuses it and the count stays 4.
    // 256 does not fit a byte and already fails in the conversion, hence the different error
    // below.
    EXPECT_EQ(ErrorOf([&] { Call(*editor, "SetColour", {Variant(uint8_t{16}), Variant(int32_t{5})}); }),
              automation::error::SubscriptOutOfRange);
    EXPECT_EQ(component::State().colourCount, 4);
    EXPECT_EQ(ErrorOf([&] { Call(*editor, "SetColour", {Variant(int32_t{256}), Variant(int32_t{5})}); }),
              automation::error::Overflow);
}

TEST_F(InterfaceObject, LockFormattingDisablesAndEnablesTheFormattingControls) {
    Put(*editor, "LockFormatting", Variant(true));
    EXPECT_FALSE(form().cmboFont().Enabled());
    EXPECT_FALSE(form().cmboSize().Enabled());
    for (const char* key : {"Bold", "Italic", "Underline", "Emboss", "Shadow", "Colour", "SubSuper"}) {
        EXPECT_FALSE(form().ToolsPP().Button(key).Enabled()) << key;
    }
    // Zoom and the Painter button lie outside the lock and must stay usable while it is on.
    EXPECT_TRUE(form().cmboZoom().Enabled());
    EXPECT_TRUE(form().ToolsPP().Button("Painter").Enabled());
    Put(*editor, "LockFormatting", Variant(false));
    EXPECT_TRUE(form().cmboFont().Enabled());
    for (const char* key : {"Bold", "Italic", "Underline", "Emboss", "Shadow", "Colour", "SubSuper"}) {
        EXPECT_TRUE(form().ToolsPP().Button(key).Enabled()) << key;
    }
}

TEST_F(InterfaceObject, ASecondObjectReplacesTheBridgesForBoth) {
    auto second = CreateEditingObject();
    // The memory application sees the first bridge let go and the second attach.
    EXPECT_FALSE(corvane().Detached());
    // A first bridge that stayed attached would show here as 2.
    EXPECT_EQ(corvane().ClientCount(), 1);
    StoreUnit("Shared.", "Geteilt.");
    Put(*editor, "SourceRTF", Variant(PlainRtf("Shared.")));  // the first object works with the new bridges
    Call(*editor, "GetTranslation");
    // Reading through the second object what the first one fetched shows that both work on the
    // same target box.
    EXPECT_EQ(Get(*second, "TargetText").ToString(), "Geteilt.");
}

TEST_F(InterfaceObject, FontsSlideInformationClipboardAndTheAutomaticColour) {
    EXPECT_TRUE(Call(*editor, "IsFontAvailable", {Variant("Courier New")}).ToBool());
    // The name is compared with its case, so the font found above is not found in lower case.
    EXPECT_FALSE(Call(*editor, "IsFontAvailable", {Variant("courier new")}).ToBool());
    EXPECT_FALSE(Call(*editor, "IsFontAvailable", {Variant("Fixedsys")}).ToBool());  // a raster font

    Put(*editor, "SlideInfoText", Variant("Slide : 3 of 12"));
    EXPECT_TRUE(form().lblSlideInfo().Visible());
    EXPECT_EQ(form().lblSlideInfo().Caption(), "Slide : 3 of 12");

    // Plain text is placed first to tell replacing from adding: after PutOnClipboard the rich text
    // is there and the old text is gone.
    headless().SetData(platform::ClipboardFormat::Text, "old");
    Call(*editor, "PutOnClipboard", {Variant("{\\rtf1 x}")});
    EXPECT_EQ(headless().GetData(platform::ClipboardFormat::RichText), "{\\rtf1 x}");
    EXPECT_FALSE(headless().GetData(platform::ClipboardFormat::Text));

    Put(*editor, "AutoColour", Variant(int32_t{0x123456}));
    EXPECT_EQ(form().butBackCol(0).BackColor(), 0x123456u);
    EXPECT_NE(form().TargetText().BackColour(), 0x123456u);  // the boxes take it at the next application
    // Filling the target is what carries the stored colour to the boxes, the source box included.
    Put(*editor, "TargetRTF", Variant(PlainRtf("x")));
    EXPECT_EQ(form().TargetText().BackColour(), 0x123456u);
    EXPECT_EQ(form().SourceText().BackColour(), 0x123456u);
}

TEST_F(InterfaceObject, InsertSourceRtfAddsAtTheEndAndSearchesAgain) {
    StoreUnit("First part. Second part.", "Erster Teil. Zweiter Teil.");
    Put(*editor, "SourceRTF", Variant(PlainRtf("First part.")));
    EXPECT_EQ(form().Navigate(window::kCurrentMatch).Caption() == "100%", false);
    // The leading space belongs to the inserted text. The two texts are joined as they are, which
    // gives the wording of the stored unit.
    Call(*editor, "InsertSourceRTF", {Variant(PlainRtf(" Second part.")), Variant(true)});
    EXPECT_EQ(Get(*editor, "SourceText").ToString(), "First part. Second part.\r");
    EXPECT_EQ(form().Navigate(window::kCurrentMatch).Caption(), "100%");
}

TEST_F(InterfaceObject, ErrorValueIsReadAndWrittenAndResetOnlyAtTeardown) {
    Put(*editor, "ErrorValue", Variant(int32_t{component::PLR_EndOfSequence}));
    EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), 9);
    auto another = CreateEditingObject();  // creation does not reset it
    EXPECT_EQ(Get(*another, "ErrorValue").ToInt32(), 9);
    another.Reset();
    // The add-in's slot still holds the second object after its local reference is gone.
    // Overwriting the slot releases that last reference, and the teardown resets the error value
    // although the first object lives on.
    addIn().editingObject = editor;
    EXPECT_EQ(component::State().currentError, component::PLR_Err_OK);
}

}  // namespace
