// The layout keeps what it found between frames and places only what changed: every change that moves an
// element must still reach its transform (read straight from it, as systems placing things by the interface
// do), and a frame where nothing changed places nothing.
#include <functional>
#include <string>

#include "UiFixture.h"

using namespace uitest;

namespace {

// A stretched panel (980 x 1820 on the 1080 x 1920 canvas) with a badge pinned 10 units inside its top-right
// corner, and a second, smaller panel to move things into.
class LayoutTreeTest : public UiFixture {
  public:
    LayoutTreeTest() {
        ui->SetBuildEveryFrame(false);
        canvas = MakeCanvas();
        panel = Element(canvas, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}});
        badge = Element(panel, "Badge", kCorner);
        other = Element(canvas, "Other", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
        ui->Layout();
    }
    static Vec2 Local(GameObject* o) {
        Vec3 p = o->transform().LocalPosition();
        return {p.x, p.y};
    }
    RectTransform* Rt(GameObject* o) { return o->GetComponent<RectTransform>(); }
    // The placements and rebuilds of one layout.
    LayoutStats LayoutOnce() {
        LayoutStats before = ui->Stats();
        ui->Layout();
        LayoutStats after = ui->Stats();
        return {after.passes - before.passes, after.rebuilds - before.rebuilds,
                after.placements - before.placements};
    }

    static inline const ElementLayout kCorner{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}};
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* badge = nullptr;
    GameObject* other = nullptr;
};

TEST_F(LayoutTreeTest, AnUnchangedTreePlacesNothingAndIsNotSearchedAgain) {
    ASSERT_EQ(Local(badge), (Vec2{480, 900}));
    for (int i = 0; i < 3; ++i) {
        LayoutStats s = LayoutOnce();
        EXPECT_EQ(s.placements, 0);
        EXPECT_EQ(s.rebuilds, 0);
        EXPECT_EQ(s.passes, 1) << "one root canvas";
    }
    // A tween moving an element is taken in once, then the tree is quiet again.
    badge->transform().SetLocalPosition({470, 890, 0});
    EXPECT_EQ(LayoutOnce().placements, 1);
    EXPECT_EQ(LayoutOnce().placements, 0);
    EXPECT_EQ(Rt(badge)->AnchoredPosition(), (Vec2{-20, -20}));
}

struct ChangeCase {
    const char* name;
    // Changes the scene; returns the element to look at.
    std::function<GameObject*(LayoutTreeTest&)> change;
    Vec2 expected;  // the element's local position after the next layout
};

class LayoutChangeTest : public LayoutTreeTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LayoutChangeTest, EveryChangeReachesTheTransformAtTheNextLayout) {
    GameObject* watched = GetParam().change(*this);
    LayoutStats s = LayoutOnce();
    EXPECT_EQ(Local(watched), GetParam().expected);
    EXPECT_GT(s.placements, 0) << "something was placed again";
    EXPECT_EQ(LayoutOnce().placements, 0) << "and the next frame is quiet";
}

// The panel shrinks by 100 x 100: its corner, and the badge pinned to it, come 50 units in each way.
const ChangeCase kChanges[] = {
    {"parent_resized",
     [](LayoutTreeTest& t) {
         t.Rt(t.panel)->sizeDelta = {-200, -200};
         return t.badge;
     },
     {430, 850}},
    {"screen_resized",
     [](LayoutTreeTest& t) {
         t.ui->SetScreenSize({1080, 2400});  // the stretched panel grows 480 units taller
         return t.badge;
     },
     {480, 1140}},
    {"anchors_changed",
     [](LayoutTreeTest& t) {
         t.Rt(t.badge)->anchorMin = t.Rt(t.badge)->anchorMax = {0, 1};  // pinned to the top-left instead
         return t.badge;
     },
     {-500, 900}},
    {"resized_while_hidden_then_shown",
     [](LayoutTreeTest& t) {
         t.badge->SetActive(false);
         t.ui->Layout();
         t.Rt(t.panel)->sizeDelta = {-200, -200};
         t.ui->Layout();
         t.badge->SetActive(true);
         return t.badge;
     },
     {430, 850}},
    {"added_then_parent_resized",
     [](LayoutTreeTest& t) {
         GameObject* added = t.Element(t.panel, "Added", LayoutTreeTest::kCorner);
         t.ui->Layout();
         t.Rt(t.panel)->sizeDelta = {-200, -200};
         return added;
     },
     {430, 850}},
    // Re-parented: the badge keeps where it sits in the new parent (anchored to its corner at 200, 150),
    // then follows that parent's size, not the old one's.
    {"reparented_then_new_parent_resized",
     [](LayoutTreeTest& t) {
         t.badge->SetParent(t.other, false);
         t.badge->transform().SetLocalPosition({190, 140, 0});
         t.ui->Layout();
         t.Rt(t.other)->sizeDelta = {300, 200};
         t.Rt(t.panel)->sizeDelta = {-300, -300};
         return t.badge;
     },
     {140, 90}},
    // The same through an object without a rect: it passes its parent's frame on, and moving it is seen
    // although the rect under it keeps its own parent.
    {"plain_holder_reparented_then_new_parent_resized",
     [](LayoutTreeTest& t) {
         GameObject* holder = t.scene->CreateObject("Holder", t.panel);
         GameObject* inner = t.Element(holder, "Inner", LayoutTreeTest::kCorner);
         t.ui->Layout();
         holder->SetParent(t.other, false);
         t.ui->Layout();
         t.Rt(t.other)->sizeDelta = {300, 200};
         return inner;
     },
     {140, 90}},
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTreeTest, RectsGoingAwayLeaveTheTreeSound) {
    // Destroyed with its object, and a rect destroyed alone: the next layouts must not reach either.
    GameObject* extra = Element(panel, "Extra", kCorner);
    ui->Layout();
    badge->Destroy();
    extra->GetComponent<RectTransform>()->DestroySelf();
    engine.Frame(0.016f);
    Rt(panel)->sizeDelta = {-200, -200};
    GameObject* late = Element(panel, "Late", kCorner);
    ui->Layout();
    EXPECT_EQ(Local(late), (Vec2{430, 850}));
}

TEST_F(UiFixture, TextIsShapedAgainOnlyWhenWhatShapesItChanged) {
    GameObject* canvas = MakeCanvas();
    GameObject* o = Element(canvas, "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}});
    auto* text = o->AddComponent<Text>();
    text->text = "120";
    text->fitWidth = true;
    ui->Build();
    ui->Build();
    EXPECT_EQ(text->PlacedCount(), 1) << "an unchanged label reuses its glyphs";
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"the string", [&] { text->SetText("1200"); }},
        {"the font size", [&] { text->fontSize = 48; }},
        {"the rectangle",
         [&] {
             o->GetComponent<RectTransform>()->sizeDelta = {300, 100};
         }},
        {"the alignment", [&] { text->alignment = TextAnchor::UpperLeft; }},
        {"bold", [&] { text->bold = true; }},
    };
    int placed = 1;
    for (const Step& step : steps) {
        step.change();
        ui->Build();
        EXPECT_EQ(text->PlacedCount(), ++placed) << step.what;
        ui->Build();
        EXPECT_EQ(text->PlacedCount(), placed) << step.what << ", then nothing";
    }
}

}  // namespace
