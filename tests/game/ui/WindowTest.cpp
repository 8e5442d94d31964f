// Windows: set-up, opening and closing with their animations, the moments of Opened and Closed, the back
// area, and the iris cover.
#include <cmath>
#include <ostream>
#include <string>

#include "Subscriptions.h"
#include "UiGameFixture.h"
#include "common/Enums.h"
#include "platform/core/Math.h"
#include "ui/AlphaGuiAnimation.h"
#include "ui/CloseWindowButton.h"
#include "ui/FadeImage.h"
#include "ui/InterfaceState.h"
#include "ui/ScaleGuiAnim.h"
#include "ui/WindowBack.h"

namespace {

constexpr float kHalfPi = 1.57079632679f;
// Expected value of a curve that starts fast and eases out: at a third of the way it is sin 30° =
// 0.5.
float OutSine(float t) {
    return std::sin(t * kHalfPi);
}
// Expected value of a curve that starts slowly: at half way it is 1 - cos 45°, about 0.293.
float InSine(float t) {
    return 1 - std::cos(t * kHalfPi);
}

// Counts the window's events.
struct Events {
    int opened = 0, closed = 0;
    void Watch(BaseWindow* w) {
        // The handlers capture this, so an Events object has to stay in place once it watches a
        // window.
        held += w->Opened.Add([this](BaseWindow*) { ++opened; });
        held += w->Closed.Add([this](BaseWindow*) { ++closed; });
    }
    test_support::Subscriptions held;
};

class WindowTest : public UiGameFixture {
  protected:
    // Animation tweens must follow real time: with the game frozen they still run.
    void FreezeGameTime() { engine.time().timeScale = 0; }
    float ScaleOf(eng::GameObject* o) { return o->transform().LocalScale().x; }
};

}  // namespace

TEST_F(WindowTest, InitFindsItsPartsAndHidesTheWindow) {
    auto* window = MakeWindow("Popup");
    eng::GameObject* body = Body(window);
    eng::GameObject* hidden = Node("Hidden", body);
    hidden->SetActive(false);
    auto* close = MakeButton<CloseWindowButton>("Close", hidden);  // inactive: still found
    auto* back = MakeButton<BaseButton>("Back", body);
    back->gameObject().AddComponent<WindowBack>();
    Node(BaseWindow::INNER_WINDOW, hidden);  // a grandchild of that name is not the body
    // This animation sits under the inactive object as well, so Init has to look past inactive
    // parents to find it.
    ScaleGuiAnim* scale = AddScale(hidden);

    EXPECT_TRUE(window->IsOpened()) << "reads Opened until Init";
    window->Init();

    EXPECT_TRUE(window->IsClosed());
    EXPECT_TRUE(window->Inited());
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    EXPECT_EQ(window->CloseButton(), close);
    EXPECT_EQ(window->Back()->Button(), back);
    EXPECT_EQ(window->WindowRect(), body->GetComponent<eng::RectTransform>());
    ASSERT_EQ(window->WindowAnimations().size(), 1u);
    EXPECT_EQ(scale->CacheRect(), scale->gameObject().GetComponent<eng::RectTransform>()) << "Init ran";
    // The close button closes its window; the back area presses the close button.
    window->Open({});
    close->SimulateClick();
    // The hide animation has to finish before the state turns to Closed, so the checks wait well
    // past its 0.1 s.
    Run(0.5f);
    EXPECT_TRUE(window->IsClosed());
    window->Open({});
    back->SimulateClick();
    Run(0.5f);
    EXPECT_TRUE(window->IsClosed());
}

TEST_F(WindowTest, FlagsKeepTheWindowShownOrSkipAnimations) {
    auto* kept = MakeWindow("Kept");
    kept->SetIgnoreInitClose(true);
    auto* instant = MakeWindow("Instant");
    instant->SetIgnoreAnimations(true);
    AddScale(&instant->gameObject());
    kept->Init();
    instant->Init();
    EXPECT_TRUE(kept->gameObject().ActiveSelf());
    // Ignoring the initial close affects the object's visibility alone: the window is shown, yet
    // its state is Closed like that of any window after Init.
    EXPECT_TRUE(kept->IsClosed());
    // The scale animation exists under the window but is not collected, so Open has nothing to
    // wait for and raises Opened before it returns, without a frame being run.
    EXPECT_TRUE(instant->WindowAnimations().empty());
    Events e;
    e.Watch(instant);
    instant->Open({});
    EXPECT_EQ(e.opened, 1);
}

