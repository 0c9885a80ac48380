/*
 * Renders one carved stone picture from a material, a glyph, a scale and a seed. The outline, its
 * offset shadow and the carved strokes are rasterised into float coverage fields at the output
 * size and blurred into a rounded rim, a soft shadow and smooth grooves. Those, a bulge and noise
 * bumps combine into a height field measured in 1x pixels. Each pixel gets the material's colour
 * with veins and flecks, is lit from the field's slope, and is blended by stone coverage over a
 * white background darkened by the shadow. The outline and then the flecks draw from one PRNG, so
 * the seed fixes both.
 */
#include "StonePainter.h"

#include "Noise.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// Geometry is laid out in units of the 1x picture and scaled when drawn, so the @2x picture is the
// same stone drawn finer.
constexpr double GlyphHeightPerStoneHeight = 0.56;
// Stroke width of the carving in 1x pixels, before the groove blur.
constexpr double GrooveWidth = 7.0;
constexpr double DomeHeight = 12.0; // rise of the stone's rounded edge
constexpr double BulgeHeight = 5.0; // rise of the whole face towards its middle
constexpr double BumpHeight = 1.8;  // unevenness of the roughest surface
// Depth subtracted where the groove field reaches 1.
constexpr double GrooveDepth = 4.5;
// How much the background darkens at full shadow: 1 - 0.22 leaves 0.78, pixel value 199.
constexpr double ShadowStrength = 0.22;

// A row-major grid of floats at the output resolution.
struct Field {
    int width;
    int height;
    std::vector<float> values;

