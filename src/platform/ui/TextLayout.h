#pragma once
// Breaking a string into lines and placing its glyphs, from the font cache's metrics.
#include <cstdint>
#include <string_view>
#include <vector>

#include "DrawList.h"
#include "FontCache.h"

namespace eng {

struct TextLine {
    std::uint32_t begin = 0, end = 0;  // code point range, line break and trailing spaces excluded
    float width = 0;
};

struct TextStyle {
    FontStyle font = FontStyle::Regular;
    float size = 36;
    float lineSpacing = 1;
};

class TextLayout {
  public:
    // UTF-8 to code points; malformed bytes become U+FFFD.
    static void Decode(std::string_view utf8, std::vector<std::uint32_t>& out);
    // Lines at '\n' and, when wrapWidth > 0, at spaces so that each line fits (a word wider than the width
    // gets a line of its own).
    static void BreakLines(const FontCache& fonts, const std::vector<std::uint32_t>& text,
                           const TextStyle& style, float wrapWidth, std::vector<TextLine>& out);
    static float LineHeight(const FontCache& fonts, const TextStyle& style);
    static float MaxWidth(const std::vector<TextLine>& lines);
    // Glyph quads in a frame of `frame` size (top-left origin, y down, the text's units), aligned by `h`
    // (0 left, 0.5 centre, 1 right) and `v` (0 top, 0.5 middle, 1 bottom), baked at `pixelSize`.
    static void Place(FontCache& fonts, const std::vector<std::uint32_t>& text,
                      const std::vector<TextLine>& lines, const TextStyle& style, Vec2 frame, float h,
                      float v, int pixelSize, std::vector<GlyphQuad>& out);
};

}  // namespace eng
