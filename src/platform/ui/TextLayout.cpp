/*
 * Turns UTF-8 text into positioned glyph quads in three steps: Decode gives code points,
 * BreakLines cuts them into index ranges with widths, and Place walks those ranges to emit quads.
 * The ranges index the decoded vector, so Place must be given the same vector and style that
 * BreakLines measured. Output vectors are cleared first, so callers can reuse them.
 */
#include "TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {

void TextLayout::Decode(std::string_view s, std::vector<std::uint32_t>& out) {
    out.clear();
    std::size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = 0xFFFD;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c >> 4) == 0xE) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c >> 3) == 0x1E) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        ++i;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++i) {
            // The byte that breaks a sequence is not consumed, so it is decoded afresh on the next
            // pass: C3 41 gives U+FFFD and then 'A', while the valid pair C3 A9 gives U+00E9.
            if (i >= n || (static_cast<unsigned char>(s[i]) >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
    }
}

float TextLayout::LineHeight(const FontCache& fonts, const TextStyle& style) {
    return fonts.LineHeight(style.font, style.size) * style.lineSpacing;
}

void TextLayout::BreakLines(const FontCache& fonts, const std::vector<std::uint32_t>& text,
                            const TextStyle& style, float wrapWidth, std::vector<TextLine>& out) {
    out.clear();
    const auto n = static_cast<std::uint32_t>(text.size());
    auto advance = [&](std::uint32_t i) {
        float a = fonts.Advance(style.font, text[i], style.size);
        if (i + 1 < n && text[i + 1] != '\n')
            a += fonts.Kerning(style.font, text[i], text[i + 1], style.size);
        return a;
    };
    // Width of [b, e) without trailing spaces.
    auto measure = [&](std::uint32_t b, std::uint32_t e) {
        while (e > b && text[e - 1] == ' ') --e;
        float w = 0;
        for (std::uint32_t i = b; i < e; ++i)
            w += fonts.Advance(style.font, text[i], style.size) +
                 (i + 1 < e ? fonts.Kerning(style.font, text[i], text[i + 1], style.size) : 0);
        return std::pair{e, w};
    };
    std::uint32_t lineBegin = 0;
    // Using <= rather than < gives empty text one empty line, and lets a final '\n' add an empty
    // line after it, so both count towards the height.
    while (lineBegin <= n) {
        std::uint32_t hardEnd = lineBegin;
        while (hardEnd < n && text[hardEnd] != '\n') ++hardEnd;
        if (wrapWidth <= 0) {
            auto [e, w] = measure(lineBegin, hardEnd);
            out.push_back({lineBegin, e, w});
        } else {
            std::uint32_t b = lineBegin;
            while (true) {
                // Grow the line word by word while it fits.
                float x = 0;
                std::uint32_t i = b, lastBreak = b;
                bool broke = false;
                while (i < hardEnd) {
                    float a = advance(i);
                    // Spaces never force a break, since measure trims them from the line's end.
                    // Requiring lastBreak > b keeps an overlong word whole and ensures that each
                    // break moves b forward, so the loop ends. The small tolerance absorbs
                    // rounding when the font was fitted to exactly this width.
                    if (text[i] != ' ' && x + a > wrapWidth + 1e-3f && lastBreak > b) {
                        broke = true;
                        break;
                    }
                    x += a;
                    ++i;
                    // A break is recorded at the first letter after a run of spaces. With advances
                    // of 10, no kerning and a wrapWidth of 40, "aa bb" records index 3, overflows
                    // at the last letter and yields the ranges [0, 2) and [3, 5), each 20 wide.
                    if (i < hardEnd && text[i - 1] == ' ' && text[i] != ' ') lastBreak = i;
                }
                std::uint32_t end = broke ? lastBreak : hardEnd;
                auto [e, w] = measure(b, end);
                out.push_back({b, e, w});
                if (!broke) break;
                b = end;
            }
        }
        if (hardEnd >= n) break;
        lineBegin = hardEnd + 1;
    }
}

float TextLayout::MaxWidth(const std::vector<TextLine>& lines) {
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    return w;
}

void TextLayout::Place(FontCache& fonts, const std::vector<std::uint32_t>& text,
                       const std::vector<TextLine>& lines, const TextStyle& style, Vec2 frame, float h,
                       float v, int pixelSize, std::vector<GlyphQuad>& out) {
    out.clear();
    float lineHeight = LineHeight(fonts, style);
    float total = lineHeight * static_cast<float>(lines.size());
    // Text taller than the frame makes this negative unless v is 0, so with v at 0.5 it overflows
    // equally above and below.
    float top = (frame.y - total) * v;
    float ascent = fonts.Ascent(style.font, style.size);
    // Baked pixels to text units.
    float unit = pixelSize > 0 ? style.size / static_cast<float>(pixelSize) : 1;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        float penX = (frame.x - line.width) * h;
        float baseline = top + lineHeight * static_cast<float>(li) + ascent;
        for (std::uint32_t i = line.begin; i < line.end; ++i) {
            std::uint32_t cp = text[i];
            if (const BakedGlyph* g = fonts.Glyph(style.font, cp, pixelSize)) {
                GlyphQuad q;
                // Glyph boxes come in baked pixels while the pen moves in text units: at size 20
                // baked at 40 pixels, unit is 0.5 and a box 30 wide becomes 15.
                q.rect = {penX + g->x0 * unit, baseline + g->y0 * unit, g->w * unit, g->h * unit};
                q.uv = g->uv;
                out.push_back(q);
            }
            // The pen moves even when no glyph was returned, and kerning stops at the line's end,
            // matching the width measured in BreakLines.
            penX += fonts.Advance(style.font, cp, style.size);
            if (i + 1 < line.end) penX += fonts.Kerning(style.font, cp, text[i + 1], style.size);
        }
    }
}

}  // namespace eng