TEST_F(WindowTest, WithoutAnimationsEverythingHappensAtOnce) {
    auto* window = MakeWindow("Plain");
    window->Init();
    Events e;
    e.Watch(window);
    window->Open({});
    EXPECT_EQ(e.opened, 1);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_TRUE(window->gameObject().ActiveSelf());
    EXPECT_TRUE(sounds.empty()) << "opening is silent";

    window->Close();
    EXPECT_EQ(e.closed, 1);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    // The list covers both calls so far, so its single entry shows that Close raised one window
    // sound and Open none.
    EXPECT_EQ(sounds, std::vector<int>{static_cast<int>(GameSoundType::Window)});

    window->Close();  // a closed window closes again and says so again
    EXPECT_EQ(e.closed, 2);
}

// One timing case for three animations on the same window. It is the last animation added that
// ends the close, whether or not it is the longest.
struct CloseCase {
    const char* name;
    // Start delays in seconds, in the order the animations are added; the third one decides
    // closedAfter.
    float delays[3];
    float closedAfter;  // seconds: the last animation's delay plus the hide duration (0.1)
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowCloseTiming : public WindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WindowCloseTiming, OnlyTheLastAnimationFinishesTheWindow) {
    const CloseCase& c = GetParam();
    FreezeGameTime();
    auto* window = MakeWindow("Three");
    Body(window);
    for (float d : c.delays) AddScale(&window->gameObject(), d);
    window->Init();
    window->Open({});
    // Lets the slowest opening finish first: a delay of 0.3 s plus a show of under 0.19 s fits
    // within 0.5 s. Events are watched from then on, so the counts belong to the close.
    Run(0.5f);
    Events e;
    e.Watch(window);

    window->Close();
    // The two runs bracket the expected moment. For 0.3 s the first runs 16 frames (0.267 s) and
    // the second 4 more (0.333 s); for 0.1 s they reach 0.067 s and 0.133 s.
    Run(c.closedAfter - 0.03f);
    EXPECT_EQ(e.closed, 0);
    EXPECT_TRUE(window->IsOpened()) << "the state stays Opened while the close animations run";
    EXPECT_TRUE(window->gameObject().ActiveSelf());
    Run(0.06f);
    EXPECT_EQ(e.closed, 1);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    // In the second case the other two delays would end at 0.3 s and 0.4 s, after the window has
    // closed. Waiting past them shows that they do not raise Closed again.
    Run(0.5f);
    EXPECT_EQ(e.closed, 1);
}

