/*
 * Loads a regular and a bold face with FreeType, measures text from the faces' unscaled font
 * units, and bakes glyph bitmaps on demand into one alpha atlas that grows downward. Glyph answers
 * from the baked map when it can; otherwise it renders the glyph, reserves a place and copies the
 * pixels in. When the atlas can grow no further, new glyphs are refused until BeginFrame empties
 * it, so BeginFrame belongs ahead of a frame's Glyph calls. With no font loaded, the measures fall
 * back to fixed shares of the size.
 */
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

#include <ft2build.h>
#include FT_FREETYPE_H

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

// Fonts are outside input: FreeType checks every table it reads, so a damaged file is refused when it
// opens or yields no glyph, and never reads past its data.
struct Face {
    std::string path;
    std::vector<unsigned char> data;  // FreeType reads the face from here for as long as it lives
    FT_Face face = nullptr;
    bool ok = false;
    int ascent = 0, descent = 0, lineGap = 0, unitsPerEm = 1;
    int bitmapPixels = 0;  // the pixel size set on the face for rendering
    // Glyph index and advance (font units) of the code points seen, Latin in a flat table.
    std::array<int, 512> latinGlyph{};
    std::array<int, 512> latinAdvance{};
    std::array<bool, 512> latinKnown{};
    mutable std::unordered_map<std::uint32_t, std::pair<int, int>> other;

    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() { Unload(); }

    // The face is closed before its bytes are dropped, since FreeType reads from them. Clearing
    // the glyph tables and bitmapPixels keeps a later Load from using the old font's values.
    void Unload() {
        if (face) FT_Done_Face(face);
        face = nullptr;
        ok = false;
        data.clear();
        latinKnown.fill(false);
        other.clear();
        bitmapPixels = 0;
    }

    // Reads and checks a font file; `error` says why one cannot be used.
    bool Load(FT_Library library, const std::string& p, std::string& error) {
        Unload();
        path = p;
        data = ReadFile(p);
        if (data.empty()) {
            error = "cannot be read";
            return false;
        }
        FT_Error e = FT_New_Memory_Face(library, data.data(), static_cast<FT_Long>(data.size()), 0, &face);
        if (e != 0) {
            face = nullptr;
            error = "is not a font that can be read (" + Describe(e) + ")";
            return false;
        }
        if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || face->num_glyphs <= 0 || !face->charmap) {
            error = "is not a scalable font with a character map";
            FT_Done_Face(face);
            face = nullptr;
            return false;
        }
        unitsPerEm = face->units_per_EM;
        ascent = face->ascender;
        descent = face->descender;
        // descender is normally negative, so the inner subtraction gives the full glyph height:
        // ascender 1900, descender -500 and height 2500 leave a gap of 100. A height smaller than
        // that counts as no gap.
        lineGap = std::max(0, face->height - (face->ascender - face->descender));
        if (ascent <= descent) {
            error = "has no usable line metrics";
            FT_Done_Face(face);
            face = nullptr;
            return false;
        }
        ok = true;
        return true;
    }
    static std::string Describe(FT_Error e) {
        const char* text = FT_Error_String(e);
        return text ? std::string(text) : "FreeType error " + std::to_string(e);
    }
    float Scale(float size) const { return ok ? size / static_cast<float>(unitsPerEm) : 0; }
    // FT_LOAD_NO_SCALE gives the advance in font units, so one entry serves every size. A
    // character the font lacks maps to glyph 0, the missing-glyph shape, and is measured as that;
    // a glyph that fails to load gets advance 0.
    std::pair<int, int> Lookup(std::uint32_t cp) const {
        int g = static_cast<int>(FT_Get_Char_Index(face, cp));
        int adv = 0;
        if (FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE) == 0)
            adv = static_cast<int>(face->glyph->metrics.horiAdvance);
        return {g, adv};
    }
    std::pair<int, int> GlyphAndAdvance(std::uint32_t cp) {
        if (cp < latinGlyph.size()) {
            if (!latinKnown[cp]) {
                auto [g, adv] = Lookup(cp);
                latinGlyph[cp] = g;
                latinAdvance[cp] = adv;
                latinKnown[cp] = true;
            }
            return {latinGlyph[cp], latinAdvance[cp]};
        }
        auto it = other.find(cp);
        if (it != other.end()) return it->second;
        return other[cp] = Lookup(cp);
    }
    int Kerning(int left, int right) const {
        if (!FT_HAS_KERNING(face)) return 0;
        FT_Vector delta{};
        if (FT_Get_Kerning(face, static_cast<FT_UInt>(left), static_cast<FT_UInt>(right), FT_KERNING_UNSCALED,
                           &delta) != 0)
            return 0;
        return static_cast<int>(delta.x);
    }
};

