// Combo boxes and list boxes: sorted lists, item data, choosing entries by mouse, arrows and
// code, the text and its Change events, and check-box lists.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "forms/Forms.h"
#include "platform/Keyboard.h"

namespace forms {
namespace {

using testing::ErrorNumberOf;
using testing::EventLog;
namespace vk = platform::vk;

// Fills combo boxes and list boxes and checks order, current entry, item data and the events that
// each way of choosing raises. The fixture supplies an empty form and a log; a test adds its own
// controls and shows the form only when focus or keys matter. CheckListTest builds on it with a
// ready-made check-box list whose handlers write to the same log. The last test checks the sort
// order directly, without any control.
class ListControlsTest : public testing::HeadlessTest {
protected:
    Form form_{"frmTest"};
    EventLog log_;
};

std::vector<std::string> ListOf(const ComboBox& combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.ListCount(); ++i) items.push_back(combo.List(i));
    return items;
}

TEST_F(ListControlsTest, SortedListIgnoresCaseAndKeepsExactDuplicatesTogether) {
    auto& fonts = form_.Add<ComboBox>("cmboFont");
    fonts.SetSorted(true);
    // Names that differ only in case are ordered by their exact text, and "A" comes before "a".
    // That puts both "Arial" entries side by side ahead of "arial", although they were added
    // around it.
    for (const char* name : {"Times New Roman", "arial", "Courier", "Arial", "\xc3\x89lan", "Arial", "DejaVu Sans", "Zapf"}) {
        fonts.AddItem(name);
    }
    EXPECT_EQ(ListOf(fonts), (std::vector<std::string>{"Arial", "Arial", "arial", "Courier", "DejaVu Sans",
                                                        "Times New Roman", "Zapf", "\xc3\x89lan"}));
    fonts.AddItem("b");
    // NewIndex gives the place where sorting put the item, not the end of the list: "b" lands
    // after the three Arial entries.
    EXPECT_EQ(fonts.NewIndex(), 3);
    EXPECT_EQ(fonts.List(fonts.ListCount()), "");  // past the end reads empty
    EXPECT_EQ(ErrorNumberOf([&] { fonts.List(-1); }), 381);
}

TEST_F(ListControlsTest, SortingAFilledListKeepsTheChosenItemChosen) {
    auto& combo = form_.Add<ComboBox>("cmboFont");
    for (const char* s : {"Verdana", "arial", "Courier"}) combo.AddItem(s);
    combo.SetItemData(0, 7);
    combo.SetListIndex(0);
    // Sorting moves "Verdana" from 0 to 2. The current index and the data 7 follow the item rather
    // than staying at position 0.
    combo.SetSorted(true);
    EXPECT_EQ(ListOf(combo), (std::vector<std::string>{"arial", "Courier", "Verdana"}));
    EXPECT_EQ(combo.ListIndex(), 2);
    EXPECT_EQ(combo.ItemData(2), 7);
}

TEST_F(ListControlsTest, ItemDataStaysWithItsItem) {
    auto& sizes = form_.Add<ComboBox>("cmboSize");
    for (int size : {8, 9, 10, 12}) {
        sizes.AddItem(std::to_string(size));
        // NewIndex is read right after AddItem, before another insertion can change it.
        sizes.SetItemData(sizes.NewIndex(), size);
    }
    // Inserting at 3 pushes "12" and its data one place on; removing the first item then moves all
    // of them back by one.
    sizes.AddItem("11", 3);
    sizes.SetItemData(sizes.NewIndex(), 11);
    sizes.RemoveItem(0);
    EXPECT_EQ(ListOf(sizes), (std::vector<std::string>{"9", "10", "11", "12"}));
    for (int i = 0; i < sizes.ListCount(); ++i) EXPECT_EQ(sizes.ItemData(i), std::stoi(sizes.List(i)));
    // With four items, index 4 is refused here, whereas List returns an empty text for the index
    // just past the end. A bad index for removing or inserting raises 5 instead of 381.
    EXPECT_EQ(ErrorNumberOf([&] { sizes.ItemData(4); }), 381);
    EXPECT_EQ(ErrorNumberOf([&] { sizes.RemoveItem(4); }), 5);
    EXPECT_EQ(ErrorNumberOf([&] { sizes.AddItem("99", 9); }), 5);
}

TEST_F(ListControlsTest, ComboRaisesClickForChosenEntriesAndChangeForEditedText) {
    auto& zoom = form_.Add<ComboBox>("cmboZoom");
    auto& other = form_.Add<TextBox>("txtOther");
    for (const char* z : {"25%", "50%", "100%", "200%"}) zoom.AddItem(z);
    zoom.OnClick = [&] { log_.Add("Click " + zoom.Text()); };
    zoom.OnChange = [&] { log_.Add("Change " + zoom.Text()); };
    zoom.OnGotFocus = log_.Recorder("GotFocus");
    form_.Show();
    // The combo was added first and got the focus on Show. Moving it away and clearing the log
    // lets the GotFocus of the later mouse choice be seen.
    other.SetFocus();
    log_.Clear();

    zoom.SetText("100%");  // code sets the text: Change, and the list follows
    EXPECT_EQ(zoom.ListIndex(), 2);
    // The text is already "100%", so nothing is raised.
    zoom.SetText("100%");
    zoom.ChooseItem(3);  // the mouse picks an entry: focus, then Click
    form_.PressKey(vk::Down);  // at the end of the list: nothing
    form_.PressKey(vk::Up);
    form_.PressKey(vk::Up);
    // End moves the caret in the text and leaves the entry alone, so the next character is
    // appended to "50%". The result matches no entry, and ListIndex becomes -1.
    form_.PressKey(vk::End);
    form_.TypeText("x");
    EXPECT_EQ(zoom.ListIndex(), -1);
    zoom.SetListIndex(0);
    zoom.SetListIndex(0);  // setting ListIndex counts as a click even on the current entry
    // Choosing an entry raises Click and no Change, even though the text changes with it; the
    // handler already reads the new text. Change comes from SetText and typing.
    EXPECT_EQ(log_.events, (std::vector<std::string>{"Change 100%", "GotFocus", "Click 200%", "Click 100%",
                                                     "Click 50%", "Change 50%x", "Click 25%", "Click 25%"}));
    EXPECT_EQ(ErrorNumberOf([&] { zoom.SetListIndex(4); }), 380);
}

TEST_F(ListControlsTest, ArrowsStartFromTheEntryMatchingTheText) {
    auto& sizes = form_.Add<ComboBox>("cmboSize");
    for (const char* s : {"8", "10", "12", "14"}) sizes.AddItem(s);
    form_.Show();
    sizes.SetFocus();
    // The typed text matches the entry at 2, so Down goes on to 3. A text without a match counts
    // as standing before the list, and Down then picks the first entry.
    form_.TypeText("12");
    form_.PressKey(vk::Down);
    EXPECT_EQ(sizes.Text(), "14");
    sizes.SetText("nine");
    form_.PressKey(vk::Down);
    EXPECT_EQ(sizes.Text(), "8");
}

TEST_F(ListControlsTest, RemovingAndClearingKeepListIndexTrue) {
    auto& combo = form_.Add<ComboBox>("cmboFont");
    for (const char* s : {"a", "b", "c"}) combo.AddItem(s);
    combo.SetListIndex(2);
    // Removing an entry below the current one lowers ListIndex with it, and inserting one there
    // raises it again: 2, 1, 2. Removing the current entry itself leaves none chosen.
    combo.RemoveItem(0);
    EXPECT_EQ(combo.ListIndex(), 1);
    combo.AddItem("z", 0);
    EXPECT_EQ(combo.ListIndex(), 2);
    combo.RemoveItem(2);
    EXPECT_EQ(combo.ListIndex(), -1);
    int changes = 0;
    // Attached only now, so the count covers Clear alone, which empties the text and raises a
    // single Change.
    combo.OnChange = [&] { ++changes; };
    combo.Clear();
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(combo.Text(), "");
    EXPECT_EQ(changes, 1);
}

// Adds a check-box list of three unchecked items, each with its original index as item data, so an
// item can still be told apart after it was moved.
class CheckListTest : public ListControlsTest {
protected:
    CheckListTest() {
        list_ = &form_.Add<ListBox>("lstSorter");
        list_->SetStyle(ListBoxStyle::Checkbox);
        for (const char* s : {"Slides", "Notes", "Slide Master"}) {
            list_->AddItem(s);
            list_->SetItemData(list_->NewIndex(), list_->NewIndex());
        }
        list_->OnClick = [this] {
            const int i = list_->ListIndex();
            // Reads the check at the time of the click, which shows whether it was set before
            // Click was raised. The test for i keeps Selected from being asked about -1 when there
            // is no current item.
            log_.Add("Click " + std::to_string(i) + (i >= 0 && list_->Selected(i) ? " checked" : ""));
        };
        list_->OnItemCheck = [this](int i) { log_.Add("ItemCheck " + std::to_string(i)); };
    }
    // Owned by the form; the fixture only keeps the pointer.
    ListBox* list_;
};

TEST_F(CheckListTest, ClickingACheckBoxChecksFirstThenClicks) {
    form_.Show();
    list_->ClickItemCheck(1);
    // Clicking the text of an item raises Click each time, also on the current item, and doesn't
    // touch its check.
    list_->ClickItem(2);
    list_->ClickItem(2);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"ItemCheck 1", "Click 1 checked", "Click 2", "Click 2"}));
    EXPECT_TRUE(list_->HasFocus());
}

