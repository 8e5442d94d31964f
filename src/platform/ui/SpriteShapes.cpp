/*
 * Holds the built-in icons as lists of simple parts and turns them into draw commands. Parts are
 * laid out in a unit square, x to the right and y down, and fall into two kinds: boxes, which also
 * serve as circles and rings, and polygons drawn as triangle fans. BuildTable makes the lists
 * once, on the first call of Parts. Draw then scales each part into the target box, tints it and
 * appends it to the frame's list. List order is paint order, so a part that should cover another
 * has to come after it.
 */
#include "SpriteShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

using Kind = SpritePart::Kind;

// The palette is fully opaque, because Tint multiplies these values by the image's colour:
// transparency comes from the image alone.
constexpr Color kWood = {0.55f, 0.34f, 0.16f, 1};
constexpr Color kWoodDark = {0.38f, 0.22f, 0.10f, 1};
constexpr Color kWoodLight = {0.86f, 0.66f, 0.40f, 1};
constexpr Color kWoodEnd = {0.94f, 0.79f, 0.53f, 1};
constexpr Color kStripped = {0.95f, 0.86f, 0.64f, 1};
constexpr Color kStrippedDark = {0.80f, 0.66f, 0.42f, 1};
constexpr Color kGold = {1.00f, 0.80f, 0.16f, 1};
constexpr Color kGoldDark = {0.86f, 0.58f, 0.06f, 1};
constexpr Color kGoldLight = {1.00f, 0.92f, 0.48f, 1};
constexpr Color kTrash = {0.66f, 0.68f, 0.70f, 1};
constexpr Color kTrashDark = {0.45f, 0.47f, 0.50f, 1};
constexpr Color kTrashLight = {0.82f, 0.84f, 0.86f, 1};
constexpr Color kPaper = {0.98f, 0.98f, 0.95f, 1};
constexpr Color kPaperLine = {0.74f, 0.76f, 0.80f, 1};
// Multiplying by white changes nothing, so parts in this colour take on exactly the image's
// colour. Single-colour icons such as Arrow and Check are built from it for that reason.
constexpr Color kWhite = {1, 1, 1, 1};
constexpr Color kInk = {0.20f, 0.20f, 0.26f, 1};
constexpr Color kSkin = {1.00f, 0.84f, 0.70f, 1};
constexpr Color kSkinDark = {0.86f, 0.64f, 0.50f, 1};
constexpr Color kGem = {0.30f, 0.72f, 1.00f, 1};
constexpr Color kGemLight = {0.70f, 0.90f, 1.00f, 1};
constexpr Color kSteel = {0.58f, 0.62f, 0.68f, 1};
constexpr Color kSteelDark = {0.36f, 0.39f, 0.44f, 1};
constexpr Color kYellow = {1.00f, 0.86f, 0.12f, 1};
constexpr Color kRed = {0.90f, 0.26f, 0.20f, 1};
constexpr Color kRedDark = {0.70f, 0.16f, 0.12f, 1};
constexpr Color kLeaf = {0.30f, 0.69f, 0.31f, 1};
constexpr Color kLeafDark = {0.18f, 0.52f, 0.22f, 1};
constexpr Color kLeafLight = {0.55f, 0.82f, 0.40f, 1};
constexpr Color kShirt = {0.26f, 0.55f, 0.86f, 1};
constexpr Color kGlass = {0.62f, 0.85f, 0.98f, 1};
constexpr Color kTyre = {0.18f, 0.18f, 0.21f, 1};

