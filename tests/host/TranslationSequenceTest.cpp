// The translation sequence: the dialog's list, its rules and what it stores, and the sequence
// made from section positions.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "component/ComponentFixture.h"
#include "component/modSettings.h"
#include "host/TranslationSequence.h"
#include "host/frmTranslationSequence.h"

namespace {

using Row = std::pair<std::string, bool>;  // caption, checked

// Works on the sequence in three forms: stored settings, the rows of the dialog's list, and an
// array of positions. Sections are known by the numbers 0 to 6, in the order Slides, Notes, Slide
// Master, Title Master, Notes Master, HandOut Master, Slides/Notes. Loading the dialog turns the
// settings into rows, checked ones first; clicks change checks and order; OK writes the checked
// rows back. Tests therefore store settings before the load, and read rows or settings after the
// clicks.
class TranslationSequenceTest : public ComponentTest {
protected:
    static void Store(const std::string& key, const std::string& value) {
        component::WriteSetting("VADirazo", "Options", key, value);
    }
    // The "?" is what a key that was never written reads as, so a test can tell "nothing stored"
    // from any stored number.
    static std::string Stored(const std::string& key) { return component::ReadSetting("VADirazo", "Options", key, "?"); }
    // Stores the sequence as "TS ItemCount" and "TS Item n" keys.
    static void StoreSequence(const std::vector<int>& sections) {
        for (std::size_t n = 0; n < sections.size(); ++n) Store("TS Item " + std::to_string(n), std::to_string(sections[n]));
        // The value is the index of the last item, not the number of items: {6, 2, 4} stores 2.
        // The size is made an int before the subtraction so that an empty sequence gives -1
        // instead of wrapping round to a huge unsigned number.
        Store("TS ItemCount", std::to_string(static_cast<int>(sections.size()) - 1));
    }
    // Returns a copy of the list as it is now, top to bottom; call it again after every click or
    // move.
    static std::vector<Row> Rows(host::frmTranslationSequence& dialog) {
        std::vector<Row> rows;
        forms::ListBox& list = dialog.lstSorter();
        for (int i = 0; i < list.ListCount(); ++i) rows.emplace_back(list.List(i), list.Selected(i));
        return rows;
    }
    // The stored sequence as the dialog's WriteToRegistry leaves it.
    static std::vector<std::string> StoredSequence() {
        std::vector<std::string> items;
        // Throws if no sequence was stored, since "?" is not a number. A stored -1 runs the loop
        // zero times and gives an empty list.
        const int last = std::stoi(Stored("TS ItemCount"));
        for (int n = 0; n <= last; ++n) items.push_back(Stored("TS Item " + std::to_string(n)));
        return items;
    }
    // Returns -1 for an unknown caption. Callers use the result directly as an index, so they must
    // pass a caption that is in the list in the dialog's current language.
    static int Position(host::frmTranslationSequence& dialog, const std::string& caption) {
        for (int i = 0; i < dialog.lstSorter().ListCount(); ++i) {
            if (dialog.lstSorter().List(i) == caption) return i;
        }
        return -1;
    }
    // A person clicks the check box of the item with that caption.
    static void ClickCheck(host::frmTranslationSequence& dialog, const std::string& caption) {
        // The row is looked up at the moment of the click because earlier moves may have shifted
        // it.
        dialog.lstSorter().ClickItemCheck(Position(dialog, caption));
    }
};

TEST_F(TranslationSequenceTest, TheDialogHasItsGeometryAndTextsInTheStoredLanguage) {
    component::WriteSetting("VADirazo", "Options", "Lang", "2");
    host::frmTranslationSequence dialog;
    EXPECT_EQ(dialog.Caption(), "Translation Sequence");  // the design caption, before the load
    EXPECT_EQ(dialog.Width(), 4080);
    EXPECT_EQ(dialog.Height(), 2715);
    EXPECT_EQ(dialog.BorderStyle(), forms::BorderStyle::FixedDialog);
    EXPECT_FALSE(dialog.MinButton());
    EXPECT_FALSE(dialog.MaxButton());
    EXPECT_FALSE(dialog.ShowInTaskbar());
    EXPECT_EQ(dialog.StartUpPosition(), forms::StartUpPosition::CenterOwner);
    const struct {
        forms::Control& control;
        // Positions count from the control's container. Both buttons sit in Frame1, so OK at top
        // 240 appears at 2040 + 240 = 2280 in the dialog, and its left of 480 at -120 + 480 = 360.
        forms::Twips left, top, width, height;
    } places[] = {{dialog.lstSorter(), 120, 120, 3135, 1860}, {dialog.butMove(0), 3480, 480, 375, 375},
                  {dialog.butMove(1), 3480, 1200, 375, 375},  {dialog.Frame1(), -120, 2040, 6015, 735},
                  {dialog.butOK(), 480, 240, 1215, 375},      {dialog.butCancel(), 1920, 240, 1215, 375}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.control.Name());
        EXPECT_EQ(place.control.Left(), place.left);
        EXPECT_EQ(place.control.Top(), place.top);
        EXPECT_EQ(place.control.Width(), place.width);
        EXPECT_EQ(place.control.Height(), place.height);
    }
    EXPECT_EQ(dialog.butOK().Parent().AsControl(), &dialog.Frame1());
    EXPECT_TRUE(dialog.butOK().Default());
    EXPECT_TRUE(dialog.butCancel().Cancel());
    EXPECT_EQ(dialog.butMove(0).Style(), forms::ButtonLook::Graphical);

