// The tools' shared command line: language tags as BCP 47 has them, and counted nouns.
#include <gtest/gtest.h>

#include "cli/CommandLine.h"

namespace {

// Checks the form of language tags with one test per table row, and the wording of counted nouns
// with a few direct calls. Each row goes through TestWithParam to IsLanguageTag, and its text also
// supplies the test's name and its printed form.
struct TagCase {
    const char* tag;
    bool wellFormed;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TagCase.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const TagCase& c, std::ostream* out) { *out << '"' << c.tag << '"'; }

class LanguageTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(LanguageTag, IsCheckedAsBcp47) { EXPECT_EQ(cli::IsLanguageTag(GetParam().tag), GetParam().wellFormed); }

// The refused rows cover empty subtags, a wrong separator, subtags over eight characters, and a
// singleton with nothing after it, such as the final u in en-US-u.
INSTANTIATE_TEST_SUITE_P(Tags, LanguageTag,
                         ::testing::Values(TagCase{"en", true}, TagCase{"de-CH", true}, TagCase{"DE-ch", true},
                                           TagCase{"zh-Hant-TW", true}, TagCase{"sr-Latn-RS", true},
                                           TagCase{"es-419", true}, TagCase{"sl-rozaj-biske", true},
                                           TagCase{"de-CH-1901", true}, TagCase{"en-US-u-ca-gregory", true},
                                           TagCase{"zh-yue-HK", true}, TagCase{"x-klingon", true},
                                           TagCase{"en-x-private", true}, TagCase{"", false},
                                           TagCase{"e", false}, TagCase{"en_US", false}, TagCase{"en-", false},
                                           TagCase{"-en", false}, TagCase{"en--US", false},
                                           TagCase{"abcdefghi", false}, TagCase{"12", false},
                                           TagCase{"en-US-u", false}, TagCase{"x", false},
                                           TagCase{"en-toolongsubtag", false}, TagCase{"de CH", false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores. The index
                             // keeps them unique, since de-CH and "de CH" both turn into de_CH:
                             // they become Case1_de_CH and Case23_de_CH.
                             std::string name = info.param.tag;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return "Case" + std::to_string(info.index) + "_" + name;
                         });

TEST(CountedTest, SingularForOne) {
    // Only 1 takes the singular, so 0 goes with the plural. The caller supplies both forms, which
    // lets "entries" work without a spelling rule.
    EXPECT_EQ(cli::Counted(1, "unit", "units"), "1 unit");
    EXPECT_EQ(cli::Counted(0, "unit", "units"), "0 units");
    EXPECT_EQ(cli::Counted(2, "entry", "entries"), "2 entries");
}

}  // namespace
