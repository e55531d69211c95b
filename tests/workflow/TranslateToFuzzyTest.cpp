// Translate to Fuzzy: every following segment whose best match is exact is saved with that
// match and passed over; the run stops on the first segment below 100 or when Escape is seen
// through the asynchronous key state.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Keyboard.h"
#include "workflow/SegmentRun.h"

using automation::Variant;

namespace {

// Against "Open the file in the editor" this stored source is worth 75.
constexpr const char* kSeventyFiveStored = "Open the old file in the main editor";
constexpr const char* kSeventyFiveQuery = "Open the file in the editor";

class TranslateToFuzzy : public workflowtest::SegmentRun {
protected:
    void StoreExact(std::initializer_list<const char*> sources) {
        for (const char* source : sources) StoreUnit(source, std::string("DE ") + source);
    }
};

TEST_F(TranslateToFuzzy, PassesOverExactMatchesAndStopsOnTheFirstBelowOneHundred) {
    StoreExact({"Alpha one.", "Beta two.", "Gamma three."});
    StoreUnit(kSeventyFiveStored, "Öffnen Sie die alte Datei im Haupteditor");
    Begin("Start here.", "Hier anfangen.");
    for (const char* s : {"Alpha one.", "Beta two.", "Gamma three.", kSeventyFiveQuery}) Queue(s);
    WhileShown([&] {
        form().TargetText().Editor().SetZoom(150);
        form().ToolsCorvane().ClickButton("Fuzzy");
        EXPECT_TRUE(form().Visible());
        EXPECT_EQ(SourceText(), std::string(kSeventyFiveQuery) + "\r");
        EXPECT_EQ(TargetText(), "Öffnen Sie die alte Datei im Haupteditor");
        EXPECT_EQ(form().Navigate(window::kCurrentMatch).Caption(), "75%");
        EXPECT_EQ(form().SourceText().Editor().Zoom(), 150);
    });
    // The starting segment was stored and saved; the three exact ones were saved with their
    // matches, not stored again; the fourth is open and unsaved.
    EXPECT_EQ(StoredFor("Start here."), std::vector<std::string>{"Hier anfangen."});
    EXPECT_EQ(StoredFor("Alpha one."), std::vector<std::string>{"DE Alpha one."});
    EXPECT_EQ(SavedTexts(), (std::vector<std::string>{"Hier anfangen.", "DE Alpha one.", "DE Beta two.",
                                                      "DE Gamma three."}));
    EXPECT_TRUE(addIn().segments.empty());
}

struct EscapeCase {
    const char* name;
    // Arranges Escape for the run; `loads` counts the segments the add-in has loaded so far.
    std::function<void(platform::HeadlessPlatform&, int loads)> beforeLoad;
    std::size_t saves;  // targets saved before the loop stopped
    const char* stoppedOn;
};
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class EscapeKey : public TranslateToFuzzy, public ::testing::WithParamInterface<EscapeCase> {};

// Escape down, or pressed since the last look, stops the loop before it saves the next segment.
TEST_P(EscapeKey, StopsTheLoopBeforeTheNextSave) {
    const EscapeCase& c = GetParam();
    StoreExact({"Alpha one.", "Beta two.", "Gamma three."});
    Begin("Start here.", "Hier anfangen.");
    for (const char* s : {"Alpha one.", "Beta two.", "Gamma three."}) Queue(s);
    int loads = 0;
    addIn().overrides["modInterface.interNextSegment"] = [this, &c, &loads](std::vector<Variant>&) {
        c.beforeLoad(headless(), loads++);
        return LoadQueued();
    };
    WhileShown([&] {
        form().ToolsCorvane().ClickButton("Fuzzy");
        EXPECT_TRUE(form().Visible());
        EXPECT_EQ(SourceText(), std::string(c.stoppedOn) + "\r");
        EXPECT_EQ(TargetText(), std::string("DE ") + c.stoppedOn);  // its exact match, not saved
    });
    EXPECT_EQ(SavedTexts().size(), c.saves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeKey,
    ::testing::Values(
        EscapeCase{"HeldFromTheStart",
                   [](platform::HeadlessPlatform& p, int loads) {
                       if (loads == 0) p.SetKeyHeld(platform::vk::Escape, true);
                   },
                   1, "Alpha one."},
        EscapeCase{"PressedBeforeTheFirstLook",
                   [](platform::HeadlessPlatform& p, int loads) {
                       if (loads == 0) p.PressKeyAsync(platform::vk::Escape);
                   },
                   1, "Alpha one."},
        EscapeCase{"PressedWhileTheSecondLoads",
                   [](platform::HeadlessPlatform& p, int loads) {
                       if (loads == 1) p.PressKeyAsync(platform::vk::Escape);
                   },
                   2, "Beta two."}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

}  // namespace
