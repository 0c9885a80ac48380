#include "RuneCatalogue.h"

namespace {
// Texts are filled in by the catalogue work; names in place so the card shows something.
constexpr RuneEntry catalogue[26] = {
    {"", "", "", ""},        {"Algiz", "", "", ""},    {"Ansuz", "", "", ""},
    {"Berkano", "", "", ""}, {"Blank", "", "", ""},    {"Dagaz", "", "", ""},
    {"Ehwas", "", "", ""},   {"Eihwas", "", "", ""},   {"Fehu", "", "", ""},
    {"Gebo", "", "", ""},    {"Hagalaz", "", "", ""},  {"Ingwaz", "", "", ""},
    {"Isa", "", "", ""},     {"Jera", "", "", ""},     {"Kenaz", "", "", ""},
    {"Laguz", "", "", ""},   {"Mannaz", "", "", ""},   {"Nauthiz", "", "", ""},
    {"Othala", "", "", ""},  {"Perthro", "", "", ""},  {"Raidho", "", "", ""},
    {"Sowilo", "", "", ""},  {"Thurisaz", "", "", ""}, {"Tiwas", "", "", ""},
    {"Uruz", "", "", ""},    {"Wunjo", "", "", ""},
};
} // namespace

const RuneEntry& RuneCatalogue::at(int index) {
    if (index < 0 || index > Last)
        return catalogue[0];
    return catalogue[index];
}
