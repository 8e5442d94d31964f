#include "FontCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace eng {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 256;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kPad = 1;
// Bake sizes: about 10% apart, so a size is never scaled down by more than that.
constexpr std::array<int, 44> kLadder = {6,  7,  8,  9,  10,  11,  12,  13,  14,  15,  16,  17,  18,  20, 22,
                                         24, 26, 28, 30, 32,  35,  38,  41,  44,  48,  52,  56,  60,  65, 70,
                                         76, 82, 88, 95, 102, 110, 118, 127, 136, 146, 157, 168, 180, 192};

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string EnvOr(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string(fallback);
}

struct Face {
    std::string path;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
    int ascent = 0, descent = 0, lineGap = 0;
    // Glyph index and advance (font units) of the code points seen, Latin in a flat table.
    std::array<int, 512> latinGlyph{};
    std::array<int, 512> latinAdvance{};
    std::array<bool, 512> latinKnown{};
    mutable std::unordered_map<std::uint32_t, std::pair<int, int>> other;

    bool Load(const std::string& p) {
        path = p;
        data = ReadFile(p);
        if (data.empty()) return false;
        int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return false;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        ok = true;
        return true;
    }
    float Scale(float size) const { return ok ? stbtt_ScaleForMappingEmToPixels(&info, size) : 0; }
    std::pair<int, int> GlyphAndAdvance(std::uint32_t cp) {
        if (cp < latinGlyph.size()) {
            if (!latinKnown[cp]) {
                latinGlyph[cp] = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
                int adv = 0, lsb = 0;
                stbtt_GetGlyphHMetrics(&info, latinGlyph[cp], &adv, &lsb);
                latinAdvance[cp] = adv;
                latinKnown[cp] = true;
            }
            return {latinGlyph[cp], latinAdvance[cp]};
        }
        auto it = other.find(cp);
        if (it != other.end()) return it->second;
        int g = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, g, &adv, &lsb);
        return other[cp] = {g, adv};
    }
};

std::uint64_t GlyphKey(FontStyle style, std::uint32_t cp, int px) {
    return (static_cast<std::uint64_t>(style) << 56) | (static_cast<std::uint64_t>(px & 0xffff) << 32) | cp;
}

}  // namespace

struct FontCache::Impl {
    Face faces[2];
    bool loaded = false;
    FontAtlas atlas;
    std::uint32_t generation = 1;
    int penX = kPad, penY = kPad, rowHeight = 0;
    bool full = false;
    std::unordered_map<std::uint64_t, BakedGlyph> baked;
    std::unordered_map<std::uint64_t, bool> inkless;

