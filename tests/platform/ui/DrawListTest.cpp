/*
 * Checks the draw list built from a tree of images: which commands come out, in what order, and
 * with which shape, colour, fill and mapping to the screen. Each test places elements on a canvas,
 * sets fields on their images, calls ui->Build() and reads the commands it returns. A command's
 * coordinates are in its element's own frame, y down from the top-left corner, and toScreen turns
 * them into screen pixels. Nothing is rendered, so fill coverage is asked of FillCovers at chosen
 * points instead.
 */
#include "UiFixture.h"
#include "platform/ui/SpriteShapes.h"

using namespace uitest;

namespace {

// The canvas is a member initialiser, so it is made once the UiFixture base is constructed and
// before the test body runs.
class Drawing : public UiFixture {
  protected:
    // The default layout centres a 400 x 200 rect: on the 1080 x 1920 screen it spans x 340 to 740
    // and y 860 to 1060.
    Image* Picture(const char* name,
                   ElementLayout layout = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}}) {
        return Element(canvas, name, layout)->AddComponent<Image>();
    }
    GameObject* canvas = MakeCanvas();
};

}  // namespace

TEST_F(Drawing, PlainImageIsOneShapeCoveringItsRect) {
    Image* img = Picture("Panel");
    img->color = {0.2f, 0.4f, 0.6f, 0.8f};
    img->cornerRadius = 24;
    img->frameBorder = 6;
    const DrawList& list = ui->Build();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCmd& cmd = list.commands[0];
    EXPECT_EQ(cmd.kind, DrawKind::Shape);
    EXPECT_EQ(cmd.color, img->color);
    EXPECT_EQ(cmd.shape, (Rect{0, 0, 400, 200}));
    EXPECT_FLOAT_EQ(cmd.cornerRadius, 24);
    EXPECT_FLOAT_EQ(cmd.border, 6);
    EXPECT_EQ(cmd.fill.method, FillMethod::None);
    Vec2 tl = cmd.toScreen.Apply({0, 0}), br = cmd.toScreen.Apply(cmd.frameSize);
    EXPECT_NEAR(tl.x, 340, 1e-3);
    EXPECT_NEAR(tl.y, 860, 1e-3);
    EXPECT_NEAR(br.x, 740, 1e-3);
    EXPECT_NEAR(br.y, 1060, 1e-3);
    EXPECT_EQ(list.screenWidth, 1080);
    EXPECT_EQ(list.screenHeight, 1920);
}

TEST_F(Drawing, FillAmountsBecomeFillsOfTheCommand) {
    struct Probe {
        Vec2 local;  // in the 400 x 200 frame, y down
        bool covered;
    };
    struct Case {
        const char* name;
        FillMethod method;
        float amount;
        // An int because its meaning depends on the method: linear cases pass kFillOrigin
        // constants, radial ones a cast FillOrigin.
        int origin;
        bool clockwise;
        std::vector<Probe> probes;
    };
    // Linear probes sit just either side of the expected edge: a quarter of 400 is 100, so filling
    // from the left covers x = 90 but not 110, and from the right 310 but not 290. Three quarters
    // clockwise from the bottom passes the lower left, upper left and upper right, leaving only
    // the lower right bare.
    const Case cases[] = {
        {"horizontal_from_left",
         FillMethod::Horizontal,
         0.25f,
         kFillOriginLeft,
         true,
         {{{90, 100}, true}, {{110, 100}, false}}},
        {"horizontal_from_right",
         FillMethod::Horizontal,
         0.25f,
         kFillOriginRight,
         true,
         {{{310, 100}, true}, {{290, 100}, false}}},
        {"vertical_from_bottom",
         FillMethod::Vertical,
         0.5f,
         kFillOriginBottom,
         true,
         {{{200, 110}, true}, {{200, 90}, false}}},
        {"vertical_from_top",
         FillMethod::Vertical,
         0.5f,
         kFillOriginTop,
         true,
         {{{200, 90}, true}, {{200, 110}, false}}},
        // A quarter sweep clockwise from the top covers the upper-right quarter only.
        {"radial_top_clockwise",
         FillMethod::Radial360,
         0.25f,
         static_cast<int>(FillOrigin::Top),
         true,
         {{{300, 20}, true}, {{100, 20}, false}, {{300, 180}, false}}},
        {"radial_top_counter_clockwise",
         FillMethod::Radial360,
         0.25f,
         static_cast<int>(FillOrigin::Top),
         false,
         {{{100, 20}, true}, {{300, 20}, false}}},
        {"radial_bottom_three_quarters",
         FillMethod::Radial360,
         0.75f,
         static_cast<int>(FillOrigin::Bottom),
         true,
         {{{100, 180}, true}, {{100, 20}, true}, {{300, 20}, true}, {{300, 180}, false}}},
        {"over_one_is_full", FillMethod::Horizontal, 1.7f, kFillOriginLeft, true, {{{399, 100}, true}}},
    };
    Image* img = Picture("Bar");
    for (const Case& c : cases) {
        // One image serves all the cases, so the four fill fields are set each time and nothing
        // carries over.
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        const DrawList& list = ui->Build();
        ASSERT_EQ(list.commands.size(), 1u) << c.name;
        const DrawCmd& cmd = list.commands[0];
        EXPECT_EQ(cmd.fill.method, c.method) << c.name;
        // The amount is limited to 0..1: 1.7 comes out as 1, so the probe at x = 399 is covered.
        EXPECT_FLOAT_EQ(cmd.fill.amount, Clamp01(c.amount)) << c.name;
        EXPECT_EQ(cmd.frameSize, (Vec2{400, 200})) << c.name;
        for (const Probe& p : c.probes)
            EXPECT_EQ(FillCovers(cmd.fill, cmd.frameSize, p.local), p.covered)
                << c.name << " at " << p.local.x << "," << p.local.y;
    }
    // Nothing is drawn at a fill of zero.
    img->fillAmount = 0;
    EXPECT_TRUE(ui->Build().commands.empty());
}