    // The language setting takes effect here and not on construction: captions, tooltips and list
    // entries all change to German with this call.
    dialog.Load();
    EXPECT_EQ(dialog.Caption(), "Übersetzungsreihenfolge");
    EXPECT_EQ(dialog.butOK().Caption(), "OK");
    EXPECT_EQ(dialog.butCancel().Caption(), "Abbrechen");
    // The move buttons show no text, so their translated wording is found only in the tooltips.
    EXPECT_EQ(dialog.butMove(0).Caption(), "");
    EXPECT_EQ(dialog.butMove(0).ToolTipText(), "Nach oben");
    EXPECT_EQ(dialog.butMove(1).ToolTipText(), "Nach unten");
    EXPECT_EQ(dialog.lstSorter().List(0), "Folien");
}

TEST_F(TranslationSequenceTest, WithoutAStoredSequenceTheDefaultOrderShows) {
    host::frmTranslationSequence dialog;
    dialog.Load();
    // Slides/Notes is the one unchecked row, in keeping with the rule that it cannot be checked
    // together with Slides or Notes.
    const std::vector<Row> expected = {{"Slides", true},        {"Notes", true},          {"Slide Master", true},
                                       {"Title Master", true},  {"Notes Master", true},   {"HandOut Master", true},
                                       {"Slides/Notes", false}};
    EXPECT_EQ(Rows(dialog), expected);
    EXPECT_EQ(dialog.lstSorter().ListIndex(), 0);
    // Item data holds the section number. It equals the row number only in this default order;
    // after a move the two differ, and the section number is what gets stored.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(dialog.lstSorter().ItemData(i), i);
}

TEST_F(TranslationSequenceTest, StoredSectionsComeFirstInStoredOrder) {
    StoreSequence({6, 2, 4});
    host::frmTranslationSequence dialog;
    dialog.Load();
    // The stored 6, 2, 4 come first and checked; the sections left over, 0, 1, 3 and 5, follow
    // unchecked in ascending order.
    const std::vector<Row> expected = {{"Slides/Notes", true}, {"Slide Master", true},  {"Notes Master", true},
                                       {"Slides", false},      {"Notes", false},        {"Title Master", false},
                                       {"HandOut Master", false}};
    EXPECT_EQ(Rows(dialog), expected);
}

// A count that is no number reads one item; a missing item reads as Slides; an identifier that
// names no section is left out and the rest of the sequence still shows.
TEST_F(TranslationSequenceTest, OddStoredValuesReadAsDefined) {
    {
        // Text that is no number counts as 0, the index of the last item, so exactly one item is
        // read: section 3, Title Master.
        Store("TS ItemCount", "abc");
        Store("TS Item 0", "3");
        host::frmTranslationSequence dialog;
        dialog.Load();
        EXPECT_EQ(Rows(dialog).front(), Row("Title Master", true));
        EXPECT_EQ(Rows(dialog)[1], Row("Slides", false));
    }
    {
        // Of 4, 9 and 1 the 9 is skipped without ending the reading, so Notes still follows Notes
        // Master. The other five sections fill up the list unchecked.
        StoreSequence({4, 9, 1});
        host::frmTranslationSequence dialog;
        dialog.Load();
        const std::vector<Row> expected = {{"Notes Master", true},  {"Notes", true},          {"Slides", false},
                                           {"Slide Master", false}, {"Title Master", false},  {"HandOut Master", false},
                                           {"Slides/Notes", false}};
        EXPECT_EQ(Rows(dialog), expected);
    }
    {
        // Items 1 and 2 of the previous block are still stored; a last index of 0 keeps them from
        // being read.
        Store("TS ItemCount", "0");
        component::WriteSetting("VADirazo", "Options", "TS Item 0", "");
        host::frmTranslationSequence dialog;
        dialog.Load();
        EXPECT_EQ(Rows(dialog).front(), Row("Slides", true));
        // This row tells the result from the default order, which also starts with a checked
        // Slides but has Notes checked too.
        EXPECT_EQ(Rows(dialog)[1], Row("Notes", false));
    }
}

