// Writes the benchmarks' talk deck of N slides to a file, for timing the command-line tools
// (and the script they are measured against) on it: write_talk_deck N OUT.pptx
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestDecks.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: write_talk_deck SLIDES OUT.pptx\n");
        return 2;
    }
    const std::string bytes = pptxtest::Zip(pptxtest::TalkDeck(std::atoi(argv[1])));
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "write_talk_deck: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