    Face& face(FontStyle s) {
        Face& f = faces[static_cast<int>(s)];
        return f.ok ? f : faces[0];
    }
    void ResetAtlas() {
        atlas.width = kAtlasWidth;
        atlas.height = kAtlasStartHeight;
        atlas.alpha.assign(static_cast<std::size_t>(atlas.width * atlas.height), 0);
        atlas.version += 1;
        penX = penY = kPad;
        rowHeight = 0;
        full = false;
        baked.clear();
        inkless.clear();
        generation += 1;
    }
    // Finds room for a w x h bitmap; grows the atlas downward when needed.
    bool Reserve(int w, int h, int& x, int& y) {
        if (w + 2 * kPad > atlas.width) return false;
        if (penX + w + kPad > atlas.width) {
            penX = kPad;
            penY += rowHeight + kPad;
            rowHeight = 0;
        }
        while (penY + h + kPad > atlas.height) {
            if (atlas.height >= kAtlasMaxHeight) {
                full = true;
                return false;
            }
            atlas.height *= 2;
            atlas.alpha.resize(static_cast<std::size_t>(atlas.width * atlas.height), 0);
            atlas.version += 1;
        }
        x = penX;
        y = penY;
        penX += w + kPad;
        rowHeight = std::max(rowHeight, h);
        return true;
    }
};

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() : _impl(std::make_unique<Impl>()) {
    std::string regular = EnvOr("MILL_FONT", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    std::string bold = EnvOr("MILL_FONT_BOLD", std::getenv("MILL_FONT") && *std::getenv("MILL_FONT")
                                                   ? regular.c_str()
                                                   : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    _impl->loaded = _impl->faces[0].Load(regular);
    if (!_impl->loaded) Log::Warning("interface font not found: " + regular + " (text will not be drawn)");
    if (!_impl->faces[1].Load(bold) && _impl->loaded)
        Log::Warning("bold interface font not found: " + bold + " (regular used)");
    _impl->ResetAtlas();
}

FontCache::~FontCache() = default;

bool FontCache::Loaded() const {
    return _impl->loaded;
}

const std::string& FontCache::FontPath(FontStyle style) const {
    return _impl->faces[static_cast<int>(style)].path;
}

float FontCache::Ascent(FontStyle style, float size) const {
    if (!_impl->loaded) return size * 0.8f;
    Face& f = _impl->face(style);
    return static_cast<float>(f.ascent) * f.Scale(size);
}

float FontCache::Descent(FontStyle style, float size) const {
    if (!_impl->loaded) return -size * 0.2f;
    Face& f = _impl->face(style);
    return static_cast<float>(f.descent) * f.Scale(size);
}

float FontCache::LineHeight(FontStyle style, float size) const {
    if (!_impl->loaded) return size * 1.2f;
    Face& f = _impl->face(style);
    return static_cast<float>(f.ascent - f.descent + f.lineGap) * f.Scale(size);
}

float FontCache::Advance(FontStyle style, std::uint32_t codepoint, float size) const {
    if (!_impl->loaded) return size * 0.6f;
    Face& f = _impl->face(style);
    return static_cast<float>(f.GlyphAndAdvance(codepoint).second) * f.Scale(size);
}

float FontCache::Kerning(FontStyle style, std::uint32_t left, std::uint32_t right, float size) const {
    if (!_impl->loaded) return 0;
    Face& f = _impl->face(style);
    int a = f.GlyphAndAdvance(left).first, b = f.GlyphAndAdvance(right).first;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&f.info, a, b)) * f.Scale(size);
}

int FontCache::BakeSize(float pixels) {
    for (int s : kLadder)
        if (static_cast<float>(s) >= pixels - 0.01f) return s;
    return kLadder.back();
}

const BakedGlyph* FontCache::Glyph(FontStyle style, std::uint32_t codepoint, int pixelSize) {
    if (!_impl->loaded || pixelSize <= 0) return nullptr;
    std::uint64_t key = GlyphKey(style, codepoint, pixelSize);
    if (auto it = _impl->baked.find(key); it != _impl->baked.end()) return &it->second;
    if (_impl->inkless.count(key)) return nullptr;
    if (_impl->full) return nullptr;
    Face& f = _impl->face(style);
    int glyph = f.GlyphAndAdvance(codepoint).first;
    float scale = f.Scale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f.info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || stbtt_IsGlyphEmpty(&f.info, glyph)) {
        _impl->inkless[key] = true;
        return nullptr;
    }
    int ax = 0, ay = 0;
    if (!_impl->Reserve(w, h, ax, ay)) return nullptr;
    FontAtlas& atlas = _impl->atlas;
    stbtt_MakeGlyphBitmap(&f.info, &atlas.alpha[static_cast<std::size_t>(ay * atlas.width + ax)], w, h,
                          atlas.width, scale, scale, glyph);
    atlas.version += 1;
    BakedGlyph g;
    g.uv = {static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(w), static_cast<float>(h)};
    g.x0 = static_cast<float>(x0);
    g.y0 = static_cast<float>(y0);
    g.w = static_cast<float>(w);
    g.h = static_cast<float>(h);
    return &(_impl->baked[key] = g);
}

void FontCache::BeginFrame() {
    if (_impl->full) _impl->ResetAtlas();
}

const FontAtlas& FontCache::Atlas() const {
    return _impl->atlas;
}

std::uint32_t FontCache::Generation() const {
    return _impl->generation;
}

}  // namespace eng
