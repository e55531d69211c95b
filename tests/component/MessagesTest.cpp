// The message table in the four languages and the stored interface language.
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "component/modMessages.h"
#include "component/modSettings.h"

using namespace component;

namespace {

// Exercises the process-wide message table and the stored setting that selects its language.
// GetLanguage only reads the setting, while LoadLanguage takes a code and fills the table that
// Message and HelpFile then read. The fixture resets this state around each test, so a test sees
// no language until it loads one.
class Messages : public ComponentTest {};

TEST_F(Messages, TheStoredLanguageIsItsLeadingNumberRoundedHalvesToEven) {
    EXPECT_EQ(GetLanguage(), 0);  // nothing stored
    // Parsing stops at the first character that does not belong to the number, so "4x" gives 4 and
    // "1e99" gives 1. Halves go to the even neighbour: 2.5 and 1.5 both give 2, and 0.5 gives 0.
    // Text without a number gives 0, as does a value too large for 32 bits.
    const std::pair<const char*, int32_t> cases[] = {{"2", 2},   {"2.5", 2}, {"1.5", 2}, {"0.5", 0}, {"4x", 4},
                                                     {"abc", 0}, {" 1", 1},  {"", 0},    {"1e99", 1}, {"99999999999", 0}};
    for (auto [stored, code] : cases) {
        SCOPED_TRACE(stored);
        WriteSetting("VADirazo", "Options", "Lang", stored);
        EXPECT_EQ(GetLanguage(), code);
    }
}

TEST_F(Messages, EachLanguageFillsTheTableAndPointsTheHelpFile) {
    // Codes 3 and 77 have no language of their own and fall back to the English help file. Code 4
    // shares the word "Error" with English, so its help file is what tells them apart.
    const struct {
        int32_t code;
        const char* error;
        const char* help;
    } cases[] = {{0, "Error", "/PelorinPPT1033.hlp"}, {1, "Erreur", "/PelorinPPT1036.hlp"},
                 {2, "Fehler", "/PelorinPPT1031.hlp"}, {3, "Error", "/PelorinPPT1033.hlp"},
                 {4, "Error", "/PelorinPPT1034.hlp"},  {77, "Error", "/PelorinPPT1033.hlp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        LoadLanguage(c.code);
        EXPECT_EQ(Message(0), c.error);
        EXPECT_EQ(HelpFile(), dir().path() + c.help);
        // Language names stay in their own language whichever table is loaded. The ampersand marks
        // the menu's access key.
        EXPECT_EQ(Message(75), "&English");
        EXPECT_EQ(Message(78), "E&spa\xC3\xB1ol");
        EXPECT_EQ(Message(81), "");
        // Entry 81 is the one blank entry, so the loop skips it; a gap anywhere else means a
        // missing translation.
        for (int i = 0; i < kMessageCount; ++i) {
            if (i != 81) {
                EXPECT_FALSE(Message(i).empty()) << "entry " << i;
            }
        }
    }
}

TEST_F(Messages, KeepTheirSpacing) {
    // The blanks are part of the texts: English and French put one before the colon, German does
    // not, and the internal error text ends in one. The French literal is split because "ca" would
    // otherwise be read as more digits of the hex escape.
    const struct {
        int32_t code;
        const char* display;
        const char* offset;
        const char* internal;
    } cases[] = {{0, "Display Colour :", "Offset :", "Internal Error "},
                 {1, "Affichage des couleurs :", "D\xC3\xA9" "calage :", "Erreur interne "},
                 {2, "Hintergrundfarbe:", "Versatz:", "Interner Fehler "},
                 {4, "Color de pantalla:", "Desplazamiento:", "Error interno "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        LoadLanguage(c.code);
        EXPECT_EQ(Message(1), c.display);
        EXPECT_EQ(Message(5), c.offset);
        EXPECT_EQ(Message(19), c.internal);
    }
    LoadLanguage(1);
    EXPECT_EQ(Message(82), "Voulez-vous enregistrer le segment actuel avant de quitter ?");
}

TEST_F(Messages, EntriesThirtyOneAndThirtyThreeAreComposedWithACarriageReturn) {
    LoadLanguage(0);
    // The line break is a lone carriage return, without a line feed.
    EXPECT_EQ(Message(31), "VESKAR Pelorin encountered an error finding PowerPoint!\rUnable to Continue");
    EXPECT_EQ(Message(33), "VESKAR Pelorin encountered an error finding VESKAR Corvane!\rUnable to Continue");
    LoadLanguage(2);
    EXPECT_EQ(Message(31),
              "Ein Fehler ist aufgetreten w\xC3\xA4hrend VESKAR Pelorin versucht hat, PowerPoint zu finden!\r"
              "Der Vorgang wird abgebrochen.");
    // The German entry 33 has a comma before "während" that entry 31 lacks, so the two texts can't
    // be built from one shared phrase.
    EXPECT_NE(Message(33).find("aufgetreten, w\xC3\xA4hrend"), std::string::npos);
}

TEST_F(Messages, EmptyUntilTheFirstLoad) {
    EXPECT_EQ(Message(0), "");
    EXPECT_EQ(HelpFile(), "");
    // The range check does not depend on a loaded table: a valid index gives empty text before the
    // first load, an index past the end throws.
    EXPECT_THROW(Message(84), std::out_of_range);
}

}  // namespace