    Field(int w, int h)
        : width(w)
        , height(h)
        , values(std::size_t(w) * std::size_t(h), 0.0f)
    {}
    // Writable access does no bounds check; callers keep x and y inside the grid.
    float& at(int x, int y) { return values[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    // Read access clamps to the nearest edge cell, so neighbour reads at x - 1 or x + 1 on the
    // border repeat the edge value; paint relies on this for its slopes.
    float at(int x, int y) const
    {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return values[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// How much of each pixel the drawing covers, 0 to 1, antialiased.
Field coverage(int width, int height, int scale, const std::function<void(QPainter&)>& draw)
{
    // Only the alpha channel is read back, and premultiplying leaves alpha as it was drawn.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in this block so it has finished drawing before the scan lines are
        // read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Scaling lets draw work in 1x units at any output scale.
        painter.scale(scale, scale);
        draw(painter);
    }
    Field field(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            field.at(x, y) = float(qAlpha(line[x])) / 255.0f;
    }
    return field;
}

// Three box blurs in each direction: close to a Gaussian, and cheap.
Field blurred(Field field, int radius)
{
    // Each line is copied out before it is overwritten, because the running sum still needs the
    // unblurred values behind the current cell.
    std::vector<float> line;
    const auto pass = [&](int length, int lines, auto&& cell) {
        line.resize(std::size_t(length));
        for (int l = 0; l < lines; ++l) {
            for (int i = 0; i < length; ++i)
                line[std::size_t(i)] = cell(i, l);
            // The first window covers -radius to radius, and indices below 0 read the first cell.
            double sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += line[std::size_t(std::clamp(i, 0, length - 1))];
            for (int i = 0; i < length; ++i) {
                cell(i, l) = float(sum / (2 * radius + 1));
                sum += line[std::size_t(std::min(i + radius + 1, length - 1))];
                sum -= line[std::size_t(std::max(i - radius, 0))];
            }
        }
    };
    // Three rounds of a horizontal and then a vertical pass; radius 0 leaves the field unchanged.
    for (int round = 0; round < 3; ++round) {
        pass(field.width, field.height, [&](int i, int l) -> float& { return field.at(i, l); });
        pass(field.height, field.width, [&](int i, int l) -> float& { return field.at(l, i); });
    }
    return field;
}

// A pebble: a rounded square-ish ellipse with a few gentle bulges, slightly egg-shaped and tilted.
QPainterPath stoneOutline(Noise::Prng& random)
{
    // Outline points, one every 1.5 degrees.
    constexpr int Points = 240;
    constexpr double Roundness = 2.6; // superellipse exponent: 2 is an ellipse
    constexpr double Margin = 2.5;
    // The centre sits slightly left of and above the picture's middle, in 1x units.
    const QPointF centre(StonePainter::Width * 0.49, StonePainter::Height * 0.485);
    const double radiusX = StonePainter::Width * 0.445;
    const double radiusY = StonePainter::Height * 0.45;

    double bulge[4];
    double phase[4];
    // Four wobbles with 2, 3, 4 and 5 lobes around the outline, each with a random size and phase.
    for (int k = 0; k < 4; ++k) {
        bulge[k] = random.between(0.008, 0.028);
        phase[k] = random.between(0, 2 * std::numbers::pi);
    }
    // These two draws and the eight above decide where the fleck draws begin, so changing their
    // number or order changes every stone's flecks.
    const double egg = random.between(-0.06, 0.06);
    const double tilt = random.between(-0.05, 0.05);

    std::vector<QPointF> points;
    for (int i = 0; i < Points; ++i) {
        const double angle = 2 * std::numbers::pi * i / Points;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        // The superellipse radius of a unit shape is 1 at 0 degrees and about 1.083 at 45 degrees,
        // where an ellipse gives 1, so the sides are fuller and the stone squarer.
        double radius = std::pow(
            std::pow(std::abs(c), Roundness) + std::pow(std::abs(s), Roundness), -1.0 / Roundness);
        for (int k = 0; k < 4; ++k)
            radius *= 1 + bulge[k] * std::cos((k + 2) * angle + phase[k]);
        // The egg term widens the stone on one side of its horizontal axis and narrows it on the
        // other, because s changes sign there.
        const double x = radius * c * radiusX * (1 + egg * s);
        const double y = radius * s * radiusY;
        // Rotates the point, still relative to the centre, by tilt radians.
        points.emplace_back(x * std::cos(tilt) - y * std::sin(tilt),
                            x * std::sin(tilt) + y * std::cos(tilt));
    }
    // Bulges and tilt may push the stone out of the picture: shrink it back inside the margin.
    double fit = 1.0;
    // fit is the largest factor, at most 1, that keeps every point inside the margin. The right
    // and bottom get 1.5 and 2.5 more, the amounts paint shifts the shadow by.
    for (QPointF p : points) {
        if (p.x() < 0)
            fit = std::min(fit, (centre.x() - Margin) / -p.x());
        else if (p.x() > 0)
            fit = std::min(fit, (StonePainter::Width - Margin - 1.5 - centre.x()) / p.x());
        if (p.y() < 0)
            fit = std::min(fit, (centre.y() - Margin) / -p.y());
        else if (p.y() > 0)
            fit = std::min(fit, (StonePainter::Height - Margin - 2.5 - centre.y()) / p.y());
    }
    QPainterPath outline;
    // The points are relative to the centre, so fit scales the stone about its centre before it is
    // placed.
    outline.moveTo(centre + points[0] * fit);
    for (std::size_t i = 1; i < points.size(); ++i)
        outline.lineTo(centre + points[i] * fit);
    outline.closeSubpath();
    return outline;
}

struct Fleck {
    QPointF centre;
    double radius;
    double strength;
};

std::vector<Fleck> scatterFlecks(const Material& material, const QRectF& stone, Noise::Prng& random)
{
    std::vector<Fleck> flecks;
    // The area of the ellipse inside the stone's bounding box: 100 by 134 gives about 10524 square
    // pixels.
    const double area = std::numbers::pi * stone.width() * stone.height() / 4;
    // flecks.amount counts flecks per 100 square 1x pixels, so 2 in that box gives 210 and 0 gives
    // none.
    const int count = int(material.flecks.amount * area / 100);
    while (int(flecks.size()) < count) {
        // All four values are drawn before the test, so a rejected try still uses up its draws.
        const double u = random.between(-1, 1);
        const double v = random.between(-1, 1);
        const double radius = random.between(0.35, 1.25);
        const double strength = random.between(0.5, 1.0);
        // Keeps centres a little inside the ellipse; roughly three tries in four pass.
        if (u * u + v * v > 0.95)
            continue;
        flecks.push_back({stone.center() + QPointF(u * stone.width() / 2, v * stone.height() / 2),
                          radius, strength});
    }
    return flecks;
}

Field fleckCover(const std::vector<Fleck>& flecks, int width, int height, int scale)
{
    Field field(width, height);
    for (const Fleck& fleck : flecks) {
        // Fleck geometry is in 1x units and is scaled here to output pixels.
        const double cx = fleck.centre.x() * scale;
        const double cy = fleck.centre.y() * scale;
        const double r = fleck.radius * scale;
        // Only pixels within one pixel of the disc's bounding square are visited, clamped to the
        // field.
        for (int y = std::max(0, int(cy - r - 1)); y <= std::min(height - 1, int(cy + r + 1));
             ++y) {
            for (int x = std::max(0, int(cx - r - 1)); x <= std::min(width - 1, int(cx + r + 1));
                 ++x) {
                const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                // Gives a disc with a one-pixel soft edge. With r = 2, a pixel centre at distance
                // 2 gets half the strength, and one at 2.5 or beyond gets nothing.
                const double cover = std::clamp(r + 0.5 - distance, 0.0, 1.0) * fleck.strength;
                // Overlapping flecks keep the stronger cover rather than adding up.
                field.at(x, y) = std::max(field.at(x, y), float(cover));
            }
        }
    }
    return field;
}

struct Rgb {
    double r, g, b;
};

Rgb rgb(const QColor& colour)
{
    return {colour.redF(), colour.greenF(), colour.blueF()};
}

Rgb mixed(Rgb a, Rgb b, double t)
{
    // t = 0 gives a and t = 1 gives b; t is not clamped here.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double smoothStep(double edge0, double edge1, double x)
{
    // The result is 0 at or below edge0, 1 at or above edge1, and a smooth ramp between them;
    // edge0 and edge1 must differ.
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Where a pixel centre lies: in 1x pixels, and relative to the stone (-1 to 1 across it).
struct Spot {
    double x, y;
    double u, v;
};

Spot spot(int x, int y, int scale, const QRectF& stone)
{
    // The pixel centre is converted back to 1x units, so every scale samples the same positions on
    // the stone.
    const double px = (x + 0.5) / scale;
    const double py = (y + 0.5) / scale;
    // u and v are -1 at the left and top of the stone's bounding box, 0 at its centre and 1 at its
    // right and bottom.
    return {px, py, (px - stone.center().x()) / (stone.width() / 2),
            (py - stone.center().y()) / (stone.height() / 2)};
}

// The surface's height in 1x pixels: a dome at the rim, a bulge over the face, bumps, and the
// carving cut into it.
Field surfaceHeight(const Material& material, const Field& dome, const Field& groove,
                    const QRectF& stone, int scale, std::uint64_t seed)
{
    Field surface(dome.width, dome.height);
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            const Spot at = spot(x, y, scale, stone);
            // Flat where it ends, so the bulge leaves no crease on the stone.
            const double fromMiddle = std::min(1.0, at.u * at.u + at.v * at.v);
            // Squaring again makes both height and slope reach 0 at the edge. u = 0.5, v = 0 gives
            // 0.25 and then 0.5625, a rise of about 2.8 pixels.
            const double bulge = (1 - fromMiddle) * (1 - fromMiddle);
            // The seed offsets keep the bumps apart from the clouds, veins and grain, which use
            // the same seed.
            const double bumps = Noise::fractal(at.x / 9, at.y / 9, seed + 101, 3);
            // Heights are in 1x pixels: the rim dome adds up to 12, the bulge up to 5, the bumps
            // scale with roughness, and the groove cuts down 4.5.
            surface.at(x, y) =
                float(DomeHeight * dome.at(x, y) + BulgeHeight * bulge +
                      BumpHeight * material.roughness * bumps - GrooveDepth * groove.at(x, y));
        }
    }
    return surface;
}

// The material's own colour at a spot, before light: its gradient, clouds, veins and flecks.
Rgb surfaceColour(const Material& material, const Spot& at, double fleck, std::uint64_t seed)
{
    // tone 0 is the light colour and 1 the dark: the top left corner, u = v = -1, gives 0.08 and
    // the bottom right 0.92.
    double tone = 0.5 + 0.3 * (0.6 * at.u + 0.8 * at.v); // lighter towards the light
    // Clouds move tone by mottle times 1.4 times the noise's offset from 0.5; the result is
    // clamped to 0 to 1 below.
    tone += material.mottle * 1.4 * (Noise::fractal(at.x / 20, at.y / 20, seed + 11, 3) - 0.5);
    Rgb colour = mixed(rgb(material.light), rgb(material.dark), std::clamp(tone, 0.0, 1.0));
    if (material.veins.amount > 0) {
        const double n = Noise::fractal(at.x / 28, at.y / 28, seed + 31, 4);
        // vein is 1 where the noise is exactly 0.5 and fades to 0 by 0.03 away from that value, so
        // veins follow thin lines along that level.
        const double vein = 1 - smoothStep(0.0, 0.03, std::abs(n - 0.5));
        colour = mixed(colour, rgb(material.veins.colour), material.veins.amount * vein);
    }
    // Flecks are laid over last, at their own cover.
    return mixed(colour, rgb(material.flecks.colour), fleck);
}

// Light from the upper left, towards the viewer: a diffuse part and a highlight.
struct Light {
    static constexpr double Ambient = 0.45;
    double x, y, z;    // towards the light
    double hx, hy, hz; // halfway between the light and the viewer, for the highlight

    Light()
    {
        // The light direction is (-0.5, -0.65, 0.75) normalised. Negative y points up the image,
        // so the light comes from the upper left, and z points toward the viewer.
        const double length = std::sqrt(0.5 * 0.5 + 0.65 * 0.65 + 0.75 * 0.75);
        x = -0.5 / length;
        y = -0.65 / length;
        z = 0.75 / length;
        // Half vector: the light direction plus the viewer's (0, 0, 1), normalised.
        const double half = std::sqrt(x * x + y * y + (z + 1) * (z + 1));
        hx = x / half;
        hy = y / half;
        hz = (z + 1) / half;
    }

    // How bright a surface of this slope (height change per 1x pixel) is; a flat face is 1.
    double diffuse(double dx, double dy) const
    {
        // (-dx, -dy, 1) divided by this length is the surface normal.
        const double length = std::sqrt(dx * dx + dy * dy + 1);
        const double facing = std::max(0.0, (-dx * x - dy * y + z) / length);
        // Dividing by z makes a flat face 1, because facing is then z and 0.45 + 0.55 = 1. Faces
        // tilted toward the light go above 1, and faces turned away fall to 0.45.
        return Ambient + (1 - Ambient) / z * facing;
    }
    double highlight(double dx, double dy, double shininess) const
    {
        const double length = std::sqrt(dx * dx + dy * dy + 1);
        // A Blinn-Phong term: the cosine between the normal and the half vector, raised to
        // shininess.
        return std::pow(std::max(0.0, (-dx * hx - dy * hy + hz) / length), shininess);
    }
};

} // namespace

QImage StonePainter::paint(const Material& material, const RuneGlyph& glyph, int scale,
                           std::uint64_t seed)
{
    Noise::Prng random(seed);
    const int width = Width * scale;
    const int height = Height * scale;

    // The outline must come first: it takes the PRNG's first draws, and scatterFlecks continues
    // from there.
    const QPainterPath outline = stoneOutline(random);
    const QRectF stone = outline.boundingRect();
    // The carving is centred on the outline's bounding box and is 0.56 of its height.
    const QPainterPath carving =
        RuneGlyphs::path(glyph, stone.center(), stone.height() * GlyphHeightPerStoneHeight);

    const Field body = coverage(width, height, scale,
                                [&](QPainter& painter) { painter.fillPath(outline, Qt::black); });
    // The shadow is the outline shifted 1.5 right and 2.5 down in 1x units and blurred by three 1x
    // pixels.
    const Field shadow = blurred(coverage(width, height, scale,
                                          [&](QPainter& painter) {
                                              painter.translate(1.5, 2.5);
                                              painter.fillPath(outline, Qt::black);
                                          }),
                                 3 * scale);
    // The blurred body rises from 0 outside to 1 well inside; it becomes the rounded rim in the
    // height field and darkens the rim below.
    const Field dome = blurred(body, 5 * scale);
    // The groove is blurred by one 1x pixel so the cut has sloping sides that the lighting can
    // catch.
    const Field groove =
        blurred(coverage(width, height, scale,
                         [&](QPainter& painter) {
                             painter.strokePath(carving, QPen(Qt::black, GrooveWidth, Qt::SolidLine,
                                                              Qt::RoundCap, Qt::RoundJoin));
                         }),
                scale);
    const Field flecks = fleckCover(scatterFlecks(material, stone, random), width, height, scale);
    const Field surface = surfaceHeight(material, dome, groove, stone, scale, seed);
    const Light light;

    // The output is opaque: the stone is blended with the background here, not through alpha.
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Spot at = spot(x, y, scale, stone);
            const double carved = groove.at(x, y);
            // Inside the groove the colour moves up to 85% of the way toward the material's groove
            // colour.
            const Rgb colour = mixed(surfaceColour(material, at, flecks.at(x, y), seed),
                                     rgb(material.groove), 0.85 * carved);

            // Central differences over two output pixels, times scale over 2, give the slope per
            // 1x pixel, so light falls the same way at both scales; the clamped reads give border
            // pixels their edge value.
            const double dx = (surface.at(x + 1, y) - surface.at(x - 1, y)) * scale / 2;
            const double dy = (surface.at(x, y + 1) - surface.at(x, y - 1)) * scale / 2;
            // Fine value noise scales the brightness around 1 by material.grain.
            const double grain =
                1 + material.grain * 2 * (Noise::value(at.x * 0.9, at.y * 0.9, seed + 47) - 0.5);
            // Rim darkening is 0.7 where the dome is 0, 1 where it is 1, and 0.925 at 0.5.
            const double rim = 1 - 0.3 * std::pow(1 - dome.at(x, y), 2.0);
            const double shade = light.diffuse(dx, dy) * grain * rim;
            const double highlight =
                material.shine * (1 - 0.8 * carved) * light.highlight(dx, dy, material.shininess);

            const double cover = body.at(x, y);
            const double background = 1 - ShadowStrength * shadow.at(x, y);
            const auto channel = [&](double c) {
                // Light above 1 is clipped before blending, so highlights saturate to white.
                const double lit = std::min(1.0, c * shade + highlight);
                // Coverage blends the lit stone over the shadowed background; at a half-covered
                // edge pixel each contributes half.
                return int(std::lround(255 * (cover * lit + (1 - cover) * background)));
            };
            line[x] = qRgb(channel(colour.r), channel(colour.g), channel(colour.b));
        }
    }
    return image;
}
