#include <cmath>

#include "UiFixture.h"

using namespace uitest;

namespace {

void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    constexpr float kTol = 0.05f;
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
    EXPECT_NEAR(got.w, want.w, kTol) << what;
    EXPECT_NEAR(got.h, want.h, kTol) << what;
}

struct ScalingCase {
    Vec2 screen;
    ScreenMatchMode mode;
    float match;
    Rect topLeft, bottomCentre, stretched, besideBottom;
};

// Expected rects worked out by hand: scale = min(w / 1080, h / 1920) for Expand.
const ScalingCase kScaling[] = {
    {{1080, 1920},
     ScreenMatchMode::Expand,
     0.5f,
     {40, 40, 200, 100},
     {240, 1670, 600, 150},
     {50, 100, 980, 1720},
     {850, 1720, 50, 50}},
    // Taller phone: same scale, the extra height goes to the stretched element and moves the bottom one down.
    {{1080, 2400},
     ScreenMatchMode::Expand,
     0.5f,
     {40, 40, 200, 100},
     {240, 2150, 600, 150},
     {50, 100, 980, 2200},
     {850, 2200, 50, 50}},
    // Tablet: scale 2048 / 1920 = 1.0667, the canvas is 1440 x 1920 units.
    {{1536, 2048},
     ScreenMatchMode::Expand,
     0.5f,
     {42.667f, 42.667f, 213.333f, 106.667f},
     {448, 1781.333f, 640, 160},
     {53.333f, 106.667f, 1429.333f, 1834.667f},
     {1098.667f, 1834.667f, 53.333f, 53.333f}},
    // Matching width on the tablet instead: scale 1536 / 1080 = 1.4222.
    {{1536, 2048},
     ScreenMatchMode::MatchWidthOrHeight,
     0.0f,
     {56.889f, 56.889f, 284.444f, 142.222f},
     {341.333f, 1692.444f, 853.333f, 213.333f},
     {71.111f, 142.222f, 1393.778f, 1763.556f},
     {1208.889f, 1763.556f, 71.111f, 71.111f}},
};

void PrintTo(const ScalingCase& c, std::ostream* os) {
    *os << c.screen.x << "x" << c.screen.y << (c.mode == ScreenMatchMode::Expand ? " expand" : " match");
}

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScalingCase> {};

}  // namespace

TEST_P(CanvasScaling, RectsLandWhereTheAnchorsPutThem) {
    const ScalingCase& c = GetParam();
    ui->SetScreenSize(c.screen);
    GameObject* canvas = MakeCanvas();
    auto* cv = canvas->GetComponent<Canvas>();
    cv->screenMatchMode = c.mode;
    cv->matchWidthOrHeight = c.match;
    GameObject* topLeft = Element(canvas, "TopLeft", {{0, 1}, {0, 1}, {0, 1}, {40, -40}, {200, 100}});
    GameObject* bottom = Element(canvas, "Bottom", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {600, 150}});
    GameObject* stretched =
        Element(canvas, "Stretched", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}});
    // Anchored to its parent's right edge, centred vertically, 10 units out.
    GameObject* beside = Element(bottom, "Beside", {{1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {10, 0}, {50, 50}});
    ExpectRect(ScreenRectOf(topLeft), c.topLeft, "top-left");
    ExpectRect(ScreenRectOf(bottom), c.bottomCentre, "bottom-centre");
    ExpectRect(ScreenRectOf(stretched), c.stretched, "stretched");
    ExpectRect(ScreenRectOf(beside), c.besideBottom, "child of bottom");
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling, ::testing::ValuesIn(kScaling));