// The first case ends at 0.2 + 0.1 = 0.3 s. The second ends at 0 + 0.1 = 0.1 s although its first
// animation has a delay of 0.3 s, which tells "last in the list" apart from "last to finish".
INSTANTIATE_TEST_SUITE_P(Cases, WindowCloseTiming,
                         ::testing::Values(CloseCase{"last_is_latest", {0, 0.1f, 0.2f}, 0.3f},
                                           CloseCase{"last_is_earliest", {0.3f, 0.2f, 0}, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, OpenAnimationsRunOnRealTimeAndReportTheirEnd) {
    FreezeGameTime();
    auto* window = MakeWindow("Pop");
    eng::GameObject* body = Body(window);
    // The animation lives on a sibling of the body, yet it is the body whose scale it changes.
    AddScale(&window->gameObject());
    window->Init();
    Events e;
    e.Watch(window);

    window->Open({});
    // No frame has run yet, so the start scale is set by Open itself; otherwise the body could be
    // drawn at full size before the tween's first step.
    EXPECT_FLOAT_EQ(ScaleOf(body), 0.5f) << "the body starts at the show scale";
    EXPECT_EQ(e.opened, 0);
    Run(0.1f);
    EXPECT_GT(ScaleOf(body), 0.5f);
    EXPECT_LT(ScaleOf(body), 1.0f);
    // Brings the total to 11 frames, about 0.183 s, by which time the show has to be complete.
    Run(0.08f);
    EXPECT_FLOAT_EQ(ScaleOf(body), 1.0f);
    EXPECT_EQ(e.opened, 1);
}

TEST_F(WindowTest, ScaleOpenedWhileClosingStopsTheCloseAndGrowsFromHalf) {
    FreezeGameTime();
    auto* window = MakeWindow("Pop");
    eng::GameObject* body = Body(window);
    AddScale(&window->gameObject());
    window->Init();
    window->Open({});
    Run(0.3f);
    Events e;
    e.Watch(window);

    window->Close();
    // Three frames are half of the 0.1 s hide, so the body is at about 1 - 0.3 x 0.293 = 0.91.
    // Reopening drops it to 0.5 instead of growing from there.
    Run(0.05f);
    EXPECT_LT(ScaleOf(body), 1.0f);
    window->Open({});
    EXPECT_FLOAT_EQ(ScaleOf(body), 0.5f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(ScaleOf(body), 1.0f);
    EXPECT_EQ(e.closed, 0) << "the stopped close never finishes the window";
    EXPECT_TRUE(window->IsOpened());
    EXPECT_TRUE(window->gameObject().ActiveSelf());
}

TEST_F(WindowTest, FadeClosesWithTheShowTimingWhileScaleUsesTheHideTiming) {
    FreezeGameTime();
    auto* window = MakeWindow("Both");
    eng::GameObject* body = Body(window);
    AlphaGuiAnimation* alpha = AddAlpha(&window->gameObject(), 1);
    AddScale(&window->gameObject());
    window->Init();
    window->Open({});
    Run(0.3f);
    auto* image = alpha->gameObject().GetComponent<eng::Image>();
    // The expected fades below start from an alpha of 1, so the test stops here if the opening has
    // not reached it.
    ASSERT_FLOAT_EQ(image->color.a, 1.0f);

    window->Close();
    Run(3 * kDt);  // 0.05 s: half of the scale's 0.1 s
    // Half way through the hide the scale is about 0.912, on its way from 1 to 0.7.
    EXPECT_NEAR(ScaleOf(body), 1 - 0.3f * InSine(0.5f), 1e-3f);
    // The fade is a third of the way through 0.15 s and should be at 1 - 0.5 = 0.5. With the
    // scale's 0.1 s it would be further along, so the two timings cannot be confused.
    EXPECT_NEAR(image->color.a, 1 - OutSine(0.05f / 0.15f), 1e-3f);
    Run(3 * kDt);  // 0.1 s: the scale is done, the fade goes on to 0.15 s
    EXPECT_NEAR(ScaleOf(body), 0.7f, 1e-4f);
    EXPECT_NEAR(image->color.a, 1 - OutSine(0.1f / 0.15f), 1e-3f);
    // Nine frames in all make 0.15 s, the full length of the fade.
    Run(3 * kDt);
    EXPECT_NEAR(image->color.a, 0.0f, 1e-4f);
}

TEST_F(WindowTest, FadeOpensFromClearToItsDesignedAlpha) {
    FreezeGameTime();
    auto* window = MakeWindow("Fade");
    AlphaGuiAnimation* alpha = AddAlpha(&window->gameObject(), 0.8f, 0.1f);
    window->Init();
    auto* image = alpha->gameObject().GetComponent<eng::Image>();
    Events e;
    e.Watch(window);

    window->Open({});
    // Open clears the image at once and does not wait for the 0.1 s delay, so the designed alpha
    // does not flash up first.
    EXPECT_EQ(image->color.a, 0.0f);
    Run(0.08f);
    EXPECT_EQ(image->color.a, 0.0f) << "still in its delay";
    Run(0.2f);
    // The fade aims for the 0.8 set on the image before Init, not for 1, so that value has to
    // survive the clearing done by Open.
    EXPECT_NEAR(image->color.a, 0.8f, 1e-4f);
    EXPECT_EQ(e.opened, 1);
}

TEST_F(WindowTest, AFadeLeftOverFromAnEarlierCloseDoesNotHideTheReopenedWindow) {
    FreezeGameTime();
    auto* window = MakeWindow("Fade");
    AddAlpha(&window->gameObject(), 1);
    window->Init();
    window->Open({});
    Run(0.3f);
    Events e;
    e.Watch(window);

    window->Close();
    Run(0.05f);
    window->Open({});  // fades are not stopped: the close fade still ends
    // Long enough for both the old close fade and the new open fade to end. The old one's end must
    // neither raise Closed nor switch the window off, as the window is open again.
    Run(0.4f);
    EXPECT_EQ(e.closed, 0);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_TRUE(window->gameObject().ActiveSelf());
}

TEST_F(WindowTest, AnimatedPartThatDeactivatesShowsOnStartAndHidesAfterTheWindowEnds) {
    // A local list, so the handler below, which captures locals by reference, is not left in the
    // fixture's list after the test body.
    test_support::Subscriptions held;
    FreezeGameTime();
    auto* window = MakeWindow("Parts");
    ScaleGuiAnim* part = AddScale(&window->gameObject(), 0.1f);
    part->needDeactivate = true;
    part->gameObject().SetActive(false);
    window->Init();

    window->Open({});
    // The part stays off during its 0.1 s delay; the check at 0.15 s finds it switched on by the
    // start of its animation.
    EXPECT_FALSE(part->gameObject().ActiveSelf());
    Run(0.15f);
    EXPECT_TRUE(part->gameObject().ActiveSelf());
    Run(0.3f);

    bool partShownWhenClosed = false;
    // Samples the part from inside the Closed event, because after the run both are off and the
    // order could no longer be told.
    held += window->Closed.Add([&](BaseWindow*) { partShownWhenClosed = part->gameObject().ActiveSelf(); });
    window->Close();
    Run(0.3f);
    EXPECT_TRUE(partShownWhenClosed) << "the window's end comes before the part is switched off";
    EXPECT_FALSE(part->gameObject().ActiveSelf());
}

TEST_F(WindowTest, ScaleCopyTakesEverythingButTheDelay) {
    ScaleGuiAnim* source = AddScale(canvas, 0.4f);
    source->DurationShow = 1;
    source->DurationHide = 2;
    source->CurveShow = eng::Ease::OutBack;
    source->CurveHide = eng::Ease::InBack;
    source->_showStartScale = 0.1f;
    source->_hideEndScale = 0.2f;
    ScaleGuiAnim* copy = AddScale(canvas, 0.05f);
    EXPECT_EQ(copy->CopyFrom(source), copy);
    EXPECT_EQ(copy->DurationShow, 1);
    EXPECT_EQ(copy->DurationHide, 2);
    EXPECT_EQ(copy->CurveShow, eng::Ease::OutBack);
    EXPECT_EQ(copy->CurveHide, eng::Ease::InBack);
    EXPECT_EQ(copy->_showStartScale, 0.1f);
    EXPECT_EQ(copy->_hideEndScale, 0.2f);
    EXPECT_EQ(copy->delay, 0.05f);
    // A null source is accepted: the call changes nothing it returns and still allows chaining.
    EXPECT_EQ(copy->CopyFrom(nullptr), copy);

    copy->Init();
    copy->SetDelay(3);
    // ResetDelay undoes SetDelay, going back to the 0.05 that was in place when Init ran, not to
    // zero and not to the source's 0.4.
    copy->ResetDelay();
    EXPECT_EQ(copy->delay, 0.05f);
}

struct BackCase {
    const char* name;
    bool blocked;
    bool closes;
};
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowBackTap : public WindowTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(WindowBackTap, TappingTheBackAreaPressesTheCloseButton) {
    auto* window = MakeWindow("Popup");
    eng::GameObject* body = Body(window);
    auto* back = MakeButton<BaseButton>("Back", body);
    back->gameObject().AddComponent<WindowBack>();
    auto* close = MakeButton<CloseWindowButton>("Close", body);
    // With a width of 200, a button moved 400 sideways keeps its nearest edge 300 from the centre,
    // so the tap can reach the back area alone.
    close->gameObject().GetComponent<eng::RectTransform>()->SetAnchoredPosition({400, 800});  // off the tap
    window->Init();
    window->Open({});
    if (GetParam().blocked) InterfaceState::Of(engine).blocked = true;

    TapCentre();
    // One frame delivers the press and the release together. The window has no animations, so a
    // close that the tap causes is also finished within this frame.
    Frame();
    EXPECT_EQ(window->IsClosed(), GetParam().closes);
    // A blocked interface must swallow the tap completely: the window stays open and shown.
    EXPECT_EQ(window->gameObject().ActiveSelf(), !GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowBackTap,
                         ::testing::Values(BackCase{"free", false, true}, BackCase{"blocked", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, IrisCoverRunsOnGameTime) {
    eng::GameObject* o = Node("Iris");
    auto* image = o->AddComponent<eng::Image>();
    auto* fade = o->AddComponent<FadeImage>();
    fade->SetFadeTime(0.5f);
    fade->Init();
    o->SetActive(false);
    int faded = 0;

    FreezeGameTime();
    fade->FadeIn([&] { ++faded; });
    EXPECT_TRUE(o->ActiveSelf());
    // FadeIn switches the object on and sets the starting border before any frame runs.
    EXPECT_EQ(image->frameBorder, 1);
    Run(1);
    EXPECT_EQ(image->frameBorder, 1) << "a frozen game holds the cover";
    EXPECT_EQ(faded, 0);

    engine.time().timeScale = 1;
    Run(0.25f);
    // Half of the 0.5 s fade gives 1 + 1499 x 0.293, about 440. The second spent frozen adds
    // nothing to the progress.
    EXPECT_NEAR(image->frameBorder, 1 + 1499 * InSine(0.5f), 2);
    // The total is now 33 frames, or 0.55 s, just past the end, and the callback has run once.
    Run(0.3f);
    EXPECT_EQ(image->frameBorder, 1500);
    EXPECT_EQ(faded, 1);

    fade->FadeOut();
    Run(0.6f);
    // The way out brings the border back to 1 and then switches the object off, the state in which
    // the next FadeIn finds it.
    EXPECT_EQ(image->frameBorder, 1);
    EXPECT_FALSE(o->ActiveSelf());
}
