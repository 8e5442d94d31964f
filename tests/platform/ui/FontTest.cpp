// Fonts are outside input: a damaged file is refused with a message and text goes on without it.
#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/TextLayout.h"

using namespace eng;

namespace {

// The damaged files below are made from this font, so it has to be installed where the tests run.
const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Lays a line out and bakes its glyphs, as a frame of the interface would.
void UseFont(FontCache& fonts) {
    std::vector<std::uint32_t> cps;
    std::vector<TextLine> lines;
    // The escapes are UTF-8 for an accented e, so the last word is five bytes that should decode
    // to three code points.
    TextLayout::Decode("Coins 1234 WAVE \xC3\xA9t\xC3\xA9", cps);
    TextLayout::BreakLines(fonts, cps, {FontStyle::Regular, 40, 1}, 300, lines);
    // The results are ignored because a null glyph is a valid answer without a font; what matters
    // is that both styles and sizes can be asked for.
    for (std::uint32_t cp : cps) {
        fonts.Glyph(FontStyle::Regular, cp, 40);
        fonts.Glyph(FontStyle::Bold, cp, 13);
    }
    EXPECT_FALSE(lines.empty());
}

TEST(FontTest, NothingIsLoadedUntilAskedAndTheRoughMetricsStillLayText) {
    FontCache fonts;
    EXPECT_FALSE(fonts.Loaded());
    EXPECT_EQ(fonts.Glyph(FontStyle::Regular, 'A', 40), nullptr);
    // Advance gives a width even with no face loaded, which is what lets UseFont break lines at
    // 300 here.
    EXPECT_GT(fonts.Advance(FontStyle::Regular, 'A', 40), 0.0f);
    UseFont(fonts);
}

TEST(FontTest, DamagedFontsAreRefusedWithAMessageAndTextGoesOnWithoutThem) {
    std::string real = ReadBytes(kSystemFont);
    ASSERT_GT(real.size(), 10000u) << "install fonts-dejavu-core";
    TempFolder folder;
    std::string flipped = real;
    // Starting at 12 leaves the TrueType header intact, so the damage falls in the table directory
    // and the tables behind it.
    for (std::size_t i = 12; i < flipped.size(); i += 97) flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
    // A real header followed by 0xff bytes: it looks like a font at first, but its table entries
    // are nonsense.
    std::string header = real.substr(0, 12) + std::string(4000, '\xff');
    struct Case {
        const char* name;
        std::string bytes;
        bool refused;  // false: FreeType may open it, but every glyph it cannot read is skipped
    };
    const Case cases[] = {
        {"empty.ttf", "", true},
        {"text.ttf", "this is not a font at all", true},
        {"truncated.ttf", real.substr(0, 2000), true},
        {"header-only.ttf", header, true},
        {"flipped.ttf", flipped, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder.File(c.name);
        WriteBytes(path, c.bytes);
        FontCache fonts;
        // The capture has to exist before LoadFonts runs, or the refusal message would be missed.
        LogCapture log;
        bool loaded = fonts.LoadFonts(path, path);
        if (c.refused) {
            EXPECT_FALSE(loaded);
            EXPECT_FALSE(fonts.Loaded());
            ASSERT_GE(log.Entries().size(), 1u);
            EXPECT_NE(log.Entries()[0].message.find(path), std::string::npos) << log.Entries()[0].message;
            EXPECT_NE(log.Entries()[0].message.find("text will not be drawn"), std::string::npos);
        }
        UseFont(fonts);
    }
    FontCache fonts;
    LogCapture log;
    EXPECT_FALSE(fonts.LoadFonts(folder.File("missing.ttf"), folder.File("missing.ttf")));
    EXPECT_EQ(log.Count("cannot be read"), 1);
    // The same cache is used again after the failed load. A missing bold file alone is not a
    // failure: it is logged once and the call still returns true.
    EXPECT_TRUE(fonts.LoadFonts(kSystemFont, folder.File("missing.ttf")));
    EXPECT_EQ(log.Count("bold interface font"), 1);
    UseFont(fonts);
    EXPECT_NE(fonts.Glyph(FontStyle::Bold, 'A', 40), nullptr);  // the regular face stands in
}

}  // namespace