TEST_F(TranslationSequenceTest, SlidesNotesExcludesSlidesAndNotes) {
    host::frmTranslationSequence dialog;
    dialog.Load();
    // Slides and Notes start out checked and Slides/Notes does not, so this click checks it and
    // has to clear the other two. Slide Master is outside the rule and keeps its check.
    ClickCheck(dialog, "Slides/Notes");
    EXPECT_FALSE(Rows(dialog)[Position(dialog, "Slides")].second);
    EXPECT_FALSE(Rows(dialog)[Position(dialog, "Notes")].second);
    EXPECT_TRUE(Rows(dialog)[Position(dialog, "Slides/Notes")].second);
    EXPECT_TRUE(Rows(dialog)[Position(dialog, "Slide Master")].second);

    // The rule works in the other direction as well, but clearing Slides/Notes does not bring
    // Slides back.
    ClickCheck(dialog, "Notes");
    EXPECT_TRUE(Rows(dialog)[Position(dialog, "Notes")].second);
    EXPECT_FALSE(Rows(dialog)[Position(dialog, "Slides/Notes")].second);

    // Unchecking changes nothing else.
    ClickCheck(dialog, "Slide Master");
    // The second click on Notes clears it. Now all three are unchecked, which shows that the
    // exclusion acts on checking only and never checks a section by itself.
    ClickCheck(dialog, "Notes");
    EXPECT_FALSE(Rows(dialog)[Position(dialog, "Notes")].second);
    EXPECT_FALSE(Rows(dialog)[Position(dialog, "Slides")].second);
    EXPECT_FALSE(Rows(dialog)[Position(dialog, "Slides/Notes")].second);
}

TEST_F(TranslationSequenceTest, MoveButtonsMoveTheCurrentItemWithinTheList) {
    StoreSequence({6, 2});
    host::frmTranslationSequence dialog;
    dialog.Load();
    // The load makes row 0 the current one, so no click on the list is needed first.
    dialog.butMove(0).Click();  // the top item cannot go up
    EXPECT_EQ(dialog.lstSorter().List(0), "Slides/Notes");
    dialog.butMove(1).Click();  // moving the checked Slides/Notes past Slide Master unchecks nothing
    EXPECT_EQ(Rows(dialog)[0], Row("Slide Master", true));
    EXPECT_EQ(Rows(dialog)[1], Row("Slides/Notes", true));
    // The moved item stays the current one, so repeated clicks carry the same item further.
    EXPECT_EQ(dialog.lstSorter().ListIndex(), 1);
    // The section number must travel with the caption and the check; if it stayed in its row, OK
    // would store the wrong section.
    EXPECT_EQ(dialog.lstSorter().ItemData(1), 6);

    // Row 6 is HandOut Master: the list is 6, 2 and then the unstored 0, 1, 3, 4, 5.
    dialog.lstSorter().ClickItem(6);
    dialog.butMove(1).Click();  // the bottom item cannot go down
    EXPECT_EQ(dialog.lstSorter().ListIndex(), 6);
    dialog.butMove(0).Click();
    EXPECT_EQ(dialog.lstSorter().ListIndex(), 5);
    EXPECT_EQ(dialog.lstSorter().List(5), "HandOut Master");
    // HandOut Master is section 5 and now happens to sit in row 5; before the move that number was
    // in row 6.
    EXPECT_EQ(dialog.lstSorter().ItemData(5), 5);
}

TEST_F(TranslationSequenceTest, OkStoresTheCheckedItemsTopToBottom) {
    host::frmTranslationSequence dialog;
    dialog.Show();
    // Clears five of the six sections checked by default, leaving Notes Master alone.
    for (const char* caption : {"Slides", "Notes", "Slide Master", "Title Master", "HandOut Master"}) {
        ClickCheck(dialog, caption);
    }
    ClickCheck(dialog, "Slides");  // on again: now Notes Master and Slides are checked
    dialog.lstSorter().ClickItem(Position(dialog, "Notes Master"));
    // Notes Master starts in row 4, so four steps up bring it to row 0, above Slides.
    for (int i = 0; i < 4; ++i) dialog.butMove(0).Click();
    dialog.butOK().Click();
    EXPECT_FALSE(dialog.Visible());
    // Read from the top, the checked rows are Notes Master (4) and Slides (0). The unchecked rows
    // are not stored.
    EXPECT_EQ(StoredSequence(), (std::vector<std::string>{"4", "0"}));

    // The dialog reads back what it stored.
    host::frmTranslationSequence again;
    again.Load();
    EXPECT_EQ(Rows(again)[0], Row("Notes Master", true));
    EXPECT_EQ(Rows(again)[1], Row("Slides", true));
    EXPECT_EQ(Rows(again)[2], Row("Notes", false));
}

