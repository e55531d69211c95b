// The tagged text form in both directions, through the editing object's four members.
#include <gtest/gtest.h>

#include "automation/Error.h"
#include "rtfbox/RtfBox.h"
#include "support/EditingRun.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

using automation::Variant;
using testsupport::PlainRtf;

namespace {

class TaggedText : public testsupport::EditingRunTest {
protected:
    TaggedText() : editor(CreateEditingObject()) {}
    ~TaggedText() override {
        editor.Reset();
        addIn().editingObject.Reset();
    }
    int ErrorOfPut(const char* member, const std::string& tagged) {
        try {
            Put(*editor, member, Variant(tagged));
        } catch (const automation::Error& e) {
            return e.number();
        }
        return 0;
    }
    rtfbox::Editor& box(bool target) {
        return target ? window::EditingWindow().TargetText().Editor() : window::EditingWindow().SourceText().Editor();
    }
    automation::Ref<automation::Object> editor;
};

TEST_F(TaggedText, ReadsBackWhatWasPut) {
    const struct {
        const char* put;
        const char* read;
    } cases[] = {
        {"Arial#18#10#0,0#Hi", "Arial#18#10#0,0#Hi"},
        {"Arial#18#10#0,0,#Hi", "Arial#18#10#0,0#Hi"},  // a final comma adds no value
        {"Courier New#9#01#0,2,238#a#b", "Courier New#9#01#0,2,238#a#b"},  // the text may hold "#"
        {"Arial#12#00#0,204#\xC3\xA9\xD0\x96", "Arial#12#00#0,204#\xC3\xA9\xD0\x96"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.put);
        Put(*editor, "TargetWAText", Variant(c.put));
        EXPECT_EQ(Get(*editor, "TargetWAText").ToString(), c.read);
    }
}

TEST_F(TaggedText, EmptyBoxesAndTheEmptyString) {
    EXPECT_EQ(Get(*editor, "TargetWAText").ToString(), "");
    EXPECT_EQ(Get(*editor, "SourceWAText").ToString(), "Arial#12#00##");
    StoreUnit("Hello", "Hallo");
    Put(*editor, "SourceWAText", Variant("Arial#12#00#0,0,0,0,0#Hello"));
    EXPECT_EQ(window::EditingWindow().Navigate(window::kCurrentMatch).Caption(), "100%");  // the source searched
    Put(*editor, "SourceWAText", Variant(""));
    EXPECT_EQ(Get(*editor, "SourceText").ToString(), "\r");
    EXPECT_EQ(window::EditingWindow().Navigate(window::kCurrentMatch).Caption(), "");  // and searched again
}

TEST_F(TaggedText, TheSizeUsesTheUsersDecimalSeparatorWhenWritten) {
    Put(*editor, "TargetWAText", Variant("Arial#10.5#00#0#x"));
    EXPECT_EQ(Get(*editor, "TargetWAText").ToString(), "Arial#10.5#00#0#x");
    headless().SetDecimalSeparator(",");
    const std::string written = Get(*editor, "TargetWAText").ToString();
    EXPECT_EQ(written, "Arial#10,5#00#0#x");
    Put(*editor, "TargetWAText", Variant(written));
    EXPECT_EQ(box(true).SelFormat().Size(), 10.0f);  // read back, the number ends at the comma
}

TEST_F(TaggedText, ReadingLeavesTheSelectionAsItWas) {
    Put(*editor, "TargetWAText", Variant("Arial#18#10#0,0,0,0#abcd"));
    rtfbox::Selection selection = box(true).Selection();
    selection.SetStart(1);
    selection.SetEnd(3);
    Get(*editor, "TargetWAText");
    EXPECT_EQ(selection.Start(), 1);
    EXPECT_EQ(selection.End(), 3);
}

TEST_F(TaggedText, FailuresStopPartWayWithTheStandardErrors) {
    // Fewer values than characters: the characters before the first without a value stay.
    EXPECT_EQ(ErrorOfPut("TargetWAText", "Arial#18#10#0#Hi"), automation::error::SubscriptOutOfRange);
    EXPECT_EQ(Get(*editor, "TargetText").ToString(), "H");
    // A flag that is no digit: name and size are applied first.
    EXPECT_EQ(ErrorOfPut("TargetWAText", "Times#20#x1#0#Z"), automation::error::TypeMismatch);
    EXPECT_EQ(box(true).SelFormat().Font().Name(), "Times");
    EXPECT_EQ(box(true).SelFormat().Size(), 20.0f);
    // Fewer than four "#": the whole input is the text, which has no values.
    EXPECT_EQ(ErrorOfPut("TargetWAText", "Arial#18#10"), automation::error::SubscriptOutOfRange);
    // A failed source put does not search.
    StoreUnit("Hi", "Hallo");
    EXPECT_EQ(ErrorOfPut("SourceWAText", "Arial#12#00#0#Hi"), automation::error::SubscriptOutOfRange);
    EXPECT_EQ(window::EditingWindow().Navigate(window::kCurrentMatch).Caption(), "100%");
}

}  // namespace
