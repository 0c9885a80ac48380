#pragma once

#include <QColor>

#include <array>

// A pattern laid over the body colour: how much of it, in what colour.
struct Marking {
    double amount;
    QColor colour;
};

// What one picture set is made of. Strengths are 0 (none) to about 1.
struct Material {
    const char* folder; // resource folder: :/runes/<folder>/
    QColor light;       // body colour on the side the light comes from
    QColor dark;        // body colour on the far side
    QColor groove;      // colour at the bottom of the carving
    double roughness;   // unevenness of the surface: 0 polished, 1 rough-hewn
    double mottle;      // large soft clouds in the body colour
    double grain;       // fine speckle of the surface
    Marking veins;      // thin winding lines (jade's veins, ice's cracks): their strength
    Marking flecks;     // small spots: how many per 100 square pixels of stone
    double shine;       // strength of the highlight
    double shininess;   // narrowness of the highlight
};

namespace Materials {
// In picture set order: Gold, Ice, Jade, Spirit, Stone.
const std::array<Material, 5>& all();
} // namespace Materials
