/*
 * Measures a label and turns its string into glyph quads plus one draw command, keeping the layout
 * for later frames. Measuring and drawing both pass the string through Decode and BreakLines,
 * using two static buffers that each pass overwrites. Draw settles the font size, lets Refresh
 * drop stale results, and lays the text out again only when the cached placement no longer
 * matches. The quads are then copied into the draw list.
 */
#include "Text.h"

#include <cmath>

#include "FontCache.h"
#include "TextLayout.h"
#include "UiLayout.h"
#include "UiSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {
void Alignment(TextAnchor a, float& h, float& v) {
    int i = static_cast<int>(a);
    // A value outside the nine anchors falls back to 4, the middle centre. Otherwise the column
    // gives h and the row gives v: 5 is column 2, row 1, so h is 1 and v is 0.5.
    if (i < 0 || i > 8) i = 4;
    h = static_cast<float>(i % 3) * 0.5f;
    v = static_cast<float>(i / 3) * 0.5f;
}
// Scratch buffers: layouts happen one at a time on the main thread.
std::vector<std::uint32_t>& Codepoints() {
    static std::vector<std::uint32_t> v;
    return v;
}
std::vector<TextLine>& Lines() {
    static std::vector<TextLine> v;
    return v;
}
}  // namespace

void Text::Describe(TypeBuilder<Text>& b) {
    b.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Range(0, 1000)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Range(0, 100)
        .Field("fitWidth", &Text::fitWidth);
}

void Text::Refresh(const FontCache& fonts) {
    Cache& c = _cache;
    if (c.text == text && c.fontSize == fontSize && c.lineSpacing == lineSpacing && c.bold == bold &&
        c.generation == fonts.Generation())
        return;
    c.text = text;
    c.fontSize = fontSize;
    c.lineSpacing = lineSpacing;
    c.bold = bold;
    c.generation = fonts.Generation();
    // FittedSize looks up positive widths only, so -1 never matches and the size is measured
    // again.
    c.fitWidth = -1;
    c.placed = false;
}

float Text::FittedSize(float width) {
    if (!fitWidth || width <= 0) return fontSize;
    Refresh(FontCache::Instance());
    Cache& c = _cache;
    if (c.fitWidth == width) return c.fitted;
    float widest = PreferredWidth();
    // With fontSize 40, a widest line of 200 and a width of 150, the size becomes 30.
    c.fitted = widest > width ? fontSize * width / widest : fontSize;
    c.fitWidth = width;
    return c.fitted;
}

float Text::WrapWidth(Vec2 frameSize) const {
    return wrap && frameSize.x > 0 ? frameSize.x : 0;
}

float Text::PreferredWidth() const {
    FontCache& fonts = FontCache::Instance();
    TextLayout::Decode(text, Codepoints());
    TextStyle style{bold ? FontStyle::Bold : FontStyle::Regular, fontSize, lineSpacing};
    TextLayout::BreakLines(fonts, Codepoints(), style, 0, Lines());
    return TextLayout::MaxWidth(Lines());
}

float Text::PreferredHeight() const {
    FontCache& fonts = FontCache::Instance();
    TextLayout::Decode(text, Codepoints());
    TextStyle style{bold ? FontStyle::Bold : FontStyle::Regular, fontSize, lineSpacing};
    Vec2 frame = ui::FrameOf(gameObject(), UiSystem::ScreenSizeFor(*this)).size;
    TextLayout::BreakLines(fonts, Codepoints(), style, WrapWidth(frame), Lines());
    return TextLayout::LineHeight(fonts, style) * static_cast<float>(Lines().size());
}

void Text::Draw(GraphicContext& ctx) {
    if (text.empty() || fontSize <= 0) return;
    const Affine2& m = ctx.frameToScreen;
    // The determinant is the map's area scale, so its root is a mean scale per axis; a flipped y
    // axis makes it negative, hence fabs.
    float pixelsPerUnit = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    // Fitting may measure through the shared buffers, so it has to come before they are filled for
    // placement below.
    const float size = FittedSize(ctx.frameSize.x);
    int pixelSize = FontCache::BakeSize(size * pixelsPerUnit);
    float wrapWidth = WrapWidth(ctx.frameSize);
    // FittedSize returns before its own Refresh when fitWidth is off, so the cache is checked here
    // too.
    Refresh(ctx.fonts);
    Cache& c = _cache;
    if (!c.placed || c.size != size || c.wrapWidth != wrapWidth || !(c.frame == ctx.frameSize) ||
        c.alignment != alignment || c.pixelSize != pixelSize) {
        TextStyle style{bold ? FontStyle::Bold : FontStyle::Regular, size, lineSpacing};
        TextLayout::Decode(text, Codepoints());
        TextLayout::BreakLines(ctx.fonts, Codepoints(), style, wrapWidth, Lines());
        float h = 0, v = 0;
        Alignment(alignment, h, v);
        TextLayout::Place(ctx.fonts, Codepoints(), Lines(), style, ctx.frameSize, h, v, pixelSize, c.quads);
        c.placed = true;
        c.size = size;
        c.wrapWidth = wrapWidth;
        c.frame = ctx.frameSize;
        c.alignment = alignment;
        c.pixelSize = pixelSize;
        ++_placed;
    }
    if (c.quads.empty()) return;
    DrawCmd cmd;
    cmd.kind = DrawKind::Glyphs;
    cmd.toScreen = m;
    cmd.frameSize = ctx.frameSize;
    cmd.color = color;
    cmd.firstGlyph = static_cast<std::uint32_t>(ctx.list.glyphs.size());
    cmd.glyphCount = static_cast<std::uint32_t>(c.quads.size());
    for (const GlyphQuad& q : c.quads) {
        ctx.list.glyphs.push_back(q);
        // Colour is stamped on each copy rather than cached, so changing it needs no new layout.
        ctx.list.glyphs.back().color = color;
    }
    ctx.list.commands.push_back(cmd);
}

}  // namespace eng
