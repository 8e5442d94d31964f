#pragma once
// The interface of one frame as a flat list of draw commands, drawn by the renderer over the 3D scene in list
// order (later commands on top; no clipping, no depth). Plain data: the interface layer writes it, the
// renderer reads it, tests inspect it.
//
// Coordinates
//   Screen space is in pixels, origin at the top-left corner, x to the right, y downward.
//   Every command has a local frame: the rectangle of the element that emitted it, (0,0) its top-left corner,
//   (frameSize.x, frameSize.y) its bottom-right corner, y downward, in the element's own units. `toScreen`
//   maps local points to screen pixels (it folds in canvas scale, anchors, pivot rotation and scale, and the
//   world-to-screen mapping of world-space canvases):
//       screen.x = a * x + c * y + tx
//       screen.y = b * x + d * y + ty
//   Shapes, triangle vertices and glyph rectangles are all given in that local frame.
//
// Colours are straight (not premultiplied) RGBA in [0, 1]; blend with src-alpha / one-minus-src-alpha.
//
// What the renderer draws per kind (no per-sprite code: vector sprites arrive already expanded into these):
//   Shape:     a rounded rectangle `shape` (local units) with `cornerRadius` (clamped to half the smaller
//              side; half the side of a square gives a circle). `border` 0 fills it; border > 0 draws only a
//              frame of that width inside the edge (the inner edge is the shape shrunk by `border` with
//              radius max(cornerRadius - border, 0)); a border of half the smaller side or more fills it.
//              Colour `color`. Anti-alias the edge over about one screen pixel.
//   Triangles: `vertexCount` vertices (a multiple of 3) from DrawList::vertices starting at `firstVertex`,
//              local positions, flat colour `color`.
//   Glyphs:    `glyphCount` quads from DrawList::glyphs starting at `firstGlyph`: each a local rectangle
//              textured from the font atlas; colour = glyph.color * atlas alpha. Glyph `uv` rectangles are in
//              atlas texels (divide by atlas width/height), so they stay valid when the atlas grows.
//   Depth: commands of depth-tested world canvases carry the scene depth of their local frame (`depth`: the
//   distance in front of the camera at local point p is depth.x * p.x + depth.y * p.y + depth.z); the
//   renderer hides their fragments behind nearer scene geometry. Other commands lie over the whole scene. For
//   every kind, when fill.method is not None, a fragment at local point p is drawn only if FillCovers(fill,
//   frameSize, p) holds (the reference formula below; transcribe it into the shader).
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

// Vector icons. Each expands into a few shapes and triangles of its own colours, multiplied by the image
// colour.
enum class SpriteId : std::int32_t {
    None = 0,          // a plain (optionally rounded) rectangle of the image colour
    RoundedRectangle,  // rectangle with a default corner radius of a fifth of the smaller side
    Circle,
    Ring,
    Coin,
    Star,
    Log,
    Board,
    StrippedLog,
    BoardPart,
    Trash,
    Paper,
    Arrow,  // points up
    Check,
    Cross,
    Plus,
    Lock,
    Hand,
    Gem,
    Clock,
    Lightning,
    Play,
    MapPin,
    Saw,   // a toothed round blade
    Shop,  // a stall under a striped awning
    Tree,
    Person,
    Car,
    Press,  // a paper press with a sheet coming out
    Bin,    // a waste bin
    Gear,
    Sound,    // a speaker with waves
    Vibrate,  // a phone that shakes
    Count
};

enum class FillMethod : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };
// Horizontal: Left = 0, Right = 1 (where the filled part starts). Vertical: Bottom = 0, Top = 1.
// Radial360: Bottom = 0, Right = 1, Top = 2, Left = 3 (the direction from the centre where the sweep starts).
enum class FillOrigin : std::int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };
constexpr int kFillOriginLeft = 0, kFillOriginRight = 1;  // Horizontal
constexpr int kFillOriginBottom = 0, kFillOriginTop = 1;  // Vertical

struct Fill {
    FillMethod method = FillMethod::None;
    float amount = 1;       // 0..1
    int origin = 0;         // see above, per method
    bool clockwise = true;  // Radial360: sweep direction as seen on screen
};

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: first o, then this.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Clockwise on screen for positive degrees (y points down).
    static Affine2 Rotate(float degrees) {
        float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool operator==(const Rect&) const = default;
};

struct UiVertex {
    Vec2 position;  // local units
};

struct GlyphQuad {
    Rect rect;  // local units
    Rect uv;    // atlas texels
    Color color;
};

// 8-bit coverage bitmap of baked glyphs, row-major, `width` x `height`. `version` changes whenever pixels
// change (new glyphs, growth, rebake): re-upload the texture when it differs from the uploaded one.
struct FontAtlas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
    std::uint32_t version = 0;
};

enum class DrawKind : std::uint8_t { Shape, Triangles, Glyphs };

struct DrawCmd {
    DrawKind kind = DrawKind::Shape;
    Affine2 toScreen;
    Vec2 frameSize;  // the element's rectangle in local units; fills are measured against it
    Fill fill;
    Color color;
    bool depthTested = false;
    Vec3 depth;  // see Depth above
    // Shape
    Rect shape;
    float cornerRadius = 0;
    float border = 0;
    // Triangles
    std::uint32_t firstVertex = 0, vertexCount = 0;
    // Glyphs
    std::uint32_t firstGlyph = 0, glyphCount = 0;
};

struct DrawList {
    std::vector<DrawCmd> commands;
    std::vector<UiVertex> vertices;
    std::vector<GlyphQuad> glyphs;
    const FontAtlas* atlas = nullptr;  // owned by the interface layer's font cache; valid while it lives
    int screenWidth = 0, screenHeight = 0;

    void Clear() {
        commands.clear();
        vertices.clear();
        glyphs.clear();
    }
};

// Whether a local point of a frame lies in the filled part. The reference the renderer's shader follows.
inline bool FillCovers(const Fill& f, Vec2 frameSize, Vec2 p) {
    if (f.method == FillMethod::None) return true;
    float amount = Clamp01(f.amount);
    if (amount >= 1) return true;
    if (amount <= 0) return false;
    float w = frameSize.x > 0 ? frameSize.x : 1, h = frameSize.y > 0 ? frameSize.y : 1;
    float u = p.x / w, v = p.y / h;  // 0..1, v downward
    switch (f.method) {
        case FillMethod::Horizontal:
            return f.origin == kFillOriginRight ? u >= 1 - amount : u <= amount;
        case FillMethod::Vertical:
            return f.origin == kFillOriginTop ? v <= amount : v >= 1 - amount;
        case FillMethod::Radial360: {
            // Screen angle of the point from the centre, clockwise from straight up, in [0, 1) turns.
            float dx = u - 0.5f, dy = v - 0.5f;
            float turn = std::atan2(dx, -dy) / (2 * kPi);
            if (turn < 0) turn += 1;
            // Origins as clockwise turns from up: Bottom 0.5, Right 0.25, Top 0, Left 0.75.
            static constexpr float kStart[4] = {0.5f, 0.25f, 0.0f, 0.75f};
            float start = kStart[f.origin & 3];
            float rel = f.clockwise ? turn - start : start - turn;
            rel -= std::floor(rel);
            return rel <= amount;
        }
        default:
            return true;
    }
}

}  // namespace eng
