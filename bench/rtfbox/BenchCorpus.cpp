// The benchmark corpus generator.
#include "BenchCorpus.h"

#include <array>
#include <random>
#include <string_view>

namespace rtfbox::bench {
namespace {

constexpr std::array<std::string_view, 24> kWords = {
    "the", "translation", "memory", "segment", "presentation", "slide", "text", "of", "and", "with",
    "caf\\'e9", "na\\'efve", "Gr\\'f6\\'dfe", "\\u945?\\u955?\\u966?\\u945?", "\\u1090?\\u1077?\\u1082?\\u1089?\\u1090?",
    "\\u26085?\\u26412?", "format", "window", "editing", "box", "source", "target", "\\'93quoted\\'94", "match"};

}  // namespace

std::string TextHeavyRtf(std::size_t targetBytes) {
    // The constant seed restarts the same draws on every call, so the size alone decides the text.
    std::mt19937 random(42);
    std::uniform_int_distribution<std::size_t> word(0, kWords.size() - 1);
    std::uniform_int_distribution<int> chance(0, 99);
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
        "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fmodern\\fcharset0 Courier New;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;\\red0\\green0\\blue192;}\n"
        "\\viewkind4\\uc1\\pard\\plain\\f0\\fs24\n";
    // The spare bytes hold what the last round adds past the target, plus the closing brace.
    rtf.reserve(targetBytes + 256);
    int wordsInParagraph = 0;
    while (rtf.size() < targetBytes) {
        const int roll = chance(random);
        // Rolls 0 to 3 give bold, 4 to 6 coloured italic, 7 the third font, and the other 92 plain
        // text.
        if (roll < 4) {
            rtf += "{\\b ";
            rtf += kWords[word(random)];
            rtf += "} ";
        } else if (roll < 7) {
            rtf += "{\\i\\cf2 ";
            rtf += kWords[word(random)];
            rtf += "} ";
        } else if (roll < 8) {
            rtf += "{\\f2\\fs20 ";
            rtf += kWords[word(random)];
            rtf += "} ";
        } else {
            rtf += kWords[word(random)];
            rtf += ' ';
        }
        if (++wordsInParagraph == 90) {
            rtf += "\\par\n\\pard\\plain\\f0\\fs24 ";
            wordsInParagraph = 0;
        }
    }
    rtf += "\\par\n}";
    return rtf;
}

}  // namespace rtfbox::bench
