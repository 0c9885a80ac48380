#pragma once

#include <QString>

struct RuneEntry {
    const char* name;
    const char* description;
    const char* keywords;
    const char* alternativeNames;
};

// The constant table of runes: slot 0 is empty, slots 1 to 25 in alphabetical order.
// The index is also the picture position in every picture set.
namespace RuneCatalogue {
inline constexpr int First = 1;
inline constexpr int Last = 25;
// Slots 0 to 25; any other index yields the empty slot 0.
const RuneEntry& at(int index);
} // namespace RuneCatalogue