// The rectangle is in unit coordinates, but radius and border are fractions of the target box's
// shorter side, not of this part's own size. A border of 0 means a solid part.
SpritePart Box(Rect r, float radius, Color c, float border = 0) {
    SpritePart p;
    p.kind = Kind::Box;
    p.box = r;
    p.radius = radius;
    p.border = border;
    p.color = c;
    return p;
}
SpritePart Circle(float cx, float cy, float r, Color c, float border = 0) {
    // A square with radius 1, which Draw turns into the full shorter side of the target box, more
    // than half the side of any circle in the table. In a box that is not square the part is
    // stretched along with its position.
    return Box({cx - r, cy - r, 2 * r, 2 * r}, 1, c, border);
}
// Draw fans the triangles out from the first point, so every other point must be visible from it
// in a straight line. Convex outlines can start anywhere; a concave one needs an inner point
// first, with the first rim point repeated at the end to close the shape.
SpritePart Poly(std::vector<Vec2> pts, Color c) {
    SpritePart p;
    p.kind = Kind::Polygon;
    p.points = std::move(pts);
    p.color = c;
    return p;
}
// A thick straight stroke from a to b.
SpritePart Stroke(Vec2 a, Vec2 b, float thickness, Color c) {
    Vec2 d = b - a;
    float len = d.Length();
    // Half the thickness along the stroke's normal. From (0, 0) to (1, 0) with thickness 0.2 this
    // is (0, 0.1), giving corners at y 0.1 and -0.1. A zero-length stroke gets a zero normal
    // instead of a division by zero, and so has no area.
    Vec2 n = len > 0 ? Vec2{-d.y / len, d.x / len} * (thickness * 0.5f) : Vec2{};
    return Poly({a + n, b + n, b - n, a - n}, c);
}
SpritePart StarPoly(Vec2 c, float outer, float inner, Color col) {
    // The centre comes first so the fan follows the notches between the tips instead of painting
    // over them.
    std::vector<Vec2> pts{c};
    // Eleven rim points at 36 degree steps, the last repeating the first to close the outline.
    // With the centre that makes 12 points and so 10 triangles. Even steps are the five tips, and
    // -90 degrees puts the first one at the top because y points down.
    for (int i = 0; i <= 10; ++i) {
        float ang = (-90.0f + 36.0f * static_cast<float>(i)) * kDeg2Rad;
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + std::cos(ang) * r, c.y + std::sin(ang) * r});
    }
    return Poly(std::move(pts), col);
}
// A regular polygon, or a toothed ring when `inner` differs from `outer` (teeth alternate between the two).
SpritePart Teeth(Vec2 c, float outer, float inner, int teeth, Color col) {
    std::vector<Vec2> pts{c};
    // Two steps per tooth, and one more to close the ring. Eight teeth give 22.5 degree steps and
    // 17 rim points; the step count is even, so the last point falls on `outer` just like the
    // first.
    for (int i = 0; i <= teeth * 2; ++i) {
        float ang = (-90.0f + 180.0f / static_cast<float>(teeth) * static_cast<float>(i)) * kDeg2Rad;
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + std::cos(ang) * r, c.y + std::sin(ang) * r});
    }
    return Poly(std::move(pts), col);
}
// A thick arc as short strokes, angles in degrees clockwise from the +x axis (y down).
void Arc(std::vector<SpritePart>& out, Vec2 c, float r, float thickness, float from, float to, Color col) {
    constexpr int kSteps = 5;
    for (int i = 0; i < kSteps; ++i) {
        // The end angle of one stroke and the start angle of the next come from the same formula,
        // so their centre lines join. From -50 to 50 degrees each of the five strokes spans 20
        // degrees.
        float a0 = (from + (to - from) * static_cast<float>(i) / kSteps) * kDeg2Rad;
        float a1 = (from + (to - from) * static_cast<float>(i + 1) / kSteps) * kDeg2Rad;
        out.push_back(Stroke({c.x + std::cos(a0) * r, c.y + std::sin(a0) * r},
                             {c.x + std::cos(a1) * r, c.y + std::sin(a1) * r}, thickness, col));
    }
}
// Both log icons share these shapes and differ only in colours. The dark disc of radius 0.20 under
// the one of 0.17 leaves a rim 0.03 wide, and the last circle is a ring because it has a border.
std::vector<SpritePart> LogParts(Color body, Color dark, Color end) {
    return {Box({0.04f, 0.30f, 0.76f, 0.40f}, 0.12f, body),
            Box({0.12f, 0.40f, 0.40f, 0.04f}, 1, dark),
            Box({0.22f, 0.55f, 0.36f, 0.04f}, 1, dark),
            Circle(0.76f, 0.50f, 0.20f, dark),
            Circle(0.76f, 0.50f, 0.17f, end),
            Circle(0.76f, 0.50f, 0.09f, dark, 0.025f)};
}

