/*
 * Turns the demo's state into a list of draw commands in screen pixels. LoadFont bakes the glyphs
 * into the atlas once; until that succeeds text is dropped and only the shapes appear. Build then
 * starts the list afresh on each call, appending panels before the text that goes on them. The
 * returned reference is to the overlay's own list, which the next Build overwrites and which
 * points at the overlay's atlas, so the overlay must outlive its use.
 */
#include "DemoOverlay.h"

#include <cstdio>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace demo {
using namespace eng;

struct DemoOverlay::Baked {
    stbtt_bakedchar chars[96];
    bool ok = false;
};

DemoOverlay::DemoOverlay() : _baked(new Baked) {}
DemoOverlay::~DemoOverlay() {
    delete _baked;
}

bool DemoOverlay::LoadFont(const std::string& path, float pixelHeight) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<unsigned char> data;
    unsigned char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.insert(data.end(), buffer, buffer + n);
    std::fclose(f);
    // Text repeats this size of 512 by 256 when it looks up glyphs, so the numbers must change
    // together.
    _atlas.width = 512;
    _atlas.height = 256;
    _atlas.alpha.assign(512 * 256, 0);
    int r = stbtt_BakeFontBitmap(data.data(), 0, pixelHeight, _atlas.alpha.data(), 512, 256, 32, 96,
                                 _baked->chars);
    // The old pixels are gone even if baking fails, so the version rises either way.
    _atlas.version++;
    _baked->ok = r != 0;
    return _baked->ok;
}

// Gives the width in baked pixels, before scaling. It must skip the same characters as Text, or
// centred text would shift.
float DemoOverlay::TextWidth(const std::string& s) const {
    float w = 0;
    for (char c : s)
        if (c >= 32 && c != 127) w += _baked->chars[c - 32].xadvance;
    return w;
}

void DemoOverlay::Text(const std::string& s, Vec2 at, float scale, Color color, bool centred) {
    // This has to come before TextWidth, since the glyph table is not filled until a font has been
    // baked.
    if (!_baked->ok) return;
    DrawCmd cmd;
    cmd.kind = DrawKind::Glyphs;
    float x0 = centred ? at.x - TextWidth(s) * scale * 0.5f : at.x;
    // Scaling applies first, then the move, so the quads below stay in baked pixels with the
    // baseline starting at the origin.
    cmd.toScreen = Affine2::Translate({x0, at.y}) * Affine2::Scale({scale, scale});
    cmd.firstGlyph = static_cast<std::uint32_t>(_list.glyphs.size());
    float x = 0, y = 0;
    for (char c : s) {
        if (c < 32 || c == 127) continue;
        stbtt_aligned_quad q;
        // Moves x on by the glyph's advance; the texture coordinates come back as 0 to 1 and are
        // multiplied up to atlas pixels below.
        stbtt_GetBakedQuad(_baked->chars, 512, 256, c - 32, &x, &y, &q, 1);
        _list.glyphs.push_back({{q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0},
                                {q.s0 * 512, q.t0 * 256, (q.s1 - q.s0) * 512, (q.t1 - q.t0) * 256},
                                color});
    }
    cmd.glyphCount = static_cast<std::uint32_t>(_list.glyphs.size()) - cmd.firstGlyph;
    _list.commands.push_back(cmd);
}

const DrawList& DemoOverlay::Build(const Camera* camera, Vec3 padPosition, int coins, float padFill) {
    _list.Clear();
    _list.atlas = &_atlas;
    const Screen fallback;
    const Screen& screen = camera ? Screen::Of(*camera) : fallback;
    _list.screenWidth = screen.Width();
    _list.screenHeight = screen.Height();
    // The layout is drawn for a width of 540: at 1080 u is 2 and everything doubles, heights
    // included.
    float u = static_cast<float>(screen.Width()) / 540.0f;

    auto shape = [this](Rect r, float radius, float border, Color c, Fill fill = {}) {
        DrawCmd cmd;
        cmd.kind = DrawKind::Shape;
        cmd.toScreen = Affine2::Translate({r.x, r.y});
        cmd.frameSize = {r.w, r.h};
        cmd.shape = {0, 0, r.w, r.h};
        cmd.cornerRadius = radius;
        cmd.border = border;
        cmd.color = c;
        cmd.fill = fill;
        _list.commands.push_back(cmd);
    };

    // Coin counter.
    shape({16 * u, 16 * u, 170 * u, 52 * u}, 26 * u, 0, {0.1f, 0.08f, 0.06f, 0.55f});
    shape({22 * u, 22 * u, 40 * u, 40 * u}, 20 * u, 0, {0.98f, 0.80f, 0.20f, 1});
    shape({30 * u, 30 * u, 24 * u, 24 * u}, 12 * u, 3 * u, {0.85f, 0.62f, 0.1f, 1});
    Text(std::to_string(coins), {74 * u, 54 * u}, 0.8f * u, {1, 1, 1, 1}, false);

    // The price over the pad, with a ring that fills as it is paid.
    if (camera) {
        Vec3 s = camera->WorldToScreenPoint(padPosition);
        shape({s.x - 34 * u, s.y - 34 * u, 68 * u, 68 * u}, 34 * u, 7 * u, {1, 1, 1, 0.35f});
        // Same ring as the faint one beneath, drawn only as far round as padFill says.
        shape({s.x - 34 * u, s.y - 34 * u, 68 * u, 68 * u}, 34 * u, 7 * u, {0.35f, 0.85f, 0.35f, 1},
              {FillMethod::Radial360, padFill, static_cast<int>(FillOrigin::Top), true});
        Text("50", {s.x, s.y + 12 * u}, 0.85f * u, {1, 1, 1, 1}, true);
    }

    // Prompt.
    float w = static_cast<float>(screen.Width());
    shape({w * 0.5f - 150 * u, 860 * u, 300 * u, 50 * u}, 14 * u, 0, {1, 1, 1, 0.85f});
    Text("Walk onto the logs", {w * 0.5f, 895 * u}, 0.65f * u, {0.2f, 0.15f, 0.1f, 1}, true);
    return _list;
}

}  // namespace demo
