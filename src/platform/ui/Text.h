#pragma once
// A text label drawn with the interface font. Layout follows real font metrics, so the preferred size is
// known headless as well.
#include <cstdint>
#include <string>
#include <vector>

#include "Graphic.h"

namespace eng {

enum class TextAnchor : std::int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 36;  // em size in own units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;  // break lines at spaces to fit the rectangle's width
    float lineSpacing = 1;
    // Shrinks the font (never grows it) so the widest line fits the rectangle's width: a price of four
    // digits keeps to the pad a price of three was laid out for.
    bool fitWidth = false;

    static void Describe(TypeBuilder<Text>& b);

    Text() { raycastTarget = false; }

    void SetText(std::string s) { text = std::move(s); }
    // Width of the widest line without wrapping; height of all lines as wrapped in the current rectangle.
    float PreferredWidth() const;
    float PreferredHeight() const;

    // The font size drawn in a rectangle `width` wide: fontSize, or less when fitWidth asks for it.
    float FittedSize(float width);

    void Draw(GraphicContext& ctx) override;

    // How many times the glyphs were placed: they are placed again only when something that shapes them
    // changed (the string, the font size, the rectangle...).
    int PlacedCount() const { return _placed; }

  private:
    float WrapWidth(Vec2 frameSize) const;
    // Drops what was measured and placed when the string or its style changed since.
    void Refresh(const FontCache& fonts);

    // What was measured and placed from the string, reused while nothing that shapes it changes: the size
    // the width fit gives and the glyphs of the last layout, in frame units.
    struct Cache {
        std::string text;
        float fontSize = -1, lineSpacing = 0;
        bool bold = false;
        std::uint32_t generation = 0;
        float fitWidth = -1;  // the width `fitted` was found for; -1 when none
        float fitted = 0;
        bool placed = false;
        float size = 0, wrapWidth = 0;
        Vec2 frame;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        int pixelSize = 0;
        std::vector<GlyphQuad> quads;
    };
    Cache _cache;
    int _placed = 0;
};

}  // namespace eng
