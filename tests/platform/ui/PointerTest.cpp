/*
 * Checks how the interface system turns pointer events into hits, button callbacks and the
 * captured flag. Pointers puts two overlapping buttons on one canvas and subscribes a Log to them;
 * its Frame feeds events and runs one engine frame, after which the tests read the log's text.
 * HitTest runs no frame and asks Raycast directly, once per row of its table. Pointer state lives
 * on from frame to frame, so a press left open in one step shapes the next.
 */
#include <functional>
#include <string>

#include "Subscriptions.h"
#include "UiFixture.h"

using namespace uitest;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Screen points for two 400 x 400 buttons: A centred on the screen, B 100 units to its right.
constexpr Vec2 kOverlap = {600, 960}, kOnlyA = {380, 960}, kOnlyB = {800, 960}, kNowhere = {100, 100};

struct Log {
    std::string text;
    // The callbacks hold this and their own copy of name, so the Log must stay at one address
    // while they are subscribed; held keeps the subscriptions next to the text they write to.
    void Watch(Button* b, const std::string& name) {
        held += b->onClick.Add([this, name] { text += name + ".click "; });
        held += b->onPointerEnter.Add([this, name](const PointerEvent&) { text += name + ".enter "; });
        held += b->onPointerExit.Add([this, name](const PointerEvent&) { text += name + ".exit "; });
        held += b->onPointerDown.Add([this, name](const PointerEvent&) { text += name + ".down "; });
        held += b->onPointerUp.Add([this, name](const PointerEvent&) { text += name + ".up "; });
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
        return n;
    }
    test_support::Subscriptions held;
};

class Pointers : public UiFixture {
  protected:
    Pointers() {
        canvas = MakeCanvas();
        // On the 1080 x 1920 screen, with one canvas unit to a pixel, A spans x 340 to 740 and B,
        // the later sibling, 440 to 840. That puts x 600 in both, 380 in A alone and 800 in B
        // alone.
        a = MakeButton(canvas, "A", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
        b = MakeButton(canvas, "B", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 400}});
        log.Watch(a, "A");
        log.Watch(b, "B");
    }
    // The events wait in pending until the input phase of this same frame, so their callbacks have
    // run when Frame returns.
    void Frame(std::vector<PointerEvent> events) {
        Feed(std::move(events));
        engine.Frame(kDt);
    }
    GameObject* canvas;
    Button* a;
    Button* b;
    Log log;
};

struct HitCase {
    const char* name;
    // The buttons and the canvas come as arguments because they are protected in Pointers, whereas
    // the scene and the helpers of UiFixture are public and reached through the first argument.
    std::function<void(Pointers&, Button* a, Button* b, GameObject* canvas)> setup;
    Vec2 point;
    const char* expect;  // "A", "B", "none", or "blocker" (a graphic without a button)
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class HitTest : public Pointers, public ::testing::WithParamInterface<HitCase> {};

}  // namespace

