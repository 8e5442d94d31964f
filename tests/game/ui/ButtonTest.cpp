// Buttons: clicks through the interface, the global and one-button restrictions, click sounds, pointer
// tracking, labels, colours, the overlay, copies and the map button's arrow.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Subscriptions.h"
#include "UiGameFixture.h"
#include "common/Enums.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "ui/BlindEffect.h"
#include "ui/InterfaceState.h"
#include "ui/MapOpenButton.h"
#include "ui/ProgressButton.h"
#include "ui/UiGameTypes.h"

namespace {

// The four colours differ from one another, so a failed expectation shows which colour slot a
// value came from.
constexpr eng::Color kRed = {1, 0, 0, 1}, kGreen = {0, 1, 0, 1}, kBlue = {0, 0, 1, 1},
                     kGrey = {.5f, .5f, .5f, 1};

class ButtonTest : public UiGameFixture {
  protected:
    // Counts what one button's accepted clicks cause.
    struct Clicks {
        // The button's own callback and the shared any-button event are counted apart, so a click
        // that reaches only one of them is noticed.
        int callbacks = 0, anyClicked = 0;
    };
    // Both handlers capture c by reference, so it has to live as long as clicks can arrive. The
    // shared event reports each button's clicks, hence the filter on b.
    Clicks Watch(BaseButton* b, Clicks& c) {
        b->SetCallback([&c] { ++c.callbacks; });
        held += InterfaceState::Of(engine).OnAnyButtonClicked.Add([&c, b](BaseButton* clicked) {
            if (clicked == b) ++c.anyClicked;
        });
        // This returns a copy taken before any click. Later clicks are counted in the object the
        // caller passed in, so read that one.
        return c;
    }
    InterfaceState& Interface() { return InterfaceState::Of(engine); }
    eng::Text* Label(BaseButton* b, const std::string& name) {
        return Node(name, &b->gameObject())->AddComponent<eng::Text>();
    }
    // Queues one pointer event and runs a frame at once, so its effects can be checked right after
    // the call.
    void Pointer(eng::PointerPhase phase, eng::Vec2 p) {
        pending.push_back({phase, p});
        Frame();
    }
};

}  // namespace

TEST_F(ButtonTest, ATapRunsTheActionOnceWithItsEventAndSound) {
    test_support::Subscriptions held;
    auto* button = MakeButton("Play");
    Clicks c;
    Watch(button, c);
    int engineListeners = 0;
    // This listener goes straight onto the engine button, past the game button, to show that such
    // a route does not survive.
    held += button->EngineButton()->onClick.Add(
        [&] { ++engineListeners; });  // added by others: cut off at enable

    // Switching the object off and on enables the button again after the extra listener was added.
    // That is the moment the listener is dropped, so the expected count of 0 depends on this step.
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    TapCentre();
    Frame();
    EXPECT_EQ(c.callbacks, 1);
    EXPECT_EQ(c.anyClicked, 1);
    // The whole list is compared, so a second sound for the same tap would fail as well as a wrong
    // one.
    EXPECT_EQ(sounds, std::vector<int>{static_cast<int>(GameSoundType::ButtonClick)});
    EXPECT_EQ(engineListeners, 0) << "clicks reach game code only through the game button";
}

TEST_F(ButtonTest, NonInteractableButtonsDoNothingAtAll) {
    auto* button = MakeButton("Play");
    Clicks c;
    Watch(button, c);
    button->SetInteractable(false);
    TapCentre();
    Frame();
    // The tap arrives through pointer input and this click through a direct call. Both ways in
    // have to respect the interactable flag.
    button->SimulateClick();
    EXPECT_EQ(c.callbacks, 0);
    EXPECT_EQ(c.anyClicked, 0);
    EXPECT_TRUE(sounds.empty());

    // This proves the counters were wired all along. A count of exactly 1 also shows that the two
    // refused clicks were dropped, not kept for later.
    button->SetInteractable(true);
    button->SimulateClick();
    EXPECT_EQ(c.callbacks, 1);
}

// A script of clicks on two buttons A and B, with the restrictions in between.
struct RestrictionCase {
    // Also becomes the suffix of the generated test name, so it must be unique and use only
    // letters, digits and underscores.
    const char* name;
    // Runs once, after both buttons have their callbacks and before the first click.
    std::function<void(BaseButton* a, BaseButton* b)> setup;
    std::string clicks;  // 'a' / 'b' click that button, 'u' UnlockAll
    // The letters of the clicks whose callbacks ran, in order. A 'u' step never adds anything
    // here.
    std::string accepted;
};
// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const RestrictionCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonRestrictions : public ButtonTest, public ::testing::WithParamInterface<RestrictionCase> {};