TEST_F(CheckListTest, CodeChecksRaiseItemCheckOnlyOnRealChanges) {
    list_->SetSelected(0, true);
    // The item is checked already, so this is silent. Setting ListIndex to its current value, in
    // contrast, raises Click again.
    list_->SetSelected(0, true);
    list_->SetSelected(0, false);
    list_->SetListIndex(0);
    list_->SetListIndex(0);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"ItemCheck 0", "ItemCheck 0", "Click 0", "Click 0"}));
    EXPECT_EQ(ErrorNumberOf([&] { list_->Selected(3); }), 381);
    EXPECT_EQ(ErrorNumberOf([&] { list_->SetListIndex(3); }), 380);
}

TEST_F(CheckListTest, SwappingItemsMovesTextCheckAndData) {
    list_->SetSelected(2, true);
    // Moving item 2 up, the way an ordering dialog does it.
    const std::string text = list_->List(2);
    const bool checked = list_->Selected(2);
    const int32_t data = list_->ItemData(2);
    // Text, check and data are set separately, so all three must be moved. Item 2 was saved above
    // because these lines overwrite it with item 1.
    list_->SetList(2, list_->List(1));
    list_->SetSelected(2, list_->Selected(1));
    list_->SetItemData(2, list_->ItemData(1));
    list_->SetList(1, text);
    list_->SetSelected(1, checked);
    list_->SetItemData(1, data);
    EXPECT_EQ(list_->List(1), "Slide Master");
    EXPECT_TRUE(list_->Selected(1));
    EXPECT_EQ(list_->ItemData(1), 2);
    EXPECT_FALSE(list_->Selected(2));
}

