// The number and text conventions every part of the system shares.
#include <gtest/gtest.h>

#include <limits>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/Utf8.h"
#include "automation/Variant.h"

using namespace automation;

namespace {

// Returns 0 when the call raises nothing, so an expected error that fails to appear shows up as a
// mismatch. Exceptions of other types pass through and fail the test.
int ErrorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

TEST(LeadingNumber, ReadsTheLongestLeadingDecimalNumber) {
    // Blanks are skipped even between digits, so "1 2" reads as 12 and "- 3" as -3. Reading ends
    // at the first character that cannot continue the number: a second point, the e of an
    // exponent, or a comma, which is not taken as a decimal sign whatever the locale. Text without
    // digits gives 0 and no error.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"150%", 150}, {"10.5", 10.5}, {"  12", 12}, {"4x", 4},     {"abc", 0},      {"", 0},
        {"-1", -1},    {"+7", 7},      {"1 2", 12},  {"1.2.3", 1.2}, {"-.5", -0.5}, {"2.5e3", 2.5},
        {".", 0},      {"- 3", -3},    {"0,5", 0},   {"\t9\n", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value);
    }
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
    // A value exactly halfway goes to the even neighbour: 2.5 lies between 2 and 3 and gives 2,
    // while 3.5 gives 4. The last two pairs show that the rule covers exact halves only; 2.5001
    // goes up to 3.
    const std::pair<double, double> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4},   {-0.5, 0},
                                               {-1.5, -2}, {-2.5, -2}, {10.5, 10}, {11.5, 12}, {2.4999, 2}, {2.5001, 3}};
    for (auto [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(RoundHalfEven(in), out);
    }
}

TEST(RoundToInteger, OverflowsWithErrorSix) {
    // The range is checked after rounding. 32767.4 rounds to 32767 and fits, and -32768.5 rounds
    // to the even -32768 and fits too, but 32767.5 rounds to the even 32768, one more than 16 bits
    // can hold.
    EXPECT_EQ(RoundToInt16(32767.4), 32767);
    EXPECT_EQ(RoundToInt16(-32768.5), -32768);
    EXPECT_EQ(ErrorNumberOf([] { RoundToInt16(32767.5); }), error::Overflow);
    EXPECT_EQ(ErrorNumberOf([] { RoundToInt32(3e9); }), error::Overflow);
    EXPECT_EQ(ErrorNumberOf([] { RoundToByte(-1); }), error::Overflow);
    // NaN compares false with every limit, so a plain check for "too small or too large" would let
    // it through. It has to count as overflow.
    EXPECT_EQ(ErrorNumberOf([] { RoundToInt32(std::numeric_limits<double>::quiet_NaN()); }), error::Overflow);
}

TEST(NumberText, HasNoLeadingBlankAndNoTrailingZeros) {
    EXPECT_EQ(NumberText(int64_t{7500}), "7500");
    EXPECT_EQ(NumberText(int64_t{-1}), "-1");
    // Whole doubles lose their point as well as their zeros, so 100.0 reads the same as the
    // integer 100.
    EXPECT_EQ(NumberText(10.5), "10.5");
    EXPECT_EQ(NumberText(100.0), "100");
    EXPECT_EQ(NumberText(0.25), "0.25");
}

