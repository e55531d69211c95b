// The benchmark's material: unique pairs from the corpus TMX, held-out and perturbed queries,
// and synthetic growth of the memory from the real pairs.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace corvanebench {

struct Pair {
    std::string source;
    std::string target;
};

struct Query {
    std::string kind;  // held-out, exact, delete, replace, insert, swap, case, punctuation, number
    std::string text;
};

// Unique sources (the first translation of each), in file order.
std::vector<Pair> ReadPairs(const std::string& tmxPath);

struct Material {
    std::vector<Pair> memory;    // what the memory holds (real pairs)
    std::vector<Query> queries;  // held-out, exact and perturbed
};

// Holds out `heldOut` pairs as queries and makes `perKind` queries of every other kind from
// the memory's own sources. Deterministic for a seed.
Material MakeMaterial(std::vector<Pair> pairs, std::size_t heldOut, std::size_t perKind, uint32_t seed);

// Grows the memory to `size` units: new sources are real ones with one or two words replaced
// by words of the corpus and one inserted, so they look like real segments without being
// copies.
std::vector<Pair> Grow(const std::vector<Pair>& real, std::size_t size, uint32_t seed);

// Writes the pairs as a TMX file (en -> de).
void WriteTmx(const std::vector<Pair>& pairs, const std::string& path);

}  // namespace corvanebench