// Packs the code point into the low 32 bits, the pixel size into the 16 above and the style from
// bit 56 up, so the parts cannot overlap: style 1, size 24 and code point 0x41 give
// 0x0100001800000041.
std::uint64_t GlyphKey(FontStyle style, std::uint32_t cp, int px) {
    return (static_cast<std::uint64_t>(style) << 56) | (static_cast<std::uint64_t>(px & 0xffff) << 32) | cp;
}

}  // namespace

struct FontCache::Impl {
    FT_Library library = nullptr;
    Face faces[2];
    bool loaded = false;
    FontAtlas atlas;
    std::uint32_t generation = 1;
    int penX = kPad, penY = kPad, rowHeight = 0;
    bool full = false;
    std::unordered_map<std::uint64_t, BakedGlyph> baked;
    std::unordered_map<std::uint64_t, bool> inkless;

    // A bold face that failed to load falls back to the regular one. Callers check loaded first,
    // which guarantees that faces[0] is usable.
    Face& face(FontStyle s) {
        Face& f = faces[static_cast<int>(s)];
        return f.ok ? f : faces[0];
    }
    // Forgets every baked glyph, so pointers returned by Glyph and uv rectangles copied from them
    // stop being valid; the raised generation makes that visible.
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
        // Glyphs fill rows from left to right, and a new row starts below the tallest glyph of the
        // last. On an empty atlas a 20-wide glyph lands at x = 1 and moves penX to 22.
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
            // Only the height changes, so in row-major order the new rows are appended as zeros
            // and baked glyphs keep their texels.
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
    _impl->ResetAtlas();
}

FontCache::~FontCache() {
    // Faces must be closed before the library, which would free them itself; Unload nulls the
    // pointers, so the Face destructors that run later find nothing to free.
    for (Face& f : _impl->faces) f.Unload();
    if (_impl->library) FT_Done_FreeType(_impl->library);
}

