// The add-in's own texts follow the stored interface language, and the rules file a translator
// keeps in the configuration directory replaces the one beside the add-in file.
#include <gtest/gtest.h>

#include <filesystem>

#include "addin/AddInTexts.h"
#include "addin/PelorinProject.h"
#include "platform/Platform.h"
#include "support/TestEnvironment.h"

using namespace powerpoint;

namespace {

// Checks two lookups of the add-in against a temporary directory and headless platform settings.
// The first test writes a language code to the settings, reads it back through StoredLanguage and
// compares the place names built from it. The second asks for the rules file's path before and
// after a file is put in the configuration directory.
class AddInTexts : public testsupport::HeadlessTest {};

TEST_F(AddInTexts, PlacesAreNamedInTheStoredLanguage) {
    struct Case {
        const char* lang;
        const char* notes;
        const char* master;
        const char* layout;
        const char* secondMaster;
    };
    const std::vector<Case> cases = {
        {"0", "Slide 3 · Notes", "Handout Master", "Layout 4 (Title Only)", "Slide Master 2"},
        {"1", "Diapositive 3 · Commentaires", "Masque du document", "Disposition 4 (Title Only)", "Masque des diapositives 2"},
        {"2", "Folie 3 · Notizen", "Handzettelmaster", "Layout 4 (Title Only)", "Folienmaster 2"},
        {"4", "Diapositiva 3 · Notas", "Patrón de documentos", "Diseño 4 (Title Only)", "Patrón de diapositivas 2"},
        {"3", "Slide 3 · Notes", "Handout Master", "Layout 4 (Title Only)", "Slide Master 2"},  // Japanese and anything else: English
    };
    const Place notes(PlaceKind::NotesPage, 3);
    const Place master(PlaceKind::HandoutMaster, 0);
    // Not const, since the name is set afterwards; it appears in parentheses after the number.
    Place layout(PlaceKind::SlideLayout, 4);
    layout.SetName("Title Only");  // the file's own name, not translated
    const Place secondMaster(PlaceKind::OtherSlideMaster, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // Has to precede StoredLanguage, which is expected to see the new value on each pass.
        platform::Current().settings().Write("VADirazo", "Options", "Lang", c.lang);
        const addin::Language language = addin::StoredLanguage();
        EXPECT_EQ(addin::PlaceText(notes, language), c.notes);
        EXPECT_EQ(addin::PlaceText(master, language), c.master);
        EXPECT_EQ(addin::PlaceText(layout, language), c.layout);
        EXPECT_EQ(addin::PlaceText(secondMaster, language), c.secondMaster);
        // Only asks that a text exists, so its wording may change without touching this test.
        EXPECT_FALSE(addin::Text(addin::AddInText::NothingUntranslated, language).empty());
    }
    // Passes the language directly, so the code left in the settings by the loop does not matter.
    EXPECT_EQ(addin::PlaceText(Place(PlaceKind::Slide, 12), addin::Language::German), "Folie 12");
    EXPECT_EQ(addin::PlaceText(Place(PlaceKind::SlideLayout, 7), addin::Language::English), "Layout 7");  // a layout without a name
}

TEST_F(AddInTexts, ATranslatorsRulesFileReplacesTheInstalledOne) {
    const std::string addInFile = dir().File("Templates/Pelorin.ppa");
    // Asked before this test writes any rules file: the answer is the path beside the add-in file.
    EXPECT_EQ(addin::SegmentationRulesPath(addInFile), dir().File("Templates/Segmentation.srx"));
    std::filesystem::create_directories(dir().File("config/pelorin"));
    testsupport::WriteFile(dir().File("config/pelorin/Segmentation.srx"), "<srx/>");
    // The same call now answers differently, so the path must not be remembered from the first
    // one.
    EXPECT_EQ(addin::SegmentationRulesPath(addInFile), dir().File("config/pelorin/Segmentation.srx"));
}

}  // namespace