TEST_F(CheckListTest, KeysMoveTheCurrentItemAndSpaceFlipsItsCheck) {
    form_.Show();
    list_->SetFocus();
    // No item is current at first, so this goes to item 0 and the third press reaches item 2.
    // Space then raises ItemCheck without the Click that a mouse click on the box brings.
    form_.PressKey(vk::Down);
    form_.PressKey(vk::Down);
    form_.PressKey(vk::Down);
    form_.PressKey(' ');
    EXPECT_EQ(log_.events, (std::vector<std::string>{"Click 0", "Click 1", "Click 2", "ItemCheck 2"}));
    EXPECT_TRUE(list_->Selected(2));
}

TEST_F(ListControlsTest, StandardListSelectionIsTheCurrentItem) {
    auto& list = form_.Add<ListBox>("lstPlain");
    list.AddItem("one");
    list.AddItem("two");
    list.SetSelected(1, true);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_FALSE(list.Selected(0));
    // In the standard style there is no check of its own to clear, so unselecting the current item
    // leaves no current item at all.
    list.SetSelected(1, false);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(SortsBeforeTest, OrdersWithoutRegardToCaseThenByExactText) {
    struct Case {
        const char* a;
        const char* b;
        bool before;
    };
    // Pairs are tried in both directions, and equal texts give false: a sort needs an order in
    // which no item comes before itself. A text that is the start of another comes first, and "Z"
    // comes before accented letters.
    const Case cases[] = {
        {"arial", "Courier", true}, {"Courier", "arial", false}, {"Arial", "arial", true},  {"arial", "Arial", false},
        {"Arial", "Arial", false},  {"Ari", "Arial", true},       {"\xc3\xa9", "\xc3\x89", false},
        {"\xc3\x89", "\xc3\xa9", true}, {"Z", "\xc3\xa0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " < " + c.b);
        EXPECT_EQ(SortsBefore(c.a, c.b), c.before);
    }
}

}  // namespace
}  // namespace forms