TEST_P(ButtonRestrictions, ClicksPassOnlyWhereAllowed) {
    const RestrictionCase& c = GetParam();
    auto* a = MakeButton("A");
    auto* b = MakeButton("B");
    std::string accepted;
    a->SetCallback([&] { accepted += 'a'; });
    b->SetCallback([&] { accepted += 'b'; });
    c.setup(a, b);
    for (char step : c.clicks) {
        if (step == 'a') a->SimulateClick();
        if (step == 'b') b->SimulateClick();
        // Lifts only the global block. A permission held in allowedButton stays in force, which
        // the blocked_beats_allowed case relies on.
        if (step == 'u') Interface().blocked = false;
    }
    EXPECT_EQ(accepted, c.accepted);
}

// In allowed_once, the clicks "bbabab" go like this: both leading b clicks are refused, the first
// a is accepted and uses up the permission, and the remaining b, a, b pass freely, giving "abab".
// In blocked, the first a and b are lost and the pair after 'u' gets through.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonRestrictions,
    ::testing::Values(RestrictionCase{"free", [](auto, auto) {}, "ab", "ab"},
                      RestrictionCase{"blocked",
                                      [](BaseButton* a, auto) { InterfaceState::Of(*a).blocked = true; },
                                      "abuab", "ab"},
                      // The permission holds through refused clicks and is used up by the allowed one.
                      RestrictionCase{"allowed_once",
                                      [](BaseButton* a, auto) { InterfaceState::Of(*a).allowedButton = a; },
                                      "bbabab", "abab"},
                      RestrictionCase{"blocked_beats_allowed",
                                      [](BaseButton* a, auto) {
                                          // With "abuba", a and b are both refused while blocked,
                                          // although a holds the permission. After 'u' the
                                          // permission still stands, so b is refused and only the
                                          // last a passes. The refused a did not use the
                                          // permission up.
                                          InterfaceState::Of(*a).blocked = true;
                                          InterfaceState::Of(*a).allowedButton = a;
                                      },
                                      "abuba", "a"},
                      RestrictionCase{"another_allowed_replaces",
                                      [](BaseButton* a, BaseButton* b) {
                                          // The second assignment overwrites the first, so with
                                          // "abab" the first a is refused, b passes and clears the
                                          // restriction, and then a and b both pass.
                                          InterfaceState::Of(*a).allowedButton = a;
                                          InterfaceState::Of(*a).allowedButton = b;
                                      },
                                      "abab", "bab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, AnAllowedButtonThatIsGoneStillHoldsTheOthersBack) {
    auto* allowed = MakeButton("Allowed");
    Interface().allowedButton = allowed;
    allowed->gameObject().Destroy();
    // The frame lets the destruction finish before the next button is made, so the permission now
    // refers to an object that no longer exists.
    Frame();
    auto* next = MakeButton("Next");  // may even reuse the address of the one destroyed
    int clicks = 0;
    next->SetCallback([&] { ++clicks; });
    next->SimulateClick();
    EXPECT_EQ(clicks, 0);
    // A destroyed holder still counts as set. Code that asks whether a restriction is active must
    // not confuse "button gone" with "no restriction", or the other buttons would be freed too
    // early.
    EXPECT_TRUE(Interface().allowedButton != nullptr);
    // Only the explicit reset lifts the restriction here, since the button that could have used it
    // up is gone.
    Interface().allowedButton = nullptr;
    next->SimulateClick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, UnsetClickSoundBecomesTheButtonClickForGood) {
    auto* plain = MakeButton("Plain");
    auto* coin = MakeButton("Coin");
    coin->SetClickSound(static_cast<int>(GameSoundType::MoneyPick));
    // -1 means that no sound was chosen. Creating the button does not fill in the default; the
    // first click does.
    EXPECT_EQ(plain->ClickSound(), -1);
    plain->SimulateClick();
    plain->SimulateClick();
    coin->SimulateClick();
    // The two clicks on plain give ButtonClick (2) twice, and the coin button keeps its own
    // MoneyPick (4).
    EXPECT_EQ(sounds, (std::vector<int>{2, 2, 4}));
    EXPECT_EQ(plain->ClickSound(), 2);
}

TEST_F(ButtonTest, PointerContactIsTrackedAndHooksRun) {
    auto* button = MakeButton("Hover");
    std::string log;
    button->OnExit = [&] { log += "exit "; };
    button->OnDown = [&] { log += "down "; };
    button->OnUp = [&] { log += "up "; };

    Pointer(eng::PointerPhase::Move, {540, 960});
    EXPECT_TRUE((Interface().overlapped != nullptr));
    // The frame of the latest contact is stored next to the overlapped button, and here it is the
    // frame that handled the move.
    EXPECT_EQ(Interface().lastInteractionFrame, engine.time().frameCount);
    Pointer(eng::PointerPhase::Down, {540, 960});
    Pointer(eng::PointerPhase::Up, {540, 960});
    // The exit hook runs after the up hook, so code in OnUp still runs before the button is left.
    EXPECT_EQ(log, "down up exit ") << "lifting the pointer leaves the button";
    EXPECT_FALSE((Interface().overlapped != nullptr));

    Pointer(eng::PointerPhase::Move, {540, 960});
    ASSERT_TRUE((Interface().overlapped != nullptr));
    log.clear();
    // Moves the frame count past the frame of the Move event. The check after disabling can then
    // pass only with a newer stamp, not with the one left by the move.
    Frame();
    button->gameObject().SetActive(false);
    EXPECT_FALSE((Interface().overlapped != nullptr)) << "a disabled button is no longer under the pointer";
    EXPECT_EQ(Interface().lastInteractionFrame, engine.time().frameCount);
    EXPECT_EQ(log, "") << "disabling does not run the exit hook";
}

TEST_F(ButtonTest, LabelsAreChangedOnlyWhereTheyExist) {
    auto* button = MakeButton<ProgressButton>("Buy");
    eng::Text* first = Label(button, "Price");
    eng::Text* second = Label(button, "Name");
    auto* back = Node("ProgressBack", &button->gameObject());
    back->SetActive(false);
    button->SetProgressBack(back);
    button->SetTexts({first, second});

    // Without an index the text goes to the first label, index 0.
    button->SetText("100");
    button->SetText(1, "Saw");
    // Two labels give the valid indices 0 and 1. Index 2 here and index 5 below lie past the end
    // and are skipped without an error.
    button->SetText(2, "ignored");
    button->SetTextColor(1, kRed);
    button->SetTextColor(5, kBlue);
    EXPECT_EQ(first->text, "100");
    EXPECT_EQ(second->text, "Saw");
    EXPECT_EQ(second->color, kRed);

    button->ShowProgressBack();
    EXPECT_TRUE(back->ActiveSelf());
    // The label starts hidden, so it can become active only through ShowProgressBack.
    eng::Text* timer = Label(button, "Timer");
    timer->gameObject().SetActive(false);
    // The first two labels are passed again to put the timer third, the place that follows the
    // progress back.
    button->SetTexts({first, second, timer});
    button->HideProgressBack();
    EXPECT_FALSE(back->ActiveSelf());
    button->ShowProgressBack();
    EXPECT_TRUE(timer->gameObject().ActiveSelf()) << "a third label belongs to the progress back";
    button->HideProgressBack();
    EXPECT_FALSE(timer->gameObject().ActiveSelf());
}

TEST_F(ButtonTest, ColourSchemesFollowTheInteractableState) {
    auto* button = MakeButton<ProgressButton>("Buy");
    auto* image = button->gameObject().GetComponent<eng::Image>();
    auto* back = Node("Back", &button->gameObject())->AddComponent<eng::Image>();
    auto* front = Node("Front", &button->gameObject())->AddComponent<eng::Image>();
    button->SetImages(image, back, front);
    // The order is back and front while interactable, then back and front while not. Disabled
    // therefore gives a grey back and a red front, enabled a green back and a blue front.
    button->SetSchemes(kGreen, kBlue, kGrey, kRed);

    button->SetInteractable(false);
    EXPECT_FALSE(button->EngineButton()->interactable);
    EXPECT_EQ(back->color, kGrey);
    EXPECT_EQ(front->color, kRed);
    button->SetInteractable(true);
    EXPECT_EQ(back->color, kGreen);
    EXPECT_EQ(front->color, kBlue);

    button->SetColorBack(eng::Color::Clear());
    EXPECT_EQ(back->color, kGreen) << "transparent black leaves the colour alone";
    // The order here is image, back, front. The clear colour in the middle keeps the back green
    // while its neighbours change.
    button->SetColors(kRed, eng::Color::Clear(), kGrey);
    EXPECT_EQ(image->color, kRed);
    EXPECT_EQ(back->color, kGreen);
    EXPECT_EQ(front->color, kGrey);
    // This pair is given front first, the other way round from SetColors: the clear colour leaves
    // the front grey and blue goes to the back.
    button->SetHardColors(eng::Color::Clear(), kBlue);
    button->SetHardColor();
    EXPECT_EQ(front->color, kGrey);
    EXPECT_EQ(back->color, kBlue);

    // The image sits on the button's own object, so hiding it switches off the whole button. That
    // is why this step comes last.
    button->HideImage();
    EXPECT_FALSE(image->gameObject().ActiveSelf());
}

TEST_F(ButtonTest, OverlayTakesTheButtonsShapeAndShowsWhileInteractable) {
    auto* button = MakeButton("Buy");
    auto* shape = button->gameObject().GetComponent<eng::Image>();
    shape->sprite = eng::SpriteId::Coin;
    shape->cornerRadius = 12;
    eng::GameObject* o = Node("Blind", &button->gameObject());
    // A size other than zero, so the later check for (0, 0) proves that the overlay's rectangle
    // was rewritten.
    o->GetComponent<eng::RectTransform>()->sizeDelta = {40, 40};
    auto* overlay = o->AddComponent<eng::Image>();
    o->AddComponent<BlindEffect>();
    o->SetActive(false);

    // The button is interactable from the start, so setting the same value again must still
    // refresh the overlay rather than return early.
    button->SetInteractable(true);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(overlay->sprite, eng::SpriteId::Coin);
    EXPECT_EQ(overlay->cornerRadius, 12);
    EXPECT_EQ(o->GetComponent<eng::RectTransform>()->sizeDelta, eng::Vec2(0, 0)) << "covers its parent";
    button->SetInteractable(false);
    EXPECT_FALSE(o->ActiveSelf());

    // The flag separates the overlay from the interactable state: SetInteractable(true) now leaves
    // it hidden, while a direct SetBlind still shows it.
    button->SetIgnoreInteractableBlind(true);
    button->SetInteractable(true);
    EXPECT_FALSE(o->ActiveSelf());
    button->SetBlind(true);
    EXPECT_TRUE(o->ActiveSelf());
}

TEST_F(ButtonTest, OverlayWithoutAMaskHidesAndReportsNone) {
    eng::GameObject* bare = Node("Bare");
    // The overlay has no mask set and its parent carries no image, so there is no shape to take
    // over.
    eng::GameObject* o = Node("Blind", bare);
    o->AddComponent<eng::Image>();
    auto* blind = o->AddComponent<BlindEffect>();
    EXPECT_EQ(blind->Init(true), nullptr);
    EXPECT_FALSE(o->ActiveSelf());
    // The second call guards against a failed first attempt being remembered as a finished set-up.
    EXPECT_EQ(blind->Init(true), nullptr);
    EXPECT_FALSE(o->ActiveSelf()) << "asking again never shows it";
}

TEST_F(ButtonTest, OverlayWithANamedMaskCopiesItsRectangle) {
    auto* mask = Node("Mask");
    auto* maskRect = mask->GetComponent<eng::RectTransform>();
    // The mask is not the overlay's parent here, so its size and position are copied as they are,
    // unlike the (0, 0) size used to cover a parent.
    maskRect->sizeDelta = {300, 80};
    maskRect->SetAnchoredPosition({25, -10});
    auto* maskImage = mask->AddComponent<eng::Image>();
    eng::GameObject* o = Node("Blind");
    o->AddComponent<eng::Image>();
    auto* blind = o->AddComponent<BlindEffect>();
    blind->SetMaskImage(maskImage);
    EXPECT_EQ(blind->Init(true), blind);
    auto* rect = o->GetComponent<eng::RectTransform>();
    EXPECT_EQ(rect->sizeDelta, eng::Vec2(300, 80));
    EXPECT_EQ(rect->AnchoredPosition(), eng::Vec2(25, -10));
}

TEST_F(ButtonTest, CopiesKeepTheDesignNotTheActions) {
    // The copied tree holds engine components such as Text and game ones such as BaseButton, so
    // both sets of types are registered before Instantiate.
    eng::RegisterUiTypes();
    RegisterUiGameTypes();
    auto* button = MakeButton("Template");
    eng::Text* label = Label(button, "Label");
    button->SetTexts({label});
    button->SetClickSound(7);
    button->SetSchemes(kGreen, kBlue, kGrey, kRed);
    int clicks = 0;
    button->SetCallback([&] { ++clicks; });

    eng::GameObject* copy = scene->Instantiate(button->gameObject(), canvas);
    auto* twin = copy->GetComponent<BaseButton>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->ClickSound(), 7);
    EXPECT_EQ(twin->InteractableColorBack(), kGreen);
    // References inside the copied tree must point at the copied parts. A twin still tied to the
    // template's engine button would react to the wrong object.
    EXPECT_EQ(twin->EngineButton(), copy->GetComponent<eng::Button>());
    twin->SetText("copy");
    EXPECT_EQ(label->text, "") << "the copy's labels are its own";
    EXPECT_EQ(copy->Find("Label")->GetComponent<eng::Text>()->text, "copy");
    twin->SimulateClick();
    EXPECT_EQ(clicks, 0);
    // The template still has its callback, so copying neither shared the action nor moved it away.
    button->SimulateClick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, MapButtonArrowGoesAwayAtTheNextClick) {
    auto* button = MakeButton<MapOpenButton>("Map");
    button->arrow = Node("Arrow");
    button->arrow->SetActive(false);
    std::string log;
    button->SetCallback([&] { log += "open "; });
    button->ActivateActive();
    EXPECT_TRUE(button->arrow->ActiveSelf());
    bool arrowDuringAction = false;
    button->SetCallback([&] {
        // The arrow's state is read inside the action, because after the click it is hidden either
        // way and the order could no longer be seen.
        arrowDuringAction = button->arrow->ActiveSelf();
        log += "open ";
    });
    // ActivateActive has now run both before and after the callback was replaced. The single "open
    // " in the log shows that arming twice does not run the action twice and that the old action
    // is gone.
    button->ActivateActive();
    button->SimulateClick();
    EXPECT_TRUE(arrowDuringAction) << "the button's own action runs first";
    EXPECT_FALSE(button->arrow->ActiveSelf());
    EXPECT_EQ(log, "open ");
}