TEST_F(TranslationSequenceTest, OkWithNothingCheckedWarnsAndStays) {
    host::frmTranslationSequence dialog;
    dialog.Show();
    // The first six rows are the ones checked by default, so one click each leaves nothing
    // checked.
    for (int i = 0; i < 6; ++i) dialog.lstSorter().ClickItemCheck(i);
    // Queued beforehand because the message box appears, and needs its answer, inside the OK
    // click.
    headless().QueueAnswer(platform::MsgBoxResult::OK);
    dialog.butOK().Click();
    ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
    const platform::MessageBoxRequest& box = headless().MessageBoxLog()[0].request;
    EXPECT_EQ(box.text, "Must select at least one translation sequence section.");
    EXPECT_EQ(box.title, "VESKAR Pelorin for PowerPoint");
    EXPECT_EQ(box.icon, platform::MsgBoxIcon::Information);
    EXPECT_TRUE(dialog.Visible());
    // A refused OK must leave the settings untouched, and the Cancel below must not write them
    // either.
    EXPECT_EQ(Stored("TS ItemCount"), "?");

    dialog.butCancel().Click();
    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(Stored("TS ItemCount"), "?");
}

// One conversion case. The index into positions is the section number and the value its place in
// the sequence, counted from 1, with 0 for a section left out; sequence lists the section numbers
// in the resulting order.
struct PositionCase {
    const char* name;
    std::array<int16_t, 7> positions;
    std::vector<int32_t> sequence;
};

// GoogleTest calls this to show a parameter, so a failure names the case instead of dumping the
// bytes of the struct.
void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.name; }

// Needs no settings or dialog, since the conversion under test takes an array and returns a list;
// hence the plain GoogleTest base.
class SequenceFromPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(SequenceFromPositions, GivesTheSectionsInPositionOrder) {
    // The host:: prefix is required: inside the test body the bare name means the test class.
    EXPECT_EQ(host::SequenceFromPositions(GetParam().positions), GetParam().sequence);
}

// In GapsAreClosed section 4 has place 1 and section 0 place 3; nobody has place 2, so the result
// is simply 4, 0. In LaterSectionWinsAPosition sections 0 and 6 both ask for place 1 and the
// higher section number stays. In OutOfRangeLeftOut only 1 to 7 are valid places, so 8 and -1 drop
// out and section 2 remains. GoogleTest requires the case names to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceFromPositions,
    ::testing::Values(PositionCase{"NotesSlidesMaster", {2, 1, 3, 0, 0, 0, 0}, {1, 0, 2}},
                      PositionCase{"LaterSectionWinsAPosition", {1, 0, 0, 0, 0, 0, 1}, {6}},
                      PositionCase{"NothingPlaced", {0, 0, 0, 0, 0, 0, 0}, {}},
                      PositionCase{"GapsAreClosed", {3, 0, 0, 0, 1, 0, 0}, {4, 0}},
                      PositionCase{"OutOfRangeLeftOut", {8, -1, 7, 0, 0, 0, 0}, {2}},
                      PositionCase{"AllSeven", {7, 6, 5, 4, 3, 2, 1}, {6, 5, 4, 3, 2, 1, 0}}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

TEST_F(TranslationSequenceTest, AnEmptySequenceStoresMinusOneAndTheDialogShowsTheDefault) {
    // Leaves a last index of 0 and section 3 as item 0, so the next step has an old sequence to
    // replace.
    StoreSequence({3});
    host::WriteSequence({});
    EXPECT_EQ(Stored("TS ItemCount"), "-1");
    EXPECT_EQ(Stored("TS Item 0"), "3");  // keys above the count stay and are not read
    host::frmTranslationSequence dialog;
    // A last index of -1 means there is no item to read, and the dialog treats that like settings
    // that were never stored. Had the old item been read, Title Master would be on top.
    dialog.Load();
    EXPECT_EQ(Rows(dialog).front(), Row("Slides", true));
    EXPECT_EQ(Rows(dialog).back(), Row("Slides/Notes", false));
}

}  // namespace
