// Sentences of 3 to 24 words over a vocabulary of 60000 made-up words, drawn by Zipf's law, so
// that a few words are in most units and most words in few (as in a real memory). The memory
// benchmarks and the team-memory benchmark draw the same sentences from the same seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class ZipfSentences {
public:
    explicit ZipfSentences(uint32_t seed) : random_(seed) {
        for (std::size_t i = 0; i < kWords; ++i) {
            std::string word;
            for (std::size_t k = i + 1; k > 0; k /= 21) word += "bcdfghjklmnpqrstvwxyz"[k % 21], word += "aeiou"[k % 5];
            words_.push_back(word);
            weights_.push_back(1.0 / static_cast<double>(i + 1));
        }
        pick_ = std::discrete_distribution<std::size_t>(weights_.begin(), weights_.end());
    }
    std::vector<std::size_t> Next() {
        std::vector<std::size_t> sentence(3 + random_() % 22);
        for (std::size_t& word : sentence) word = pick_(random_);
        return sentence;
    }
    std::string Text(const std::vector<std::size_t>& sentence) const {
        std::string text;
        for (std::size_t word : sentence) text += (text.empty() ? "" : " ") + words_[word];
        return text + ".";
    }
    // A variant of `sentence` of the given kind (0 to 3, in turn): one word replaced, deleted or
    // inserted, or a new sentence the memory does not hold.
    std::vector<std::size_t> Variant(std::vector<std::size_t> sentence, std::size_t kind) {
        switch (kind % 4) {
        case 0: sentence[Random() % sentence.size()] = RandomWord(); break;
        case 1: sentence.erase(sentence.begin() + static_cast<std::ptrdiff_t>(Random() % sentence.size())); break;
        case 2: sentence.insert(sentence.begin() + static_cast<std::ptrdiff_t>(Random() % sentence.size()), RandomWord()); break;
        default: sentence = Next(); break;
        }
        return sentence;
    }
    std::size_t RandomWord() { return pick_(random_); }
    uint32_t Random() { return random_(); }

private:
    static constexpr std::size_t kWords = 60000;
    std::mt19937 random_;
    std::vector<std::string> words_;
    std::vector<double> weights_;
    std::discrete_distribution<std::size_t> pick_;
};
