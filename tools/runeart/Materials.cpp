/*
 * Holds the fixed table of materials behind the picture sets and hands it out by reference; the
 * array has static storage, so callers may keep that reference for the whole program.
 */
#include "Materials.h"

namespace {
// Entries follow the order stated for Materials::all. A Marking written as {} has amount 0, so a
// material without veins or flecks leaves that field empty.
const std::array<Material, 5> materials = {{
    {.folder = "gold",
     .light = QColor(250, 221, 118),
     .dark = QColor(184, 126, 28),
     .groove = QColor(92, 56, 8),
     .roughness = 0.35,
     .mottle = 0.25,
     .grain = 0.10,
     .veins = {},
     .flecks = {},
     .shine = 0.75, // metal: a broad, bright highlight
     .shininess = 14},
    {.folder = "ice",
     .light = QColor(250, 253, 255),
     .dark = QColor(190, 214, 232),
     .groove = QColor(96, 140, 178),
     .roughness = 0.55,
     .mottle = 0.20,
     .grain = 0.04,
     .veins = {0.55, QColor(160, 196, 222)}, // cracks
     .flecks = {},
     .shine = 0.60,
     .shininess = 30},
    {.folder = "jade",
     .light = QColor(134, 206, 150),
     .dark = QColor(34, 118, 72),
     .groove = QColor(12, 58, 32),
     .roughness = 0.20, // polished
     .mottle = 0.45,
     .grain = 0.05,
     .veins = {0.45, QColor(196, 236, 204)},
     .flecks = {},
     .shine = 0.55,
     .shininess = 34},
    {.folder = "spirit",
     .light = QColor(248, 196, 214),
     .dark = QColor(206, 112, 150),
     .groove = QColor(112, 40, 72),
     .roughness = 0.45,
     .mottle = 0.20,
     .grain = 0.06,
     .veins = {},
     .flecks = {1.6, QColor(255, 246, 240)}, // pale flecks
     .shine = 0.25,
     .shininess = 20},
    {.folder = "stone",
     .light = QColor(192, 190, 184),
     .dark = QColor(118, 116, 111),
     .groove = QColor(56, 55, 52),
     .roughness = 0.90,
     .mottle = 0.30,
     .grain = 0.14, // more costs the @2x pictures their sharpness within the byte budget
     .veins = {},
     .flecks = {0.9, QColor(70, 69, 66)}, // dark specks of granite
     .shine = 0.06,
     .shininess = 10},
}};
} // namespace

const std::array<Material, 5>& Materials::all()
{
    return materials;
}