TEST_F(ButtonTest, EveryKindIsKnownToContentWithItsInheritedFields) {
    RegisterUiGameTypes();
    // Types and fields are looked up by these exact strings, so renaming a registered field
    // without changing its entry here fails the test.
    const std::pair<const char*, const char*> fields[] = {{"BaseWindow", "_ignoreInitClose"},
                                                          {"GamePanel", "_ignoreAnimations"},
                                                          {"CurrencyCounter", "text"},
                                                          {"ScaleGuiAnim", "_hideEndScale"},
                                                          {"ScaleGuiAnim", "delay"},
                                                          {"AlphaGuiAnimation", "CurveShow"},
                                                          {"CloseWindowButton", "_clickSound"},
                                                          {"MapOpenButton", "_texts"},
                                                          {"MapOpenButton", "type"},
                                                          {"ProgressButton", "_hardBackColor"},
                                                          {"ScreenSpace", "fadePanel"},
                                                          {"UIMoveTarget", "targetType"},
                                                          {"BlindEffect", "_maskImage"},
                                                          {"FadeImage", "_fadeTime"},
                                                          {"ProgressReduceButton", "_timeText"},
                                                          {"CurrencyButton", "_ignoreInteractableBlind"}};
    for (auto [type, field] : fields) {
        const eng::TypeInfo* info = eng::TypeRegistry::Instance().FindByName(type);
        // Stops the test on an unknown type, because info is dereferenced next.
        ASSERT_NE(info, nullptr) << type;
        EXPECT_NE(info->FindField(field), nullptr) << type << "." << field;
    }
    // Starts at a value that differs from the expected one, so ValueOf has to write its result for
    // the last check to pass.
    int ease = -1;
    ASSERT_NE(eng::Enums::Get<eng::Ease>(), nullptr);
    EXPECT_TRUE(eng::Enums::Get<eng::Ease>()->ValueOf("OutSine", ease));
    EXPECT_EQ(ease, static_cast<int>(eng::Ease::OutSine));
}