TEST(SingleText, ShowsAtMostSevenSignificantDigits) {
    // Seven whole digits still fit, so 1234567 stays as it is. With eight digits the value is
    // rounded to seven and written with an exponent: 12345678 becomes 1.234568E+07. The separator
    // replaces the decimal point only.
    const struct {
        float value;
        const char* separator;
        const char* text;
    } cases[] = {
        {18.0f, ".", "18"},        {10.5f, ".", "10.5"},        {10.5f, ",", "10,5"},     {33.3f, ".", "33.3"},
        {0.0f, ".", "0"},          {-25.0f, ".", "-25"},        {1234567.0f, ".", "1234567"},
        {12345678.0f, ".", "1.234568E+07"}, {0.001f, ".", "0.001"}, {1.0f / 3.0f, ".", "0.3333333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SingleText(c.value, c.separator), c.text);
    }
}

TEST(VariantConversion, FollowsTheAutomationRules) {
    // True is -1, all bits set, as Automation defines it, and not the 1 of C++.
    EXPECT_EQ(Variant(true).ToInt32(), -1);
    EXPECT_EQ(Variant(true).ToString(), "True");
    EXPECT_EQ(Variant(false).ToDouble(), 0);
    EXPECT_EQ(Variant("12abc").ToInt32(), 12);
    // Text goes through the number rules above and is then rounded half to even, so "2.5" gives 2
    // and "3.5" gives 4.
    EXPECT_EQ(Variant("2.5").ToInt16(), 2);
    EXPECT_EQ(Variant("3.5").ToInt16(), 4);
    // The words for true and false are recognised in any case and with blanks around them. Other
    // text is read as a number, where anything but 0 is true.
    EXPECT_EQ(Variant("TRUE").ToBool(), true);
    EXPECT_EQ(Variant(" false ").ToBool(), false);
    EXPECT_EQ(Variant("0").ToBool(), false);
    EXPECT_EQ(Variant("7").ToBool(), true);
    EXPECT_EQ(Variant(int32_t{42}).ToString(), "42");
    EXPECT_EQ(Variant(12.5f).ToString(), "12.5");
    EXPECT_EQ(Variant().ToString(), "");
    EXPECT_EQ(Variant().ToInt32(), 0);
    EXPECT_EQ(Variant(int32_t{200}).ToByte(), 200);
}

TEST(VariantConversion, FailsWithTheStandardErrors) {
    // Stricter than LeadingNumber, which reads such text as 0: text that is neither a truth word
    // nor a number is a type mismatch here, and so is empty text.
    EXPECT_EQ(ErrorNumberOf([] { Variant("a").ToBool(); }), error::TypeMismatch);
    EXPECT_EQ(ErrorNumberOf([] { Variant("").ToBool(); }), error::TypeMismatch);
    EXPECT_EQ(ErrorNumberOf([] { Variant(std::vector<Variant>{1, 2}).ToInt32(); }), error::TypeMismatch);
    EXPECT_EQ(ErrorNumberOf([] { Variant(int32_t{40000}).ToInt16(); }), error::Overflow);
    EXPECT_EQ(ErrorNumberOf([] { Variant(int32_t{256}).ToByte(); }), error::Overflow);
    // The largest finite single is about 3.4e38, so 1e39 must fail instead of turning into
    // infinity.
    EXPECT_EQ(ErrorNumberOf([] { Variant(1e39).ToSingle(); }), error::Overflow);
    EXPECT_EQ(ErrorNumberOf([] { Variant("x").ToObject(); }), error::ObjectRequired);
    // Null differs from an empty Variant, which converts to "" and 0 without an error.
    EXPECT_EQ(ErrorNumberOf([] { Variant::Null().ToString(); }), error::InvalidUseOfNull);
}

TEST(Error, CarriesNumberSourceAndStandardDescription) {
    const Error e(error::SubscriptOutOfRange, "Pelorin");
    EXPECT_EQ(e.number(), 9);
    EXPECT_EQ(e.source(), "Pelorin");
    // Constructed without a description, an error takes the standard one for its number. A
    // description passed in takes precedence, as with "custom" below.
    EXPECT_EQ(e.description(), "Subscript out of range");
    const Error own(error::PresentationNotFound, "Pelorin");
    EXPECT_EQ(own.number(), -2147218504);
    EXPECT_EQ(own.description(), "Error Finding Presentation");
    EXPECT_EQ(Error(5, "", "custom").description(), "custom");
    EXPECT_EQ(e.WithSource("Other").source(), "Other");
}

TEST(Utf8, CountsCodePointsNotBytes) {
    // The four characters take 1, 2, 4 and 1 bytes, eight in all, so an answer in bytes differs
    // from one in code points: z stands at code point 3 but at byte 7.
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80z";  // a, e-acute, an emoji, z
    EXPECT_EQ(CodePointCount(text), 4u);
    EXPECT_EQ(SubstrCodePoints(text, 1, 2), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(FindCodePoints(text, "z"), 3u);
    EXPECT_EQ(ToUtf8(ToUtf32(text)), text);
    // Counting each invalid byte as one keeps positions defined for damaged text, with no
    // exception and no skipped bytes.
    EXPECT_EQ(CodePointCount("\xFF\xFE"), 2u);  // invalid bytes count one each
    EXPECT_TRUE(EqualsNoCase("RegisterClient", "registerclient"));
}

}  // namespace