TEST_F(UiFixture, ScreenCanvasWorldPositionsAreScreenPixels) {
    ui->SetScreenSize({1080, 2400});
    GameObject* canvas = MakeCanvas();
    GameObject* panel = Element(canvas, "Panel", {{0, 1}, {0, 1}, {0, 1}, {100, -200}, {400, 300}});
    GameObject* icon = Element(panel, "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
    // The camera's screen points (top-left origin) can be used as positions directly.
    EXPECT_NEAR(icon->transform().Position().x, 300, 1e-3);
    EXPECT_NEAR(icon->transform().Position().y, 350, 1e-3);
    icon->transform().SetPosition({700, 900, 0});
    Rect r = ScreenRectOf(icon);
    EXPECT_NEAR(r.Center().x, 700, 1e-3);
    EXPECT_NEAR(r.Center().y, 900, 1e-3);
    // The move is taken into the anchored position (y up, relative to the panel's centre).
    Vec2 ap = icon->GetComponent<RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(ap.x, 400, 1e-3);
    EXPECT_NEAR(ap.y, -550, 1e-3);
}

TEST_F(UiFixture, AnchoredPositionSurvivesAParentResize) {
    GameObject* canvas = MakeCanvas();
    GameObject* corner = Element(canvas, "Corner", {{1, 0}, {1, 0}, {1, 0}, {-20, 30}, {100, 100}});
    ExpectRect(ScreenRectOf(corner), {960, 1790, 100, 100}, "before");
    ui->SetScreenSize({1080, 2400});
    ExpectRect(ScreenRectOf(corner), {960, 2270, 100, 100}, "after the screen grew");
    EXPECT_EQ(corner->GetComponent<RectTransform>()->AnchoredPosition(), (Vec2{-20, 30}));
}

namespace {
struct CountingGraphic : Graphic {
    int draws = 0;
    void Draw(GraphicContext&) override { ++draws; }
};
}  // namespace

TEST_F(UiFixture, FramesLayTheCanvasOutEvenWhenNothingDraws) {
    ui->SetBuildEveryFrame(false);
    GameObject* canvas = MakeCanvas();
    GameObject* corner = Element(canvas, "Corner", {{1, 0}, {1, 0}, {1, 0}, {-20, 30}, {100, 100}});
    auto* counter = corner->AddComponent<CountingGraphic>();
    engine.Frame(0.016f);
    Vec3 before = corner->transform().Position();
    // The screen grows: the next frame moves the corner element, read straight from its transform.
    ui->SetScreenSize({1080, 2400});
    engine.Frame(0.016f);
    Vec3 after = corner->transform().Position();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y - before.y, 480, 1e-3);
    EXPECT_EQ(counter->draws, 0) << "no draw list is built when nothing draws";
    ui->SetBuildEveryFrame(true);
    engine.Frame(0.016f);
    EXPECT_EQ(counter->draws, 1);
}

TEST_F(UiFixture, ACanvasInsideAnotherIsLaidOutAndDrawnAsPartOfIt) {
    GameObject* outer = MakeCanvas("Outer");
    GameObject* panel = Element(outer, "Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 300}});
    panel->AddComponent<Canvas>();  // a nested canvas: not a root of its own
    GameObject* icon = Element(panel, "Icon", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}});
    icon->AddComponent<Image>();
    const DrawList& list = ui->Build();
    ASSERT_EQ(list.commands.size(), 1u) << "the icon is drawn once, with its outer canvas";
    ExpectRect(ScreenRectOf(icon), {110, 1920 - 200 - 20 - 50, 50, 50}, "inside the panel");
    // Turning the outer canvas off leaves the inner one a root of its own.
    outer->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(ui->Build().commands.size(), 1u);
}

TEST_F(UiFixture, ScaleAndRotationOfParentsCarryToChildren) {
    GameObject* canvas = MakeCanvas();
    GameObject* parent =
        Element(canvas, "Parent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
    GameObject* child = Element(parent, "Child", {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}});
    parent->transform().SetLocalScale({2, 2, 1});
    ExpectRect(ScreenRectOf(child), {540 + 200 - 20, 960 - 20, 40, 40}, "scaled");
    // A quarter turn counter-clockwise moves the right-edge child to the top.
    parent->transform().SetLocalScale({1, 1, 1});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(ScreenRectOf(child), {530, 960 - 100 - 10, 20, 20}, "turned");
}

TEST_F(UiFixture, WorldCanvasMapsThroughTheCameraAndCanFaceIt) {
    // An orthographic camera looking along +z: 100 pixels per scene unit, centred on the screen.
    ui->SetCamera(
        [](Vec3 w, Vec3& s) {
            s = {540 + w.x * 100, 960 - w.y * 100, w.z + 10};
            return true;
        },
        [] {
            return Quat::Euler({0, 0, 0});
        });
    GameObject* panel = scene->CreateObject("Panel");
    auto* canvas = panel->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::WorldSpace;
    canvas->faceCamera = true;
    panel->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    panel->transform().SetPosition({1, 2, 0});
    panel->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    panel->transform().SetLocalEulerAngles({0, 40, 0});
    GameObject* label = Element(panel, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    label->AddComponent<Image>();
    const DrawList& list = ui->Build();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCmd& cmd = list.commands[0];
    // Facing the camera: no foreshortening left from the authored turn.
    Vec2 tl = cmd.toScreen.Apply({0, 0}), br = cmd.toScreen.Apply(cmd.frameSize);
    EXPECT_NEAR(tl.x, 540 + 100 - 100, 1e-2);
    EXPECT_NEAR(tl.y, 960 - 200 - 50, 1e-2);
    EXPECT_NEAR(br.x, 540 + 100 + 100, 1e-2);
    EXPECT_NEAR(br.y, 960 - 200 + 50, 1e-2);
    // Without a camera world canvases are not drawn.
    ui->SetCamera(nullptr, nullptr);
    EXPECT_TRUE(ui->Build().commands.empty());
}