bool FontCache::LoadSystemFonts() {
    std::string regular = EnvOr("MILL_FONT", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // With MILL_FONT set and MILL_FONT_BOLD not, bold uses the regular file too, so the default
    // bold is not mixed with a chosen font.
    std::string bold = EnvOr("MILL_FONT_BOLD", std::getenv("MILL_FONT") && *std::getenv("MILL_FONT")
                                                   ? regular.c_str()
                                                   : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    return LoadFonts(regular, bold);
}

bool FontCache::LoadFonts(const std::string& regular, const std::string& bold) {
    if (!_impl->library && FT_Init_FreeType(&_impl->library) != 0) {
        _impl->library = nullptr;
        Log::Warning("the font library cannot start (text will not be drawn)");
        return false;
    }
    std::string error;
    _impl->loaded = _impl->faces[0].Load(_impl->library, regular, error);
    if (!_impl->loaded) Log::Warning("interface font " + regular + " " + error + " (text will not be drawn)");
    if (!_impl->faces[1].Load(_impl->library, bold, error) && _impl->loaded)
        Log::Warning("bold interface font " + bold + " " + error + " (regular used)");
    // Glyphs baked from the earlier faces have the same keys as the new ones, so they must go.
    _impl->ResetAtlas();
    return _impl->loaded;
}

bool FontCache::Loaded() const {
    return _impl->loaded;
}

const std::string& FontCache::FontPath(FontStyle style) const {
    return _impl->faces[static_cast<int>(style)].path;
}

float FontCache::Ascent(FontStyle style, float size) const {
    // Without a font the layout still gets usable numbers: at size 20, ascent 16, descent -4 and
    // line height 24.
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
    return static_cast<float>(f.Kerning(a, b)) * f.Scale(size);
}

int FontCache::BakeSize(float pixels) {
    // Takes the first rung not below the request, which needs kLadder in ascending order: 33 gives
    // 35, and anything past 192 gives 192. The 0.01 slack lets 32.005 stay at 32 instead of
    // jumping to 35.
    for (int s : kLadder)
        if (static_cast<float>(s) >= pixels - 0.01f) return s;
    return kLadder.back();
}

const BakedGlyph* FontCache::Glyph(FontStyle style, std::uint32_t codepoint, int pixelSize) {
    if (!_impl->loaded || pixelSize <= 0) return nullptr;
    std::uint64_t key = GlyphKey(style, codepoint, pixelSize);
    if (auto it = _impl->baked.find(key); it != _impl->baked.end()) return &it->second;
    if (_impl->inkless.count(key)) return nullptr;
    // Checked after the two lookups, so glyphs baked before the atlas filled up are still
    // returned.
    if (_impl->full) return nullptr;
    Face& f = _impl->face(style);
    int glyph = f.GlyphAndAdvance(codepoint).first;
    if (f.bitmapPixels != pixelSize) {
        if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
        f.bitmapPixels = pixelSize;
    }
    // Unhinted, so the bitmaps sit where the unscaled advances of the layout put them.
    if (FT_Load_Glyph(f.face, static_cast<FT_UInt>(glyph), FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0 ||
        f.face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        _impl->inkless[key] = true;
        return nullptr;
    }
    const FT_Bitmap& bitmap = f.face->glyph->bitmap;
    int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // bitmap_top counts up from the baseline while y here points down, so a top of 15 becomes y0 =
    // -15.
    int x0 = f.face->glyph->bitmap_left, y0 = -f.face->glyph->bitmap_top;
    // A space has an empty bitmap; recording the key spares rendering it on each request.
    if (w <= 0 || h <= 0) {
        _impl->inkless[key] = true;
        return nullptr;
    }
    int ax = 0, ay = 0;
    if (!_impl->Reserve(w, h, ax, ay)) return nullptr;
    FontAtlas& atlas = _impl->atlas;
    for (int row = 0; row < h; ++row) {
        // pitch is the byte distance between rows and can exceed w, so rows are copied one at a
        // time.
        const unsigned char* from = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        unsigned char* to = &atlas.alpha[static_cast<std::size_t>((ay + row) * atlas.width + ax)];
        std::copy(from, from + w, to);
    }
    atlas.version += 1;
    BakedGlyph g;
    g.uv = {static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(w), static_cast<float>(h)};
    g.x0 = static_cast<float>(x0);
    g.y0 = static_cast<float>(y0);
    g.w = static_cast<float>(w);
    g.h = static_cast<float>(h);
    // The map keeps its elements in place when it rehashes, so this pointer holds until ResetAtlas
    // clears the map.
    return &(_impl->baked[key] = g);
}

void FontCache::BeginFrame() {
    // Emptying waits for the start of a frame because uv rectangles already handed out would
    // otherwise point at other glyphs' texels.
    if (_impl->full) _impl->ResetAtlas();
}

const FontAtlas& FontCache::Atlas() const {
    return _impl->atlas;
}

std::uint32_t FontCache::Generation() const {
    return _impl->generation;
}

}  // namespace eng
