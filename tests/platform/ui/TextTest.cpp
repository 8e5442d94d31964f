/*
 * Checks text measuring, line breaking and glyph output against a real system font. Label creates
 * a new text element per call on one shared canvas; sizes are then read straight from the element,
 * while the drawing tests call Build on the interface system and inspect the glyph quads and the
 * atlas. No engine frame runs here. Labels pile up on the canvas within a test, so a test that
 * expects a single draw command must leave the others empty.
 */
#include "UiFixture.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/TextLayout.h"

using namespace uitest;

namespace {

class Texts : public UiFixture {
  protected:
    // Fonts load when a window opens; these tests lay out and bake real glyphs without one.
    Texts() { FontCache::Instance().LoadSystemFonts(); }
    Text* Label(const std::string& s, float size, Vec2 rect = {2000, 400}) {
        GameObject* o = Element(canvas, "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, rect});
        auto* t = o->AddComponent<Text>();
        t->text = s;
        t->fontSize = size;
        return t;
    }
    // Runs before the constructor body but after UiFixture has made the scene, which MakeCanvas
    // needs.
    GameObject* canvas = MakeCanvas();
};

}  // namespace

TEST_F(Texts, TheSystemFontIsLoaded) {
    ASSERT_TRUE(FontCache::Instance().Loaded()) << "install fonts-dejavu-core or set MILL_FONT";
    // Real metrics, not a fixed advance.
    Text* wide = Label("WWWW", 40);
    Text* narrow = Label("iiii", 40);
    EXPECT_GT(wide->PreferredWidth(), 2.5f * narrow->PreferredWidth());
}

TEST_F(Texts, PreferredSizeGrowsWithStringAndFontSize) {
    struct Case {
        std::string text;
        float size;
    };
    // Each row after the first changes one thing, a longer string or a larger size, so a failure
    // tells which of them did not widen the text. The first row must merely exceed 0.
    const Case growing[] = {{"1", 36},    {"12", 36},        {"1234", 36},
                            {"1234", 48}, {"1234 5678", 48}, {"1234 5678", 96}};
    float lastWidth = 0;
    for (const Case& c : growing) {
        float w = Label(c.text, c.size)->PreferredWidth();
        EXPECT_GT(w, lastWidth) << c.text << " at " << c.size;
        lastWidth = w;
    }
    // Metrics scale with the size: twice the size, twice the width and height.
    Text* small = Label("Level 12", 30);
    Text* big = Label("Level 12", 60);
    EXPECT_NEAR(big->PreferredWidth(), 2 * small->PreferredWidth(), 0.01f * big->PreferredWidth());
    EXPECT_NEAR(big->PreferredHeight(), 2 * small->PreferredHeight(), 0.01f * big->PreferredHeight());
    EXPECT_GT(small->PreferredHeight(), 30.0f);  // a line is taller than the em size
    EXPECT_FLOAT_EQ(Label("", 30)->PreferredWidth(), 0.0f);
}

TEST_F(Texts, LinesAddHeightAndWrapAtTheRectWidth) {
    Text* one = Label("upgrade", 40);
    Text* two = Label("upgrade\nupgrade", 40);
    EXPECT_NEAR(two->PreferredHeight(), 2 * one->PreferredHeight(), 1e-3);
    EXPECT_NEAR(two->PreferredWidth(), one->PreferredWidth(), 1e-3);

    std::string sentence = "walk onto the log pile to pick up logs";
    // The 38 characters fit on one line in 4000 units but need at least three lines in 300.
    Text* wide = Label(sentence, 40, {4000, 100});
    Text* narrow = Label(sentence, 40, {300, 100});
    EXPECT_NEAR(wide->PreferredHeight(), one->PreferredHeight(), 1e-3);
    EXPECT_GE(narrow->PreferredHeight(), 3 * one->PreferredHeight());
    EXPECT_NEAR(narrow->PreferredWidth(), wide->PreferredWidth(), 1e-3) << "preferred width ignores wrapping";
    narrow->wrap = false;
    EXPECT_NEAR(narrow->PreferredHeight(), one->PreferredHeight(), 1e-3);

    // Every wrapped line fits, except a single word wider than the rect.
    FontCache& fonts = FontCache::Instance();
    std::vector<std::uint32_t> cps;
    std::vector<TextLine> lines;
    // The sentence alone takes at least three lines at this width and the long word must start its
    // own, hence the minimum of four below.
    TextLayout::Decode(sentence + " extraordinarilylongword", cps);
    TextLayout::BreakLines(fonts, cps, {FontStyle::Regular, 40, 1}, 300, lines);
    ASSERT_GE(lines.size(), 4u);
    // The loop leaves out the last line, which holds the long word. That one must overflow, since
    // a break falls between words and not inside one.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_LE(lines[i].width, 300.0f) << i;
    EXPECT_GT(lines.back().width, 300.0f);
}

TEST_F(Texts, GlyphsAreAlignedInTheRectAndComeFromTheAtlas) {
    Text* t = Label("Coins", 50, {600, 200});
    t->color = {1, 0.5f, 0, 1};
    struct Case {
        TextAnchor anchor;
        float expectLeft, expectTop;  // where the ink box sits, as a fraction of the free space
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                          {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          {TextAnchor::LowerRight, 1, 1}};
    float inkWidth = -1;
    for (const Case& c : cases) {
        t->alignment = c.anchor;
        const DrawList& list = ui->Build();
        ASSERT_EQ(list.commands.size(), 1u);
        const DrawCmd& cmd = list.commands[0];
        ASSERT_EQ(cmd.kind, DrawKind::Glyphs);
        EXPECT_EQ(cmd.glyphCount, 5u);
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (std::uint32_t i = 0; i < cmd.glyphCount; ++i) {
            const GlyphQuad& g = list.glyphs[cmd.firstGlyph + i];
            EXPECT_EQ(g.color, t->color);
            ASSERT_NE(list.atlas, nullptr);
            EXPECT_GE(g.uv.x, 0);
            // The bounds are the atlas width and height, so uv counts atlas pixels and not a 0 to
            // 1 range.
            EXPECT_LE(g.uv.Right(), static_cast<float>(list.atlas->width));
            EXPECT_LE(g.uv.Bottom(), static_cast<float>(list.atlas->height));
            x0 = std::min(x0, g.rect.x);
            x1 = std::max(x1, g.rect.Right());
            y0 = std::min(y0, g.rect.y);
            y1 = std::max(y1, g.rect.Bottom());
        }
        if (inkWidth < 0) inkWidth = x1 - x0;
        EXPECT_NEAR(x1 - x0, inkWidth, 1e-3) << "alignment moves the line, it does not reshape it";
        float line = t->PreferredHeight();
        // The ink lies within the line box placed at the alignment's share of the free space.
        float lineTop = (200 - line) * c.expectTop;
        EXPECT_GE(y0, lineTop - 1);
        EXPECT_LE(y1, lineTop + line + 1);
        float lineLeft = (600 - t->PreferredWidth()) * c.expectLeft;
        // The wider slack of 6 leaves room for the gap between the start of a line and the ink of
        // its first letter.
        EXPECT_NEAR(x0, lineLeft, 6.0f);
    }
    // The atlas holds ink where the glyphs point.
    const DrawList& list = ui->Build();
    // A pixel of this glyph sits at (uv.y + y) * width + uv.x + x in the atlas. Each alpha above
    // 128 adds one, and more than 10 are needed to show that the glyph was baked.
    const GlyphQuad& g = list.glyphs[list.commands[0].firstGlyph];
    int ink = 0;
    for (int y = 0; y < static_cast<int>(g.uv.h); ++y)
        for (int x = 0; x < static_cast<int>(g.uv.w); ++x)
            ink +=
                list.atlas->alpha[static_cast<std::size_t>(
                    (static_cast<int>(g.uv.y) + y) * list.atlas->width + static_cast<int>(g.uv.x) + x)] > 128;
    EXPECT_GT(ink, 10);
}

TEST_F(Texts, FitWidthShrinksALineTooWideForItsRectAndNeverGrowsOne) {
    // A price box as wide as three large digits: four digits shrink to fit, fewer keep the set size.
    Text* probe = Label("150", 76);
    // The 2 extra units let "150" itself fit at the set size, so it can serve as the full height
    // reference.
    const float boxWidth = probe->PreferredWidth() + 2;
    // The emptied probe draws nothing, which leaves the price as the one command that inkOf
    // expects.
    probe->text.clear();
    Text* price = Label("", 76, {boxWidth, 100});
    price->wrap = false;
    price->fitWidth = true;
    struct Ink {
        float left, right, height;
    };
    auto inkOf = [&](const std::string& text) {
        price->text = text;
        const DrawList& list = ui->Build();
        // A fatal ASSERT returns no value and so cannot stand in a lambda that returns Ink; the
        // empty list is caught by hand below, before commands[0] is read.
        EXPECT_EQ(list.commands.size(), 1u);
        Ink ink{1e9f, -1e9f, 0};
        float top = 1e9f, bottom = -1e9f;
        if (list.commands.empty()) return ink;
        const DrawCmd& cmd = list.commands[0];
        for (std::uint32_t i = 0; i < cmd.glyphCount; ++i) {
            const GlyphQuad& g = list.glyphs[cmd.firstGlyph + i];
            ink.left = std::min(ink.left, g.rect.x);
            ink.right = std::max(ink.right, g.rect.Right());
            top = std::min(top, g.rect.y);
            bottom = std::max(bottom, g.rect.Bottom());
        }
        ink.height = bottom - top;
        return ink;
    };
    const float fullHeight = inkOf("150").height;
    struct Case {
        std::string text;
        bool shrinks;
    };
    // If digits share one width, "7200" needs about 3/4 of the set size and "123456" about half,
    // both well under the 0.9 limit below; "60" and "150" fit as they are.
    const Case cases[] = {{"60", false}, {"150", false}, {"7200", true}, {"123456", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Ink ink = inkOf(c.text);
        EXPECT_GE(ink.left, -1.0f) << "the ink stays inside the box";
        EXPECT_LE(ink.right, boxWidth + 1.0f);
        // Digits stand at the set size while they fit, and lower only when they must.
        if (c.shrinks)
            EXPECT_LT(ink.height, 0.9f * fullHeight) << "the line is scaled down, not cut";
        else
            EXPECT_NEAR(ink.height, fullHeight, 0.05f * fullHeight);
    }
    // Without the flag the same line runs past the box.
    price->fitWidth = false;
    EXPECT_GT(inkOf("123456").right, boxWidth + 10.0f);
}