// The table is indexed by the enum's value, and Count sets its size. An id that is given no list
// here keeps an empty one and draws nothing, so a new sprite needs its entry in this function.
std::array<std::vector<SpritePart>, static_cast<std::size_t>(SpriteId::Count)> BuildTable() {
    std::array<std::vector<SpritePart>, static_cast<std::size_t>(SpriteId::Count)> t;
    // The explicit reference return type matters: without it the lambda would return a copy and
    // the assignments below would be lost.
    auto at = [&t](SpriteId id) -> std::vector<SpritePart>& { return t[static_cast<std::size_t>(id)]; };
    at(SpriteId::None) = {Box({0, 0, 1, 1}, 0, kWhite)};
    // The same 0.2 that Image::Draw uses as its default radius. Image draws this id and None
    // itself, without coming through this table.
    at(SpriteId::RoundedRectangle) = {Box({0, 0, 1, 1}, 0.2f, kWhite)};
    at(SpriteId::Circle) = {Circle(0.5f, 0.5f, 0.5f, kWhite)};
    // The border runs inward from the edge, so the clear middle has a radius of 0.5 - 0.14 = 0.36.
    at(SpriteId::Ring) = {Circle(0.5f, 0.5f, 0.5f, kWhite, 0.14f)};
    // The face sits 0.03 higher than the dark disc, which makes the rim look thick below: 0.09 at
    // the bottom against 0.03 at the top.
    at(SpriteId::Coin) = {Circle(0.5f, 0.5f, 0.48f, kGoldDark), Circle(0.5f, 0.47f, 0.42f, kGold),
                          Circle(0.5f, 0.47f, 0.31f, kGoldLight, 0.05f),
                          Box({0.44f, 0.28f, 0.12f, 0.38f}, 0.3f, kGoldDark)};
    // The centre is below the middle because a star reaches less far down than up: the top tip is
    // at 0.04 and the lower two at about 0.94.
    at(SpriteId::Star) = {StarPoly({0.5f, 0.54f}, 0.50f, 0.22f, kGoldDark),
                          StarPoly({0.5f, 0.54f}, 0.42f, 0.18f, kGold)};
    at(SpriteId::Log) = LogParts(kWood, kWoodDark, kWoodEnd);
    at(SpriteId::StrippedLog) = LogParts(kStripped, kStrippedDark, kWoodEnd);
    at(SpriteId::Board) = {Box({0.04f, 0.38f, 0.92f, 0.24f}, 0.04f, kWoodDark),
                           Box({0.06f, 0.40f, 0.88f, 0.20f}, 0.03f, kWoodLight),
                           Box({0.14f, 0.46f, 0.30f, 0.025f}, 1, kWood),
                           Box({0.52f, 0.53f, 0.34f, 0.025f}, 1, kWood)};
    at(SpriteId::BoardPart) = {Box({0.18f, 0.30f, 0.64f, 0.40f}, 0.05f, kWoodDark),
                               Box({0.21f, 0.33f, 0.58f, 0.34f}, 0.04f, kWoodLight),
                               Box({0.28f, 0.42f, 0.30f, 0.03f}, 1, kWood),
                               Box({0.40f, 0.56f, 0.32f, 0.03f}, 1, kWood)};
    // A crumpled grey ball: a lumpy outline and a few creases.
    at(SpriteId::Trash) = {
        Poly({{0.5f, 0.54f},
              {0.50f, 0.14f},
              {0.72f, 0.20f},
              {0.88f, 0.40f},
              {0.86f, 0.64f},
              {0.70f, 0.86f},
              {0.44f, 0.90f},
              {0.20f, 0.78f},
              {0.12f, 0.52f},
              {0.24f, 0.26f},
              {0.50f, 0.14f}},
             kTrashDark),
        Poly({{0.5f, 0.52f},
              {0.50f, 0.20f},
              {0.69f, 0.25f},
              {0.81f, 0.42f},
              {0.79f, 0.62f},
              {0.66f, 0.80f},
              {0.45f, 0.83f},
              {0.26f, 0.73f},
              {0.19f, 0.52f},
              {0.29f, 0.31f},
              {0.50f, 0.20f}},
             kTrash),
        Poly({{0.34f, 0.34f}, {0.52f, 0.30f}, {0.60f, 0.40f}, {0.44f, 0.46f}}, kTrashLight),
        Stroke({0.36f, 0.58f}, {0.58f, 0.50f}, 0.04f, kTrashDark),
        Stroke({0.52f, 0.66f}, {0.70f, 0.60f}, 0.04f, kTrashDark)};
    // The outline is a slightly larger box underneath, leaving an edge of 0.02. The triangle marks
    // a folded corner at the top right.
    at(SpriteId::Paper) = {Box({0.18f, 0.08f, 0.64f, 0.84f}, 0.03f, kPaperLine),
                           Box({0.20f, 0.10f, 0.60f, 0.80f}, 0.02f, kPaper),
                           Poly({{0.66f, 0.10f}, {0.80f, 0.24f}, {0.66f, 0.24f}}, kPaperLine),
                           Box({0.28f, 0.34f, 0.44f, 0.04f}, 1, kPaperLine),
                           Box({0.28f, 0.48f, 0.44f, 0.04f}, 1, kPaperLine),
                           Box({0.28f, 0.62f, 0.30f, 0.04f}, 1, kPaperLine)};
    // The shaft starts at 0.44, above the head's base at 0.50, so the two overlap and show no
    // seam.
    at(SpriteId::Arrow) = {Poly({{0.5f, 0.04f}, {0.94f, 0.50f}, {0.06f, 0.50f}}, kWhite),
                           Box({0.33f, 0.44f, 0.34f, 0.52f}, 0.08f, kWhite)};
    // The long stroke starts 0.06 left of where the short one ends, so their square ends overlap
    // at the corner.
    at(SpriteId::Check) = {Stroke({0.12f, 0.54f}, {0.40f, 0.82f}, 0.16f, kWhite),
                           Stroke({0.34f, 0.82f}, {0.90f, 0.22f}, 0.16f, kWhite)};
    at(SpriteId::Cross) = {Stroke({0.16f, 0.16f}, {0.84f, 0.84f}, 0.17f, kWhite),
                           Stroke({0.84f, 0.16f}, {0.16f, 0.84f}, 0.17f, kWhite)};
    at(SpriteId::Plus) = {Box({0.41f, 0.12f, 0.18f, 0.76f}, 0.3f, kWhite),
                          Box({0.12f, 0.41f, 0.76f, 0.18f}, 0.3f, kWhite)};
    // The shackle is a closed ring reaching down to 0.68; the body, painted next from 0.42, hides
    // its lower part and leaves an arch.
    at(SpriteId::Lock) = {Box({0.30f, 0.06f, 0.40f, 0.62f}, 1, kSteelDark, 0.09f),
                          Box({0.18f, 0.42f, 0.64f, 0.52f}, 0.12f, kSteel),
                          Circle(0.5f, 0.62f, 0.07f, kSteelDark),
                          Box({0.47f, 0.64f, 0.06f, 0.16f}, 0.3f, kSteelDark)};
    at(SpriteId::Hand) = {
        Box({0.38f, 0.04f, 0.20f, 0.56f}, 1, kSkinDark), Box({0.40f, 0.06f, 0.16f, 0.52f}, 1, kSkin),
        Box({0.22f, 0.42f, 0.56f, 0.52f}, 0.22f, kSkinDark), Box({0.24f, 0.44f, 0.52f, 0.48f}, 0.2f, kSkin)};
    at(SpriteId::Gem) = {
        Poly({{0.28f, 0.14f}, {0.72f, 0.14f}, {0.96f, 0.40f}, {0.50f, 0.94f}, {0.04f, 0.40f}}, kGem),
        Poly({{0.32f, 0.20f}, {0.52f, 0.20f}, {0.34f, 0.40f}, {0.14f, 0.40f}}, kGemLight)};
    // Both hands cover the centre (0.5, 0.5), so they join there and point to twelve and three.
    at(SpriteId::Clock) = {Circle(0.5f, 0.5f, 0.48f, kInk), Circle(0.5f, 0.5f, 0.40f, kWhite),
                           Box({0.46f, 0.20f, 0.08f, 0.34f}, 1, kInk),
                           Box({0.46f, 0.46f, 0.26f, 0.08f}, 1, kInk)};
    // Two overlapping triangles make the zigzag, which avoids fanning a concave outline.
    at(SpriteId::Lightning) = {Poly({{0.62f, 0.02f}, {0.20f, 0.58f}, {0.56f, 0.52f}}, kYellow),
                               Poly({{0.44f, 0.46f}, {0.80f, 0.40f}, {0.36f, 0.98f}}, kYellow)};
    at(SpriteId::Play) = {Poly({{0.26f, 0.12f}, {0.88f, 0.50f}, {0.26f, 0.88f}}, kWhite)};
    // At y 0.44 the head is about 0.29 wide to each side and the triangle 0.27, so the triangle's
    // flat top stays hidden behind the circle.
    at(SpriteId::MapPin) = {Poly({{0.23f, 0.44f}, {0.77f, 0.44f}, {0.50f, 0.96f}}, kRed),
                            Circle(0.5f, 0.36f, 0.30f, kRed), Circle(0.5f, 0.36f, 0.12f, kWhite)};
    at(SpriteId::Saw) = {Teeth({0.5f, 0.5f}, 0.48f, 0.38f, 16, kSteelDark), Circle(0.5f, 0.5f, 0.37f, kSteel),
                         Circle(0.5f, 0.5f, 0.26f, kWhite, 0.03f), Circle(0.5f, 0.5f, 0.11f, kSteelDark),
                         Circle(0.5f, 0.5f, 0.05f, kSteel)};
    // The seven scallops, 0.12 apart with radius 0.06, just touch and span 0.08 to 0.92, the
    // awning's width. The white ones are centred at 0.26, 0.50 and 0.74, under the white stripes;
    // moving a stripe means moving its scallop too.
    at(SpriteId::Shop) = {Box({0.14f, 0.46f, 0.72f, 0.46f}, 0.04f, kWoodDark),
                          Box({0.18f, 0.50f, 0.64f, 0.38f}, 0.03f, kWoodLight),
                          Box({0.26f, 0.58f, 0.20f, 0.30f}, 0.02f, kWood),
                          Box({0.56f, 0.58f, 0.20f, 0.18f}, 0.02f, kGlass),
                          Box({0.08f, 0.16f, 0.84f, 0.26f}, 0.05f, kRed),
                          Box({0.20f, 0.16f, 0.12f, 0.26f}, 0, kWhite),
                          Box({0.44f, 0.16f, 0.12f, 0.26f}, 0, kWhite),
                          Box({0.68f, 0.16f, 0.12f, 0.26f}, 0, kWhite),
                          Circle(0.14f, 0.42f, 0.06f, kRed),
                          Circle(0.26f, 0.42f, 0.06f, kWhite),
                          Circle(0.38f, 0.42f, 0.06f, kRed),
                          Circle(0.50f, 0.42f, 0.06f, kWhite),
                          Circle(0.62f, 0.42f, 0.06f, kRed),
                          Circle(0.74f, 0.42f, 0.06f, kWhite),
                          Circle(0.86f, 0.42f, 0.06f, kRed)};
    // All dark circles come before the lighter ones, so the dark green stays an edge around the
    // crown rather than cutting across it. Each lighter circle is 0.05 smaller and 0.02 higher
    // than its dark one, except the small highlight at the end.
    at(SpriteId::Tree) = {Box({0.42f, 0.56f, 0.16f, 0.38f}, 0.04f, kWoodDark),
                          Circle(0.5f, 0.40f, 0.30f, kLeafDark),
                          Circle(0.34f, 0.50f, 0.20f, kLeafDark),
                          Circle(0.66f, 0.50f, 0.20f, kLeafDark),
                          Circle(0.5f, 0.38f, 0.25f, kLeaf),
                          Circle(0.36f, 0.48f, 0.15f, kLeaf),
                          Circle(0.64f, 0.48f, 0.15f, kLeaf),
                          Circle(0.42f, 0.30f, 0.09f, kLeafLight)};
    at(SpriteId::Person) = {Box({0.22f, 0.52f, 0.56f, 0.44f}, 0.22f, kShirt),
                            Circle(0.5f, 0.30f, 0.20f, kSkinDark), Circle(0.5f, 0.29f, 0.17f, kSkin),
                            Circle(0.44f, 0.28f, 0.025f, kInk), Circle(0.56f, 0.28f, 0.025f, kInk)};
    // The lower body is painted over the cabin, which reaches down to 0.56, and the wheels come
    // last to cover the body's edge.
    at(SpriteId::Car) = {Box({0.20f, 0.26f, 0.60f, 0.30f}, 0.12f, kRedDark),
                         Box({0.27f, 0.31f, 0.20f, 0.18f}, 0.05f, kGlass),
                         Box({0.53f, 0.31f, 0.20f, 0.18f}, 0.05f, kGlass),
                         Box({0.06f, 0.46f, 0.88f, 0.26f}, 0.10f, kRed),
                         Box({0.80f, 0.52f, 0.10f, 0.06f}, 0.3f, kYellow),
                         Circle(0.27f, 0.74f, 0.12f, kTyre),
                         Circle(0.73f, 0.74f, 0.12f, kTyre),
                         Circle(0.27f, 0.74f, 0.05f, kSteel),
                         Circle(0.73f, 0.74f, 0.05f, kSteel)};
    at(SpriteId::Press) = {Box({0.14f, 0.12f, 0.72f, 0.22f}, 0.05f, kSteelDark),
                           Box({0.44f, 0.30f, 0.12f, 0.20f}, 0, kSteel),
                           Box({0.20f, 0.48f, 0.60f, 0.14f}, 0.04f, kSteelDark),
                           Box({0.10f, 0.62f, 0.80f, 0.28f}, 0.04f, kSteel),
                           Box({0.26f, 0.56f, 0.48f, 0.08f}, 0.01f, kPaper),
                           Box({0.30f, 0.70f, 0.40f, 0.04f}, 1, kSteelDark)};
    at(SpriteId::Bin) = {Box({0.16f, 0.16f, 0.68f, 0.12f}, 0.04f, kSteelDark),
                         Box({0.40f, 0.08f, 0.20f, 0.10f}, 0.04f, kSteelDark),
                         Poly({{0.22f, 0.30f}, {0.78f, 0.30f}, {0.72f, 0.92f}, {0.28f, 0.92f}}, kSteel),
                         Box({0.36f, 0.40f, 0.06f, 0.42f}, 1, kSteelDark),
                         Box({0.47f, 0.40f, 0.06f, 0.42f}, 1, kSteelDark),
                         Box({0.58f, 0.40f, 0.06f, 0.42f}, 1, kSteelDark)};
    // The middle is a painted disc, not a hole: what lies behind the gear does not show through
    // it, and it is tinted with the rest.
    at(SpriteId::Gear) = {Teeth({0.5f, 0.5f}, 0.48f, 0.36f, 8, kWhite), Circle(0.5f, 0.5f, 0.36f, kWhite),
                          Circle(0.5f, 0.5f, 0.15f, kSteelDark)};
    at(SpriteId::Sound) = {Box({0.08f, 0.36f, 0.18f, 0.28f}, 0.04f, kWhite),
                           Poly({{0.18f, 0.36f}, {0.44f, 0.14f}, {0.44f, 0.86f}, {0.18f, 0.64f}}, kWhite)};
    // Has to follow the assignment above, which replaces the whole list. The two arcs append five
    // strokes each, bringing the icon to 12 parts, and share a centre at the cone's wide end.
    for (float r : {0.16f, 0.30f}) Arc(at(SpriteId::Sound), {0.44f, 0.5f}, r, 0.06f, -50, 50, kWhite);
    at(SpriteId::Vibrate) = {Box({0.32f, 0.10f, 0.36f, 0.80f}, 0.08f, kWhite),
                             Box({0.37f, 0.18f, 0.26f, 0.56f}, 0.03f, kSteelDark),
                             Stroke({0.18f, 0.34f}, {0.18f, 0.66f}, 0.06f, kWhite),
                             Stroke({0.82f, 0.34f}, {0.82f, 0.66f}, 0.06f, kWhite),
                             Stroke({0.06f, 0.40f}, {0.06f, 0.60f}, 0.05f, kWhite),
                             Stroke({0.94f, 0.40f}, {0.94f, 0.60f}, 0.05f, kWhite)};
    return t;
}