TEST_P(HitTest, TopmostEligibleTargetWins) {
    const HitCase& c = GetParam();
    c.setup(*this, a, b, canvas);
    // No frame runs between setup and this call, so Raycast has to see changed flags, new children
    // and new canvases at once.
    UiSystem::Hit hit = ui->Raycast(c.point);
    // The graphic is tested first, since a hit without a button still blocks. A "?" means a button
    // other than these two, which matches no row and fails.
    std::string got = !hit.graphic      ? "none"
                      : hit.button == a ? "A"
                      : hit.button == b ? "B"
                      : hit.button      ? "?"
                                        : "blocker";
    EXPECT_EQ(got, c.expect);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTest,
    ::testing::Values(HitCase{"later_sibling_on_top", [](auto&, auto, auto, auto) {}, kOverlap, "B"},
                      HitCase{"only_under_a", [](auto&, auto, auto, auto) {}, kOnlyA, "A"},
                      HitCase{"outside_everything", [](auto&, auto, auto, auto) {}, kNowhere, "none"},
                      HitCase{"non_interactable_lets_through",
                              [](auto&, auto, Button* b, auto) { b->interactable = false; }, kOverlap, "A"},
                      HitCase{"non_interactable_alone_is_not_hit",
                              [](auto&, auto, Button* b, auto) { b->interactable = false; }, kOnlyB, "none"},
                      HitCase{"inactive_skipped",
                              [](auto&, auto, Button* b, auto) { b->gameObject().SetActive(false); },
                              kOverlap, "A"},
                      HitCase{"not_a_raycast_target",
                              [](auto&, auto, Button* b, auto) {
                                  b->gameObject().GetComponent<Image>()->raycastTarget = false;
                              },
                              kOverlap, "A"},
                      HitCase{"disabled_button_leaves_a_blocking_image",
                              [](auto&, auto, Button* b, auto) { b->SetEnabled(false); }, kOverlap,
                              "blocker"},
                      HitCase{"label_on_a_button_reaches_it",
                              [](Pointers& f, Button* a, Button* b, auto) {
                                  b->gameObject().SetActive(false);
                                  // With A's own image out of the raycast, the label is the
                                  // graphic that gets hit, and the expected "A" shows that the hit
                                  // climbs from a child to its parent's button.
                                  a->gameObject().GetComponent<Image>()->raycastTarget = false;
                                  GameObject* label = f.scene->CreateObject("Label", &a->gameObject());
                                  label->AddComponent<RectTransform>()->sizeDelta = {400, 400};
                                  label->AddComponent<Text>()->raycastTarget = true;
                              },
                              kOnlyA, "A"},
                      HitCase{"higher_sorting_order_canvas_covers",
                              [](Pointers& f, auto, auto, auto) {
                                  GameObject* top = f.MakeCanvas("Top", 5);
                                  // Anchors from 0 to 1 with a zero size stretch the shade over
                                  // the whole canvas; having no button, it reads as a blocker.
                                  f.Element(top, "Shade", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                                      ->AddComponent<Image>();
                              },
                              kOverlap, "blocker"},
                      HitCase{"lower_sorting_order_canvas_stays_below",
                              [](Pointers& f, auto, auto, auto) {
                                  // This canvas is created after the one with the buttons, so a
                                  // win for B shows that sorting order, -5 against 0, decides and
                                  // not creation order.
                                  GameObject* under = f.MakeCanvas("Under", -5);
                                  f.Element(under, "Shade", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                                      ->AddComponent<Image>();
                              },
                              kOverlap, "B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pointers, TapSendsEnterDownUpClickExitInOrder) {
    // No Move is sent: the press itself brings the enter, and the release ends the hover with an
    // exit after the click.
    Frame({{PointerPhase::Down, kOnlyA}, {PointerPhase::Up, kOnlyA}});
    EXPECT_EQ(log.text, "A.enter A.down A.up A.click A.exit ");
}

TEST_F(Pointers, ClickNeedsDownAndUpOnTheSameButton) {
    struct Case {
        const char* name;
        std::vector<std::vector<PointerEvent>> frames;
        int clicksA, clicksB;
    };
    const Case cases[] = {
        {"tap", {{{PointerPhase::Down, kOnlyA}}, {{PointerPhase::Up, kOnlyA}}}, 1, 0},
        {"released_over_another", {{{PointerPhase::Down, kOnlyA}}, {{PointerPhase::Up, kOnlyB}}}, 0, 0},
        {"pressed_elsewhere_released_over",
         {{{PointerPhase::Down, kNowhere}}, {{PointerPhase::Up, kOnlyA}}},
         0,
         0},
        {"dragged_off_and_back",
         {{{PointerPhase::Down, kOnlyA}},
          {{PointerPhase::Move, kNowhere}},
          {{PointerPhase::Move, kOnlyA}},
          {{PointerPhase::Up, kOnlyA}}},
         1,
         0},
        {"two_taps",
         {{{PointerPhase::Down, kOnlyB}, {PointerPhase::Up, kOnlyB}},
          {{PointerPhase::Down, kOverlap}, {PointerPhase::Up, kOverlap}}},
         0,
         2},
    };
    // Each row ends with an Up, so no press carries over and clearing the text is enough to start
    // afresh. In the last row the second tap lands where both buttons lie and B is on top, hence 2
    // clicks for B and 0 for A.
    for (const Case& c : cases) {
        log.text.clear();
        for (auto& f : c.frames) Frame(f);
        EXPECT_EQ(log.Count("A.click"), c.clicksA) << c.name;
        EXPECT_EQ(log.Count("B.click"), c.clicksB) << c.name;
    }
    // Released over B after pressing A: the up goes to A, B hears nothing of the press.
    log.text.clear();
    Frame({{PointerPhase::Down, kOnlyA}});
    Frame({{PointerPhase::Up, kOnlyB}});
    EXPECT_EQ(log.Count("A.up"), 1);
    EXPECT_EQ(log.Count("B.up") + log.Count("B.down"), 0);
}

TEST_F(Pointers, NoClickWhenTheButtonStopsBeingInteractableWhilePressed) {
    Frame({{PointerPhase::Down, kOnlyA}});
    // The press was accepted while A was interactable, so the flag has to be looked at again on
    // release.
    a->interactable = false;
    Frame({{PointerPhase::Up, kOnlyA}});
    EXPECT_EQ(log.Count("A.click"), 0);
}

TEST_F(Pointers, ButtonDisabledOrDestroyedWhilePressedIsForgotten) {
    Frame({{PointerPhase::Down, kOnlyA}});
    EXPECT_TRUE(a->IsHovered());
    EXPECT_TRUE(a->IsPressed());
    // Deactivation must clear both states at once, with no frame in between, and silently: the sum
    // below is zero just when click, up and exit are each zero.
    a->gameObject().SetActive(false);
    EXPECT_FALSE(a->IsHovered());
    EXPECT_FALSE(a->IsPressed());
    Frame({{PointerPhase::Up, kOnlyA}});
    EXPECT_EQ(log.Count("A.click") + log.Count("A.up") + log.Count("A.exit"), 0);

    Frame({{PointerPhase::Down, kOnlyB}});
    // Destroy takes effect at the end of a frame, so the empty frame has to run before the release
    // to test a button that is gone. After it the test reads the log and no longer touches b.
    b->gameObject().Destroy();
    Frame({});  // gone at the end of that frame
    Frame({{PointerPhase::Up, kOnlyB}});
    EXPECT_EQ(log.Count("B.click"), 0);
}

TEST_F(Pointers, CapturedWhilePressedOnTheInterfaceOnly) {
    bool capturedDuringFrame = false;
    // The hook refers to a local of this test and nothing here removes it, so no frame may run
    // once the body has returned.
    engine.AddPhaseHook(Engine::Phase::Input, [&](float) { capturedDuringFrame = ui->PointerCaptured(); });
    Frame({{PointerPhase::Down, kOnlyA}});
    EXPECT_TRUE(capturedDuringFrame);
    Frame({{PointerPhase::Move, kNowhere}});
    EXPECT_TRUE(capturedDuringFrame) << "a drag that began on a button stays with the interface";
    Frame({{PointerPhase::Up, kNowhere}});
    EXPECT_TRUE(capturedDuringFrame) << "its release is not the joystick's either";
    Frame({});
    EXPECT_FALSE(capturedDuringFrame);
    Frame({{PointerPhase::Down, kNowhere}});
    EXPECT_FALSE(capturedDuringFrame) << "a press on open ground belongs to the joystick";
    Frame({{PointerPhase::Up, kNowhere}});
    // A quick tap within one frame still counts for that frame.
    Frame({{PointerPhase::Down, kOnlyB}, {PointerPhase::Up, kOnlyB}});
    EXPECT_TRUE(capturedDuringFrame);
    Frame({});
    EXPECT_FALSE(capturedDuringFrame);
}

TEST_F(Pointers, EventsPushedAfterTheInterfaceHookAreStillRouted) {
    // A device whose hook runs after the interface's: asking for capture routes what it pushed.
    std::vector<PointerEvent> late;
    bool captured = false;
    engine.AddPhaseHook(Engine::Phase::Input, [&](float) {
        // These events arrive after the interface has had its turn in the input phase, so
        // PointerCaptured below must route them itself before it answers.
        for (auto& e : late) engine.input().PushPointer(e);
        late.clear();
        captured = ui->PointerCaptured();
    });
    late = {{PointerPhase::Down, kOnlyA}};
    engine.Frame(kDt);
    EXPECT_TRUE(captured);
    EXPECT_EQ(log.Count("A.down"), 1);
    late = {{PointerPhase::Up, kOnlyA}};
    engine.Frame(kDt);
    EXPECT_EQ(log.Count("A.click"), 1);
    EXPECT_EQ(log.Count("A.down"), 1) << "routed once, not again at the render phase";
}