TEST_F(Drawing, IconsExpandIntoTheirPartsAndShareTheElementsFill) {
    Image* coin = Picture("Coin", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}});
    coin->sprite = SpriteId::Coin;
    coin->preserveAspect = true;
    coin->color = {1, 1, 1, 0.5f};
    coin->fillMethod = FillMethod::Radial360;
    coin->fillAmount = 0.6f;
    const DrawList& list = ui->Build();
    const auto& parts = SpriteShapes::Parts(SpriteId::Coin);
    ASSERT_EQ(list.commands.size(), parts.size());
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCmd& cmd = list.commands[i];
        EXPECT_EQ(cmd.fill.method, FillMethod::Radial360);
        EXPECT_FLOAT_EQ(cmd.fill.amount, 0.6f);
        // The fill runs over the whole 300 x 100 element, not the 100 x 100 square the icon is
        // fitted into, so its parts are cut by one common sweep.
        EXPECT_EQ(cmd.frameSize, (Vec2{300, 100}));
        EXPECT_FLOAT_EQ(cmd.color.a, 0.5f * parts[i].color.a);  // tinted by the image colour
        // Kept square and centred: every part lies within the middle 100 x 100.
        if (cmd.kind == DrawKind::Shape) {
            EXPECT_GE(cmd.shape.x, 100 - 1e-3);
            EXPECT_LE(cmd.shape.Right(), 200 + 1e-3);
        }
    }
    // Polygon icons arrive as whole triangles inside the box.
    Image* star = Picture("Star");
    // The coin is switched off so that the second list holds the star's commands alone.
    coin->gameObject().SetActive(false);
    star->sprite = SpriteId::Star;
    const DrawList& stars = ui->Build();
    ASSERT_FALSE(stars.commands.empty());
    for (const DrawCmd& cmd : stars.commands) {
        ASSERT_EQ(cmd.kind, DrawKind::Triangles);
        EXPECT_GT(cmd.vertexCount, 0u);
        EXPECT_EQ(cmd.vertexCount % 3, 0u);
        for (std::uint32_t v = 0; v < cmd.vertexCount; ++v) {
            // Vertices sit in one array on the list; a command refers to the run of vertexCount
            // entries starting at firstVertex.
            Vec2 p = stars.vertices[cmd.firstVertex + v].position;
            EXPECT_TRUE(p.x >= -1e-3 && p.x <= 400 + 1e-3 && p.y >= -1e-3 && p.y <= 200 + 1e-3);
        }
    }
    // Every icon has parts.
    for (int id = 0; id < static_cast<int>(SpriteId::Count); ++id)
        EXPECT_FALSE(SpriteShapes::Parts(static_cast<SpriteId>(id)).empty()) << id;
}

TEST_F(Drawing, HierarchyOrderAndCanvasOrderDecideWhatDrawsOnTop) {
    Image* back = Picture("Back");
    Image* front = Picture("Front");
    Image* child = Element(&back->gameObject(), "Child", {})->AddComponent<Image>();
    Image* hidden = Picture("Hidden");
    hidden->gameObject().SetActive(false);
    Image* off = Picture("Off");
    off->SetEnabled(false);
    // The overlay is made before the underlay, so the expected result cannot come from creation
    // order: the canvases sort as -10, the fixture's own, then 10.
    GameObject* overlay = MakeCanvas("Overlay", 10);
    Image* top = Element(overlay, "Top", {})->AddComponent<Image>();
    GameObject* underlay = MakeCanvas("Underlay", -10);
    Image* bottom = Element(underlay, "Bottom", {})->AddComponent<Image>();
    back->color = {1, 0, 0, 1};
    child->color = {0, 1, 0, 1};
    front->color = {0, 0, 1, 1};
    top->color = {1, 1, 0, 1};
    bottom->color = {0, 1, 1, 1};
    const DrawList& list = ui->Build();
    std::vector<Color> order;
    // Colours identify the images here, and a command from Hidden or Off would show up as an extra
    // entry.
    for (auto& c : list.commands) order.push_back(c.color);
    EXPECT_EQ(order,
              (std::vector<Color>{bottom->color, back->color, child->color, front->color, top->color}));
}