// Alpha is multiplied as well, so an image at alpha 0.5 draws each of its opaque parts at 0.5.
Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

const std::vector<SpritePart>& SpriteShapes::Parts(SpriteId id) {
    // Built on the first call and kept until the program ends, so returned references stay valid.
    // C++ guarantees that this initialisation runs only once, even with several threads.
    static const auto table = BuildTable();
    auto i = static_cast<std::size_t>(id);
    // An id outside the enum's range gets entry 0 instead of reading past the table; a negative
    // value turns into a huge index and ends up there too.
    return table[i < table.size() ? i : 0];
}

// Every command starts as a copy of `base`, so all parts share its transform, frame size and fill,
// and a partial fill is described against the whole frame rather than part by part.
void SpriteShapes::Draw(SpriteId id, DrawList& list, const DrawCmd& base, Rect box) {
    // Positions and sizes stretch with the box, but radii and borders use the shorter side so they
    // stay even all round. In a 100 by 40 box the Ring's border is 0.14 * 40 = 5.6 units on every
    // edge.
    float side = std::min(box.w, box.h);
    auto place = [&box](Vec2 u) { return Vec2{box.x + u.x * box.w, box.y + u.y * box.h}; };
    for (const SpritePart& part : Parts(id)) {
        DrawCmd cmd = base;
        cmd.color = Tint(part.color, base.color);
        if (part.kind == Kind::Box) {
            cmd.kind = DrawKind::Shape;
            Vec2 p = place({part.box.x, part.box.y});
            cmd.shape = {p.x, p.y, part.box.w * box.w, part.box.h * box.h};
            cmd.cornerRadius = part.radius * side;
            cmd.border = part.border * side;
        } else {
            if (part.points.size() < 3) continue;
            cmd.kind = DrawKind::Triangles;
            // An index into the shared vertex list, taken before this part's vertices are added;
            // the count below is the growth since then. Nothing else may append vertices in
            // between.
            cmd.firstVertex = static_cast<std::uint32_t>(list.vertices.size());
            Vec2 first = place(part.points[0]);
            // Five points give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4), nine vertices in
            // all. The bound is written as i + 1 so that each triangle's last point exists.
            for (std::size_t i = 1; i + 1 < part.points.size(); ++i) {
                list.vertices.push_back({first});
                list.vertices.push_back({place(part.points[i])});
                list.vertices.push_back({place(part.points[i + 1])});
            }
            cmd.vertexCount = static_cast<std::uint32_t>(list.vertices.size()) - cmd.firstVertex;
        }
        list.commands.push_back(cmd);
    }
}

}  // namespace eng
