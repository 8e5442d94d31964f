#pragma once
// The interface fonts (DejaVu Sans regular and bold from the system, or MILL_FONT / MILL_FONT_BOLD), their
// metrics, and the atlas glyphs are baked into on demand. Fonts are read through FreeType, which refuses a
// damaged file; nothing is loaded until a window asks (headless runs lay text out with rough metrics).
//
// Glyphs are baked per pixel size, sizes rounded up to a short ladder so zooming world panels does not bake a
// new set every frame. The atlas grows downward (existing texels keep their place, so glyph rectangles
// handed out this frame stay valid); when it is full at its largest it is cleared at the start of the next
// frame and Generation() changes, which tells cached layouts to bake again.
#include <cstdint>
#include <memory>
#include <string>

#include "DrawList.h"

namespace eng {

enum class FontStyle : std::uint8_t { Regular = 0, Bold = 1 };

struct BakedGlyph {
    Rect uv;               // atlas texels
    float x0 = 0, y0 = 0;  // offset of the bitmap's top-left from the pen on the baseline, pixels (y down)
    float w = 0, h = 0;    // bitmap size, pixels
};

class FontCache {
  public:
    static FontCache& Instance();
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Loads the system fonts (or MILL_FONT / MILL_FONT_BOLD); false, with a logged warning, when the regular
    // one cannot be used. A bold face that cannot be used falls back to the regular one.
    bool LoadSystemFonts();
    bool LoadFonts(const std::string& regular, const std::string& bold);
    // False until a font was loaded: text then lays out with rough fixed metrics and draws nothing.
    bool Loaded() const;
    const std::string& FontPath(FontStyle style) const;

    // Metrics for an em size, in the same units as the size.
    float Ascent(FontStyle style, float size) const;
    float Descent(FontStyle style, float size) const;  // negative: below the baseline
    float LineHeight(FontStyle style, float size) const;
    // Horizontal advance of a code point, and the kerning to add between two.
    float Advance(FontStyle style, std::uint32_t codepoint, float size) const;
    float Kerning(FontStyle style, std::uint32_t left, std::uint32_t right, float size) const;

    // The pixel size glyphs are baked at for text that covers `pixels` on screen.
    static int BakeSize(float pixels);
    // A glyph baked at a pixel size; null for glyphs without ink (spaces) or when the atlas is full.
    const BakedGlyph* Glyph(FontStyle style, std::uint32_t codepoint, int pixelSize);

    // Clears a full atlas (start of a frame).
    void BeginFrame();
    const FontAtlas& Atlas() const;
    std::uint32_t Generation() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng
