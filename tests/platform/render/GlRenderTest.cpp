// Draws small scenes with the real OpenGL ES renderer into an offscreen image and checks the pixels. Needs a
// display (the test command starts a virtual one); without one the tests skip.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>

#include "DemoScene.h"
#include "PosedCharacter.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Joystick.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPass.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleFeed.h"
#include "platform/render/WindowedRuntime.h"
#include "platform/ui/DrawList.h"

using namespace eng;

namespace {

// Size of the window and of the offscreen target, in pixels. Screen positions in the tests rely on
// it: a point given to At is a pixel of this 270 by 480 image.
constexpr int kW = 270, kH = 480;

// Channels run from 0 to 255; the alpha byte of the pixel is left out.
struct Rgb {
    int r, g, b;
};

// A test builds a scene, calls Draw to run one frame and fetch its image, then samples that image
// with At or AtWorld. Changes to the scene show up in the samples after another Draw. Colours are
// mostly compared with each other and with wide margins, because lighting shifts the exact values.
class GlRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        WindowOptions options;
        options.hidden = true;
        // Skipping here keeps the test body from running, but googletest still calls TearDown, so
        // Close is also reached with a window that did not open.
        if (!window.Open(kW, kH, error, options)) GTEST_SKIP() << "no OpenGL ES display: " << error;
        ASSERT_TRUE(window.renderer().UseOffscreenTarget(kW, kH, error)) << error;
        window.Install(engine);
        // Pointer events of a test arrive after the window's own input (which starts the input frame).
        engine.AddPhaseHook(Engine::Phase::Input, [this](float) {
            // The list is emptied after it is pushed, so an event reaches the engine in one frame
            // and is not repeated in the next.
            for (const PointerEvent& e : inject) engine.input().PushPointer(e);
            inject.clear();
        });
    }
    void TearDown() override {
        window.Close();
        Screen::Of(engine).Reset();
    }

    // A green floor, a red box on it, a blue ball floating above it, a camera looking down at 50 degrees.
    void BuildScene() {
        // The scene is filled first and handed to the engine last. Moving the unique_ptr passes on
        // ownership without moving the scene itself, so the raw pointers kept in the fixture stay
        // good until the scene is replaced.
        auto scene = std::make_unique<Scene>("gl", 1);
        Scene& s = *scene;
        s.CreateObject("Light")->transform().SetEulerAngles({50, -30, 0});
        s.FindByPath("Light")->AddComponent<Light>();
        floor = AddShape(s, "Floor", MeshKind::Plane, {0.2f, 0.7f, 0.2f, 1}, {0, 0, 0}, {30, 1, 30});
        // The floor receives shade but casts none, which leaves the box and the ball as the two
        // casters that the blob count relies on.
        floor->castShadow = false;
        // With its centre at 0.5 and a height of 1 the box stands on the floor and ends at y = 1.
        // That is why the tests sample its top at {0, 1, 0}.
        box = AddShape(s, "Box", MeshKind::Box, {0.9f, 0.1f, 0.1f, 1}, {0, 0.5f, 0}, {1, 1, 1});
        ball = AddShape(s, "Ball", MeshKind::Sphere, {0.1f, 0.2f, 0.95f, 1}, {-1.2f, 1.5f, 0.8f}, {1, 1, 1});
        GameObject* c = s.CreateObject("Camera");
        demo::PlaceCamera(c->transform(), {0, 0, 0});
        camera = c->AddComponent<Camera>();
        camera->size = 4;
        // White sets pixels that no shape covers apart from the green floor.
        camera->clearColor = {1, 1, 1, 1};
        engine.SetActiveScene(std::move(scene));
    }
    MeshRenderer* AddShape(Scene& s, const char* name, MeshKind kind, Color color, Vec3 position, Vec3 size) {
        GameObject* o = s.CreateObject(name);
        o->transform().SetPosition(position);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = kind;
        r->color = color;
        r->size = size;
        return r;
    }

    // Returns void because the ASSERT macros leave their function with a plain return. The size
    // check guards At, whose callers work in kW by kH pixels.
    void Draw() {
        engine.Frame(1.0f / 60);
        ASSERT_TRUE(window.renderer().ReadPixels(pixels, width, height));
        ASSERT_EQ(width, kW);
        ASSERT_EQ(height, kH);
    }
    // Cuts the position down to a whole pixel; y counts downward from the top row. A point outside
    // the image fails the test, and the clamp then keeps the read inside the buffer. With a width
    // of 270, At(60, 40) starts at byte (40 * 270 + 60) * 4 = 43440.
    Rgb At(float x, float y) const {
        int ix = static_cast<int>(x), iy = static_cast<int>(y);
        EXPECT_TRUE(ix >= 0 && iy >= 0 && ix < width && iy < height) << x << "," << y;
        ix = std::clamp(ix, 0, width - 1);
        iy = std::clamp(iy, 0, height - 1);
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(iy) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(ix)) *
                                        4];
        return {p[0], p[1], p[2]};
    }
    // Samples whatever is drawn at the point's place on screen, which may be something nearer to
    // the camera. A test has to choose points that nothing else covers.
    Rgb AtWorld(Vec3 world) const {
        Vec3 s = camera->WorldToScreenPoint(world);
        return At(s.x, s.y);
    }

    // Keeps the frame for a person to look at when MILL_SHOT_DIR names a folder.
    void Keep(const char* name) {
        // Without the variable getenv gives null and nothing is written, so the checks do not
        // depend on it.
        if (const char* dir = std::getenv("MILL_SHOT_DIR"))
            window.renderer().SaveScreenshot((std::filesystem::path(dir) / name).string());
    }

    Engine engine;
    WindowedRuntime window;
    std::vector<PointerEvent> inject;
    // Four bytes per pixel, row by row. Each Draw overwrites them, so a test that compares two
    // frames must copy what it needs first.
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    Camera* camera = nullptr;
    MeshRenderer *floor = nullptr, *box = nullptr, *ball = nullptr;
};

TEST_F(GlRenderTest, ShapesAppearInTheirColoursWhereTheyProject) {
    BuildScene();
    Draw();

    std::set<int> colours;
    // Packs the three channels into one number so that the set counts distinct colours: (1, 2, 3)
    // becomes 65536 + 512 + 3 = 66051.
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    EXPECT_GT(colours.size(), 10u) << "the frame is one flat colour";

    Rgb ground = AtWorld({1.5f, 0, -2});
    EXPECT_GT(ground.g, ground.r + 60) << "floor is green";
    EXPECT_GT(ground.g, ground.b + 60);

    Rgb top = AtWorld({0, 1, 0});
    EXPECT_GT(top.r, top.g + 80) << "box top is red";
    EXPECT_GT(top.r, top.b + 80);

    Rgb sphere = AtWorld({-1.2f, 1.5f, 0.8f});
    EXPECT_GT(sphere.b, sphere.r + 80) << "ball is blue";
    EXPECT_GT(sphere.b, sphere.g + 60);

    // Lit faces differ: the top of the box catches more light than the side turned from the sun.
    Rgb side = AtWorld(Vec3{0.2f, 0.5f, -0.51f});
    EXPECT_NE(top.r, side.r);

    // Nothing is drawn outside the floor, which lies far beyond the view: every corner shows the floor.
    Rgb corner = At(1, 1);
    EXPECT_GT(corner.g, corner.r);
}

TEST_F(GlRenderTest, EdgesAreSmoothedWhereTheContextGivesSamples) {
    BuildScene();
    // Both kinds of shade go: the shadow map with the light's switch, the blobs with the casters'
    // flags. Shaded floor could otherwise have too little green over blue and be counted as an
    // edge pixel.
    Light::Main(engine)->shadows = false;
    box->castShadow = ball->castShadow = false;
    // Pixels round the ball's outline that are neither floor nor ball.
    auto blended = [this] {
        Vec3 c = camera->WorldToScreenPoint({-1.2f, 1.5f, 0.8f});
        int mixed = 0;
        for (int y = static_cast<int>(c.y) - 40; y <= static_cast<int>(c.y) + 40; ++y)
            for (int x = static_cast<int>(c.x) - 40; x <= static_cast<int>(c.x) + 40; ++x) {
                Rgb p = At(static_cast<float>(x), static_cast<float>(y));
                bool floorish = p.g > p.b + 60, ballish = p.b > p.g + 60;
                if (!floorish && !ballish) ++mixed;
            }
        return mixed;
    };
    Draw();
    if (window.renderer().Samples() < 2) GTEST_SKIP() << "this context gives no samples";
    int smooth = blended();
    Keep("smooth.png");
    // Asking for one sample means no smoothing, and after the next frame Samples reports that as 0
    // rather than 1.
    window.renderer().SetSamples(1);
    Draw();
    Keep("hard.png");
    EXPECT_EQ(window.renderer().Samples(), 0);
    int hard = blended();
    EXPECT_GT(smooth, hard + 20) << "smoothing blends the edge pixels";
}

TEST_F(GlRenderTest, SmoothingGoesOffWhenFramesRunOverTheFrameRate) {
    BuildScene();
    Draw();
    if (window.renderer().Samples() < 2) GTEST_SKIP() << "this context gives no samples";
    engine.time().targetFrameRate = 60;
    // Every frame works for 25 ms: well over the 16.7 ms a frame may take.
    engine.AddPhaseHook(Engine::Phase::Tweens,
                        [](float) { std::this_thread::sleep_for(std::chrono::milliseconds(25)); });
    // Together with the Draw above this makes 60 frames, after which smoothing must still be on.
    // The two frames that follow are enough to bring the decision.
    for (int i = 0; i < 59; ++i) engine.Frame(1.0f / 60);
    EXPECT_GE(window.renderer().Samples(), 2) << "judged on a second of frames";
    for (int i = 0; i < 2; ++i) engine.Frame(1.0f / 60);
    EXPECT_LT(window.renderer().Samples(), 2);
}

TEST_F(GlRenderTest, FloatingShapeCastsASoftShadowOnTheGroundAlongTheLight) {
    BuildScene();
    Draw();
    // Where the light through the ball's centre meets the ground, and open ground in front of everything.
    Vec3 centre{-1.2f, 1.5f, 0.8f};
    Vec3 dir = Light::Main(engine)->Direction();
    // Follows the light from the ball's centre down to y = 0. As dir.y is negative, the factor is
    // positive: with dir.y = -0.75 it would be 1.5 / 0.75 = 2, and 1.5 + 2 * -0.75 = 0.
    Vec3 shadow = centre + dir * (centre.y / -dir.y);
    Rgb dark = AtWorld(shadow), open = AtWorld({-1.2f, 0, -2.0f});
    EXPECT_LT(dark.g + 40, open.g) << "the ground in the ball's shadow is darker";
    EXPECT_GT(dark.g, 40) << "shade is not black";
    // The edge is soft: from the middle of the shadow out to open ground the shade passes through several
    // values between the two.
    std::set<int> between;
    // Walks outward in steps of 0.005 and collects distinct green values. Values within 6 of
    // either end are left out, so slight variations in full shade or open ground do not pass for a
    // soft edge.
    for (float t = 0; t <= 1.2f; t += 0.005f) {
        int g = AtWorld(shadow + Vec3{0, 0, t}).g;  // up the screen, clear of the ball
        if (g > dark.g + 6 && g < open.g - 6) between.insert(g);
    }
    EXPECT_GE(between.size(), 3u) << "a soft edge, not a hard step";
    Keep("shadow.png");

    // The same spot is sampled again with the ball no longer casting. That it now matches open
    // ground shows that the darkness came from the ball's shadow and from nothing else there.
    ball->castShadow = false;
    Draw();
    Rgb lit = AtWorld(shadow);
    EXPECT_NEAR(lit.g, open.g, 4);

    // Without the light's shadow map soft blobs lie right under shapes.
    ball->castShadow = true;
    // Switching the shadow map off brings in the blobs, which do not follow the light: the shade
    // is now looked for straight below the ball, no longer at the slanted point used above.
    Light::Main(engine)->shadows = false;
    Draw();
    Rgb under = AtWorld({centre.x, 0, centre.z});
    Rgb beside = AtWorld({centre.x, 0, centre.z - 2.5f});
    EXPECT_LT(under.g + 25, beside.g) << "a blob under the ball";
}

TEST_F(GlRenderTest, ALongRailsBlobLiesUnderItAndLeavesTheGroundBesideItOpen) {
    BuildScene();
    Light::Main(engine)->shadows = false;
    // Knee high across the view, in front of the box.
    MeshRenderer* rail = AddShape(*engine.ActiveScene(), "Rail", MeshKind::Box, {0.6f, 0.4f, 0.2f, 1},
                                  {0, 0.6f, -2.5f}, {4, 0.1f, 0.1f});
    // The rail runs from x = -2 to 2, so x = 1 is under it. The other point is 1.2 nearer to the
    // camera and about 1.56 from the rail's middle, so a round blob of radius 2, half the rail's
    // length, would cover it.
    Vec3 under{1, 0, -2.5f}, beside{1, 0, -3.7f};
    // The first frame is taken with the rail drawn but not casting. Each spot is then compared
    // with itself, so the rail's own pixels cannot be taken for shade.
    rail->castShadow = false;
    Draw();
    Rgb openUnder = AtWorld(under), openBeside = AtWorld(beside);
    rail->castShadow = true;
    Draw();
    Keep("rail-blob.png");
    EXPECT_LT(AtWorld(under).g + 25, openUnder.g) << "a strip of shade right under the rail";
    EXPECT_NEAR(AtWorld(beside).g, openBeside.g, 3) << "no round blob as wide as the rail is long";
}

TEST_F(GlRenderTest, EveryShadowCasterInViewGetsItsBlobHoweverManyThereAre) {
    BuildScene();
    // A crowd of small crates, more than a frame has held before: the blobs' buffer has to grow for them.
    Scene& s = *engine.ActiveScene();
    GameObject* crowd = s.CreateObject("Crowd");
    // Together 1200 crates, and 1202 casters with the box and the ball.
    constexpr int kAcross = 40, kDeep = 30;
    for (int i = 0; i < kAcross; ++i)
        for (int j = 0; j < kDeep; ++j) {
            GameObject* o = s.CreateObject("Crate", crowd);
            // The crates stand 0.1 apart across and 0.2 apart in depth, from -2 to 1.9 and from -3
            // to 2.8. They have to stay in view, as the test later expects no shape to be culled.
            // The float factor comes first, so the division is not a whole-number one.
            o->transform().SetPosition({-2 + 4.0f * i / kAcross, 0.3f, -3 + 6.0f * j / kDeep});
            auto* r = o->AddComponent<MeshRenderer>();
            r->mesh = MeshKind::Box;
            r->size = {0.25f, 0.25f, 0.25f};
        }
    // A reference, not a copy: after each Draw it shows the numbers of that frame.
    const MeshPassStats& stats = window.renderer().SceneStats();
    // Switching off the parent takes all its crates out of the frame, which gives a small first
    // count before the large one.
    crowd->SetActive(false);
    Light::Main(engine)->shadows = false;
    Draw();
    EXPECT_EQ(stats.blobs, 2) << "the box and the ball";

    crowd->SetActive(true);
    Light::Main(engine)->shadows = true;
    Draw();
    ASSERT_TRUE(stats.shadowMap);
    // Kept in a variable of its own because the next Draw changes the stats behind the reference.
    int casters = stats.shadowCasters;
    EXPECT_EQ(casters, kAcross * kDeep + 2);
    EXPECT_EQ(stats.blobs, 0) << "the shadow map stands in for them";

    Light::Main(engine)->shadows = false;
    Draw();
    EXPECT_FALSE(stats.shadowMap);
    // Nothing was culled, so every caster is in view and the two counts may be compared directly.
    EXPECT_EQ(stats.culled, 0);
    EXPECT_EQ(stats.blobs, casters);
}

namespace {
// A panel that its owner hides when the scene starts, as windows are hidden by the scene's set-up.
struct HiddenAtStart : Component {
    void Start() override { gameObject().SetActive(false); }
};
}  // namespace

// Scene 0 holds nothing but a camera; scene 1 adds a red panel that hides itself in Start. If the
// new scene were drawn before Start had run, one of the frames would come out red.
TEST_F(GlRenderTest, ALoadedSceneIsFirstDrawnAfterItsObjectsStarted) {
    engine.SetSceneFactory(
        [](int index) {
            auto scene = std::make_unique<Scene>("s" + std::to_string(index), index);
            GameObject* c = scene->CreateObject("Camera");
            demo::PlaceCamera(c->transform(), {0, 0, 0});
            auto* cam = c->AddComponent<Camera>();
            cam->clearColor = {1, 1, 1, 1};
            if (index == 1) {
                GameObject* panel = scene->CreateObject("Panel");
                auto* r = panel->AddComponent<MeshRenderer>();
                r->mesh = MeshKind::Plane;
                r->color = {0.9f, 0.1f, 0.1f, 1};
                r->size = {40, 1, 40};
                panel->AddComponent<HiddenAtStart>();
            }
            return scene;
        },
        2);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    Draw();
    engine.LoadScene(1);  // switched at the end of the next frame
    // The first of these frames still belongs to the old scene and the later ones to the new. All
    // must be white, so the check does not depend on the exact frame of the switch.
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        Rgb centre = At(kW / 2, kH / 2);
        // One channel is enough: the white background has green near 255, while the panel's own
        // green is 0.1, about 25.
        EXPECT_GT(centre.g, 200) << "frame " << frame << ": the hidden panel was drawn";
    }
    // Without this a scene that never loaded would pass as well, since the old one is white too.
    ASSERT_EQ(engine.ActiveScene()->BuildIndex(), 1);
    // The panel is found although it is inactive. It stays visible afterwards because Start does
    // not run again on waking and hide it once more.
    engine.ActiveScene()->FindByPath("Panel")->SetActive(true);
    Draw();
    EXPECT_LT(At(kW / 2, kH / 2).g, 100) << "the panel does show once shown";
}

TEST_F(GlRenderTest, HighlightBrightensAndTranslucencyShowsWhatIsBehind) {
    BuildScene();
    Draw();
    Rgb plain = AtWorld({0, 1, 0});
    box->highlight = true;
    box->highlightColor = {1, 1, 1, 1};
    Draw();
    Rgb glowing = AtWorld({0, 1, 0});
    // The box is red already, so brightening it towards white shows in green and blue; red has
    // little room left to rise.
    EXPECT_GT(glowing.g + glowing.b, plain.g + plain.b + 40);

    box->highlight = false;
    // The fourth part of the colour is its opacity. At 0.3 about seven tenths of what lies behind
    // comes through, so the floor raises the green at the same spot.
    box->color = {0.9f, 0.1f, 0.1f, 0.3f};
    Draw();
    Rgb seeThrough = AtWorld({0, 1, 0});
    EXPECT_GT(seeThrough.g, plain.g + 40) << "the green floor shows through the faint box";

    box->gameObject().SetActive(false);
    Draw();
    Rgb gone = AtWorld({0, 1, 0});
    EXPECT_GT(gone.g, gone.r) << "an inactive shape is not drawn";
}

TEST_F(GlRenderTest, InterfaceListIsDrawnOnTopWithFillsAndGlyphs) {
    BuildScene();
    DrawList list;
    FontAtlas atlas;
    atlas.width = 4;
    atlas.height = 4;
    // Sixteen bytes for 4 by 4 texels, all fully covered, so a glyph taken from this atlas is a
    // solid rectangle.
    atlas.alpha.assign(16, 255);
    atlas.version = 1;
    list.atlas = &atlas;
    list.screenWidth = kW;
    list.screenHeight = kH;

    DrawCmd panel;  // a magenta bar, half filled from the left
    panel.kind = DrawKind::Shape;
    // The bar covers x from 20 to 220 and y from 20 to 60. Half filled from the left, its colour
    // ends at x = 120, which puts the sample at 60 inside the fill and the one at 180 outside.
    panel.toScreen = Affine2::Translate({20, 20});
    panel.frameSize = {200, 40};
    panel.shape = {0, 0, 200, 40};
    panel.cornerRadius = 8;
    panel.color = {1, 0, 1, 1};
    panel.fill = {FillMethod::Horizontal, 0.5f, kFillOriginLeft, true};
    list.commands.push_back(panel);

    DrawCmd tri;  // a yellow triangle, scaled by the transform
    tri.kind = DrawKind::Triangles;
    // The scale acts first and the shift second: the corner (40, 0) lands at (100, 100) and (0,
    // 40) at (20, 180).
    tri.toScreen = Affine2::Translate({20, 100}) * Affine2::Scale({2, 2});
    tri.color = {1, 1, 0, 1};
    // Commands do not hold their own vertices but name a range in the list's shared array; glyphs
    // work the same way.
    tri.firstVertex = 0;
    tri.vertexCount = 3;
    list.vertices = {{{0, 0}}, {{40, 0}}, {{0, 40}}};
    list.commands.push_back(tri);

    DrawCmd text;  // one solid cyan glyph
    text.kind = DrawKind::Glyphs;
    text.toScreen = Affine2::Translate({150, 100});
    text.firstGlyph = 0;
    text.glyphCount = 1;
    // The rectangles are the glyph's place, 30 by 30 before the shift, and its part of the atlas,
    // here the whole of it. On screen it covers 150 to 180 by 100 to 130, so (165, 115) is its
    // middle.
    list.glyphs.push_back({{0, 0, 30, 30}, {0, 0, 4, 4}, {0, 1, 1, 1}});
    list.commands.push_back(text);

    // The lambda returns the address of the local list, so later edits to the list appear at the
    // next Draw without setting the source again. The list and its atlas must live as long as
    // frames are drawn.
    window.renderer().SetInterfaceSource([&list] { return &list; });
    Draw();
    Rgb filled = At(60, 40), empty = At(180, 40);
    EXPECT_GT(filled.r, 240);
    EXPECT_LT(filled.g, 15);
    EXPECT_GT(filled.b, 240);
    EXPECT_GT(empty.g, empty.r) << "the unfilled half shows the scene";
    // This point is half a pixel in from both edges. The corner's arc has its centre 8 in from
    // each, about 10.6 away, which is more than the radius of 8, so the bar must not cover it.
    Rgb corner = At(20.5f, 20.5f);
    EXPECT_FALSE(corner.r > 240 && corner.g < 15) << "rounded corner is cut";

    // Both points lie in the triangle's bounding box. Counted from its corner at (20, 100), the
    // slanted side runs where x + y = 80: the first gives 20 + 20 = 40 and is inside, the second
    // 75 + 75 = 150 and is outside.
    Rgb inTri = At(40, 120), outTri = At(95, 175);
    EXPECT_GT(inTri.r, 240);
    EXPECT_GT(inTri.g, 240);
    EXPECT_LT(inTri.b, 15);
    EXPECT_FALSE(outTri.r > 240 && outTri.g > 240 && outTri.b < 15);

    Rgb glyph = At(165, 115);
    EXPECT_LT(glyph.r, 15);
    EXPECT_GT(glyph.g, 240);
    EXPECT_GT(glyph.b, 240);

    // A list laid out for a screen twice as large is scaled down to the target.
    list.screenWidth = kW * 2;
    list.screenHeight = kH * 2;
    Draw();
    // The layout is now 540 by 960 on a target of 270 by 480, so everything shrinks to half and
    // the glyph's middle moves to (82.5, 57.5).
    Rgb half = At(165 / 2.0f, 115 / 2.0f);
    EXPECT_GT(half.g, 240);
    EXPECT_LT(half.r, 15);
}

TEST_F(GlRenderTest, DepthTestedInterfaceIsHiddenBehindNearerGeometry) {
    BuildScene();
    // A magenta sheet over the whole view, standing at the depth of the box's foot: the box in front of it
    // hides it, the floor beyond it does not.
    DrawList list;
    list.screenWidth = kW;
    list.screenHeight = kH;
    DrawCmd sheet;
    sheet.kind = DrawKind::Shape;
    sheet.frameSize = {float(kW), float(kH)};
    sheet.shape = {0, 0, float(kW), float(kH)};
    sheet.color = {1, 0, 1, 1};
    sheet.depthTested = true;
    // The depth comes from the same projection that places the scene, so the sheet can be compared
    // with the shapes. The camera looks down from the front: the box's top is nearer than this
    // point, the floor at z = 3 farther away.
    sheet.depth = {0, 0, camera->WorldToScreenPoint({0, 0, 0}).z};
    list.commands.push_back(sheet);
    window.renderer().SetInterfaceSource([&list] { return &list; });
    Draw();
    Rgb boxTop = AtWorld({0, 1, 0}), farFloor = AtWorld({0, 0, 3});
    EXPECT_GT(boxTop.r, 150);
    EXPECT_LT(boxTop.b, 80) << "the box is nearer than the sheet and hides it";
    EXPECT_GT(farFloor.r, 240);
    EXPECT_GT(farFloor.b, 240) << "the floor beyond lies behind the sheet";

    // Changes the command in the list, because push_back stored a copy and editing the local sheet
    // would have no effect.
    list.commands[0].depthTested = false;
    Draw();
    boxTop = AtWorld({0, 1, 0});
    EXPECT_GT(boxTop.b, 240) << "an untested sheet lies over everything";
}

TEST_F(GlRenderTest, JoystickRingShowsWhileDragging) {
    BuildScene();
    GameObject* o = engine.ActiveScene()->CreateObject("Stick");
    auto* stick = o->AddComponent<Joystick>();
    Draw();
    Rgb before = At(135, 300);
    // The spot must not be near white beforehand, or the knob's colour would prove nothing.
    ASSERT_FALSE(before.r > 230 && before.g > 230 && before.b > 230);

    // The press is taken up in the input phase of the next Draw, so the stick has moved to it by
    // the time that frame is drawn. The release goes into a frame of its own for the same reason.
    inject = {{PointerPhase::Down, {135, 300}, 0}};
    Draw();
    Rgb knob = At(135, 300);
    EXPECT_GT(knob.r, 220);
    EXPECT_GT(knob.g, 220);
    EXPECT_GT(knob.b, 220);
    float ring = stick->Visual().ringRadius;
    // The ring is centred on the press. The sample is taken 1.2 pixels inside its outer radius, so
    // that it falls on the rim rather than just past it.
    Rgb edge = At(135 + ring - 1.2f, 300);
    EXPECT_GT(edge.b, before.b + 40) << "the ring's rim is drawn";

    inject = {{PointerPhase::Up, {135, 300}, 0}};
    Draw();
    Rgb after = At(135, 300);
    EXPECT_NEAR(after.g, before.g, 2);
}

// Pixels of the sleeves' orange, lit or in shade.
bool IsSleeve(Rgb c) {
    return c.r > 60 && c.r > c.g + 25 && c.g > c.b + 20 && c.b < 60;
}

TEST_F(GlRenderTest, CarryingRaisesThePosedArmsAboveTheShoulders) {
    BuildScene();
    box->gameObject().SetActive(false);
    ball->gameObject().SetActive(false);
    pose_test::PosedCharacter c = pose_test::BuildPosedCharacter(*engine.ActiveScene(), {0, 0, 0}, 30);
    demo::PlaceCamera(camera->transform(), {0, 1, 0});
    camera->size = 1.6f;
    // Speed 0 holds the walk at one instant, so the two frames differ by the weight of the hands
    // and not by a step taken between them.
    c.animator->speed = 0;
    c.animator->Play("Walk", 0.25f);

    // Sleeve pixels in the rows above both shoulders, with a margin for the tops of the arms.
    auto sleevesAbove = [&](int& count) {
        float shoulders = std::min(camera->WorldToScreenPoint(c.leftArm->transform().Position()).y,
                                   camera->WorldToScreenPoint(c.rightArm->transform().Position()).y);
        int top = static_cast<int>(shoulders) - 15;
        ASSERT_GT(top, 20) << "the shoulders are in view";
        count = 0;
        for (int y = 0; y < top; ++y)
            for (int x = 0; x < width; ++x)
                count += IsSleeve(At(static_cast<float>(x), static_cast<float>(y)));
    };

    Draw();
    Keep("pose_hands_down.png");
    std::vector<std::uint8_t> down = pixels;
    int sleeves = 0, hangingAbove = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        sleeves += IsSleeve({pixels[i], pixels[i + 1], pixels[i + 2]});
    // If the arms were not drawn at all, the next check for few pixels above the shoulders would
    // pass without meaning anything.
    ASSERT_GT(sleeves, 300) << "the arms are drawn";
    sleevesAbove(hangingAbove);
    EXPECT_LT(hangingAbove, 20) << "empty hands hang at the sides";

    c.rig->SetWeight("hands", 1);
    Draw();
    Keep("pose_hands_up.png");
    int raisedAbove = 0;
    sleevesAbove(raisedAbove);
    EXPECT_GT(raisedAbove, 400) << "carrying holds the arms out in front, above the shoulders on screen";
    EXPECT_NE(down, pixels);
}

TEST_F(GlRenderTest, EmittedParticlesAreDrawnWhereTheyAre) {
    BuildScene();
    // The renderer calls this to collect the frame's particles; without it the scene's emitters
    // would not reach the image.
    window.renderer().SetParticleSource(
        [this](std::vector<ParticleBillboard>& out) { FeedParticles(engine, out); });
    Vec3 at{0.9f, 0.3f, -1.5f};
    Rgb before;
    Draw();
    before = AtWorld(at);

    GameObject* o = engine.ActiveScene()->CreateObject("Puff");
    auto* emitter = o->AddComponent<ParticleSystem>();
    // The emitter does not start by itself, which leaves the one particle set by hand as the whole
    // content.
    emitter->playOnAwake = false;
    // In world space the particle's position is used as it stands, so it can be sampled at the
    // same point with AtWorld.
    emitter->simulationSpace = ParticleSpace::World;
    Particle p;
    p.position = at;
    p.size = 1.2f;
    p.color = {1, 1, 1, 1};
    // Ten seconds left against a frame of 1/60 s: the particle neither dies nor ages noticeably
    // before it is drawn.
    p.remainingLifetime = p.startLifetime = 10;
    const Particle one[] = {p};
    emitter->SetParticles(one);
    Draw();
    Keep("particles.png");
    Rgb puff = AtWorld(at);
    EXPECT_GT(puff.r, before.r + 60) << "a white spot over the green floor";
    EXPECT_GT(puff.b, before.b + 60);
    // A size of 1.2 reaches 0.6 from the middle. The step of 1.0 goes along the camera's right, in
    // the plane of the screen, and so ends clear of the spot.
    Rgb edge = AtWorld(at + camera->transform().Right() * 1.0f);
    EXPECT_LT(edge.r, puff.r - 40) << "the spot is round and small";

    emitter->SetEnabled(false);
    Draw();
    EXPECT_NEAR(AtWorld(at).r, before.r, 3);
}

TEST_F(GlRenderTest, ScreenshotWritesAPng) {
    BuildScene();
    // The process id keeps test runs going on at the same time from writing to the same file.
    auto path = std::filesystem::temp_directory_path() /
                ("mill_render_test_shot-" + std::to_string(::getpid()) + ".png");
    // Removes a file left by an earlier process of the same id, so that finding one later proves
    // that this run wrote it.
    std::filesystem::remove(path);
    // This just leaves a request; the picture is written during the next frame. The result is
    // therefore read after Draw, when the optional has a value.
    window.RequestScreenshot(path.string());
    Draw();
    ASSERT_TRUE(window.ScreenshotResult().has_value());
    EXPECT_TRUE(*window.ScreenshotResult()) << window.ScreenshotError();
    ASSERT_TRUE(std::filesystem::exists(path));
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[8] = {};
    EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
    std::fclose(f);
    // A PNG file opens with a fixed signature of eight bytes, whose second to fourth are these
    // letters.
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');
    std::filesystem::remove(path);
}

}  // namespace
