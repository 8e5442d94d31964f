// The screen registry: exact-kind lookups, window set-up, the game panel and its counters, boost offers,
// the map buttons, icon landing places and the interface sounds.
#include <memory>
#include <string>
#include <vector>

#include "Subscriptions.h"
#include "UiGameFixture.h"
#include "economy/CurrencySystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "presentation/SoundSystem.h"
#include "ui/CloseWindowButton.h"
#include "ui/CurrencyCounter.h"
#include "ui/GamePanel.h"
#include "ui/InterfaceState.h"
#include "ui/MapOpenButton.h"
#include "ui/ScreenSpace.h"
#include "ui/UIMoveTarget.h"

namespace {

// Window kinds of the fixture; the ones named after other modules' windows carry just what the registry uses.
class KindA : public BaseWindow {};
// Derives from KindA so that a lookup accepting subclasses would return the wrong window and be
// caught.
class KindB : public KindA {};

// Shared by all LoggedWindow objects, so it has to be emptied before each test; the
// ScreenSpaceTest constructor does that.
std::string initLog;
class LoggedWindow : public BaseWindow {
  public:
    // The name is added before the base set-up runs, so the log gives the order in which the calls
    // began. The base call keeps the window a working one.
    void Init() override {
        initLog += gameObject().Name() + " ";
        BaseWindow::Init();
    }
};

class ArgsWindow : public BaseWindow {
  public:
    WindowArgs last;
    int opens = 0;
    // Keeps a copy of the arguments and counts the call, then lets the base do the opening, so
    // IsOpened still holds. A pointer inside the arguments still refers to the caller's object.
    void Open(const WindowArgs& list) override {
        last = list;
        ++opens;
        BaseWindow::Open(list);
    }
};

// The member has the same name as its enum type, so the type has to be written with a leading ::
// here.
struct FakeBoost {
    ::BoostType BoostType = ::BoostType::SpeedUp;
};
// OpenBoostWindow compares boostType with the boost's BoostType. It is a template, so these
// spellings must stay as they are.
class FakeBoostWindow : public ArgsWindow {
  public:
    ::BoostType boostType = ::BoostType::SpeedUp;
};
// Carries no boost kind, because OpenTimer opens its window for whichever boost it is given.
class FakeBoostTimer : public ArgsWindow {};

class FakeMapPopup : public BaseWindow {
  public:
    eng::Event<FakeMapPopup> Callback;
    // Its go button was pressed.
    void Press() { Callback.Raise(); }
};
class FakeMapWindow : public BaseWindow {
  public:
    std::vector<MapOpenButton*> mapOpenButtons;
    // Returns a reference, so removing a button through it changes the window's own list.
    std::vector<MapOpenButton*>& GetButtons() { return mapOpenButtons; }
};
class FakeProgressWindow : public BaseWindow {};

class ScreenSpaceTest : public UiGameFixture {
  protected:
    // The registry sits on the canvas, and windows under that canvas belong to it. Init is left to
    // each test, because the windows have to exist before it runs.
    ScreenSpaceTest() {
        screen = canvas->AddComponent<ScreenSpace>();
        initLog.clear();
    }
    ScreenSpace* screen;
};

}  // namespace

TEST_F(ScreenSpaceTest, WindowsAreFoundByExactKind) {
    auto* b1 = MakeWindow<KindB>("B1");
    auto* a = MakeWindow<KindA>("A");
    auto* plain = MakeWindow<BaseWindow>("Plain");
    eng::GameObject* off = Node("Off");
    off->SetActive(false);
    // Placed under an inactive parent to show that window lookup includes hidden branches.
    auto* b2 = MakeWindow<KindB>("B2", off);
    screen->Init();

    EXPECT_EQ(screen->GetWindow<BaseWindow>(), plain) << "a subclass never stands in for its base";
    EXPECT_EQ(screen->GetWindow<KindA>(), a);
    // With several windows of one kind, the single lookup gives the first, and GetWindows gives
    // all of them in the same order.
    EXPECT_EQ(screen->GetWindow<KindB>(), b1);
    EXPECT_EQ(screen->GetWindows<KindB>(), (std::vector<KindB*>{b1, b2}));
    EXPECT_EQ(screen->GetWindow<GamePanel>(), nullptr);
    EXPECT_TRUE(screen->GetWindows<GamePanel>().empty());
}

TEST_F(ScreenSpaceTest, InitSetsUpEveryWindowThenThePanelsAgain) {
    MakeWindow<LoggedWindow>("First");
    eng::GameObject* off = Node("Off");
    off->SetActive(false);
    MakeWindow<LoggedWindow>("Hidden", off);
    auto* panel = MakeWindow<LoggedWindow>("Panel");
    // Naming the window as winPanel causes its second Init, which is why "Panel" appears twice in
    // the log.
    screen->winPanel = panel;
    auto* outside = scene->CreateObject("Outside");
    outside->AddComponent<eng::RectTransform>();
    auto* far = outside->AddComponent<LoggedWindow>();
    screen->Init();

    EXPECT_EQ(initLog, "First Hidden Panel Panel ");
    EXPECT_FALSE(far->Inited()) << "only windows under the canvas belong to it";
    // First, Hidden and Panel make three: the repeated Init adds no second entry, and the outside
    // window is not counted.
    EXPECT_EQ(screen->Windows().size(), 3u);
}

TEST_F(ScreenSpaceTest, ButtonsAreFoundAfreshByExactKind) {
    eng::GameObject* off = Node("Off");
    off->SetActive(false);
    MakeButton<BaseButton>("Plain");
    screen->Init();
    EXPECT_EQ(screen->GetButton<CloseWindowButton>(), nullptr);
    // Made after Init, so a list of buttons gathered during Init would miss it.
    auto* close = MakeButton<CloseWindowButton>("Close", off);
    EXPECT_EQ(screen->GetButton<CloseWindowButton>(), close) << "searched at the call, inactive included";
    EXPECT_EQ(screen->GetButton<BaseButton>()->gameObject().Name(), "Plain");
}

TEST_F(ScreenSpaceTest, GamePanelShowsItselfAndItsActiveCounters) {
    auto* currency = scene->CreateObject("Currency")->AddComponent<CurrencySystem>();
    currency->AddCurrency(CurrencyType::Soft, 1234567);

    // Panel and counters share this parent, because the panel looks for its counters among its
    // siblings.
    eng::GameObject* hud = Node("Hud");
    auto* panel = MakeWindow<GamePanel>("Panel", hud);
    auto* counter = MakeWindow<CurrencyCounter>("Counter", hud);
    counter->text = Node("Label", &counter->gameObject())->AddComponent<eng::Text>();
    eng::GameObject* off = Node("Off", hud);
    // Counters under an inactive parent are left out, unlike windows in the registry's own lookup.
    off->SetActive(false);
    MakeWindow<CurrencyCounter>("Asleep", off);
    screen->gamePanel = panel;
    screen->Init();

    EXPECT_TRUE(panel->IsOpened());
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    EXPECT_EQ(panel->Counters(), std::vector<CurrencyCounter*>{counter}) << "siblings, active only";
    EXPECT_TRUE(counter->IsOpened());
    EXPECT_TRUE(counter->gameObject().ActiveSelf());

    // Connecting the system shows the present balance at once, without waiting for the next
    // change.
    counter->SetCurrencySystem(currency);
    EXPECT_EQ(counter->text->text, "1234567");
    currency->AddCurrency(CurrencyType::Hard, 5);
    EXPECT_EQ(counter->text->text, "1234567") << "only the soft balance is shown";
    // 1234567 - 1234000 leaves 567, so the label follows spending as well as the first reading.
    currency->SpendCurrency(CurrencyType::Soft, 1234000);
    EXPECT_EQ(counter->text->text, "567");

    // Compared as a difference, so the check does not depend on how many others listen to the same
    // event.
    const int listeners = currency->UpdateCurrency.Count();
    counter->gameObject().Destroy();
    Frame();
    EXPECT_EQ(currency->UpdateCurrency.Count(), listeners - 1) << "a destroyed counter stops listening";
}

TEST_F(ScreenSpaceTest, BoostWindowOfTheBoostsKindOpensBehindTheBackdrop) {
    auto* speed = MakeWindow<FakeBoostWindow>("Speed");
    auto* money = MakeWindow<FakeBoostWindow>("Money");
    money->boostType = ::BoostType::Money;
    screen->fadePanel = Node("Fade");
    screen->Init();
    // Hidden after Init, so only opening the boost window can be what shows the backdrop again.
    screen->fadePanel->SetActive(false);
    FakeBoost boost;
    boost.BoostType = ::BoostType::Money;
    int closes = 0;

    screen->OpenBoostWindow<FakeBoostWindow>(&boost, [&] { ++closes; });
    EXPECT_EQ(speed->opens, 0);
    ASSERT_EQ(money->opens, 1);
    ASSERT_EQ(money->last.size(), 1u);
    // any_cast needs the exact stored type, so the boost has to travel as a FakeBoost pointer, and
    // it must be the caller's object.
    EXPECT_EQ(std::any_cast<FakeBoost*>(money->last[0]), &boost);
    EXPECT_TRUE(screen->fadePanel->ActiveSelf());
    EXPECT_TRUE(static_cast<bool>(screen->callback));

    // Closing runs the caller's action once, hides the backdrop and clears the stored callback.
    money->Close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(screen->fadePanel->ActiveSelf());
    EXPECT_FALSE(static_cast<bool>(screen->callback));
    // The window is opened directly this time, past the registry. A close handler left behind
    // would raise the count to 2.
    money->Open({});
    money->Close();
    EXPECT_EQ(closes, 1) << "the close handler removed itself";
    EXPECT_EQ(money->Closed.Count(), 0);
}

TEST_F(ScreenSpaceTest, BoostWithoutItsWindowOpensNothingAndTouchesNothing) {
    auto* speed = MakeWindow<FakeBoostWindow>("Speed");
    auto* timer = MakeWindow<FakeBoostTimer>("Timer");
    screen->fadePanel = Node("Fade");
    screen->Init();
    screen->fadePanel->SetActive(false);
    // A callback already in place serves as a marker: a request that finds no window must not
    // replace or clear it.
    screen->callback = [] {};
    FakeBoost boost;
    boost.BoostType = ::BoostType::Money;

    screen->OpenBoostWindow<FakeBoostWindow>(&boost, [] {});
    EXPECT_EQ(speed->opens, 0);
    EXPECT_FALSE(screen->fadePanel->ActiveSelf());
    EXPECT_TRUE(static_cast<bool>(screen->callback));

    screen->OpenTimer<FakeBoostTimer>(&boost);
    ASSERT_EQ(timer->opens, 1);
    EXPECT_EQ(std::any_cast<FakeBoost*>(timer->last[0]), &boost);
    // Speed and Timer both derive from ArgsWindow, yet neither counts as one.
    screen->OpenTimer<ArgsWindow>(&boost);  // no window of that exact kind: nothing
}

TEST_F(ScreenSpaceTest, MapButtonsAreWired) {
    test_support::Subscriptions held;
    std::string log;
    auto* popup = MakeWindow<FakeMapPopup>("Popup");
    auto* map = MakeWindow<FakeMapWindow>("Map");
    auto* progress = MakeWindow<FakeProgressWindow>("Progress");
    auto* panel = MakeWindow<GamePanel>("Panel");
    auto* back = MakeButton<MapOpenButton>("Back");
    back->type = MapButtonType::Close;
    auto* open = MakeButton<MapOpenButton>("Open");
    auto* spare = MakeButton<MapOpenButton>("Spare");
    spare->type = MapButtonType::Close;
    // The open button stands between two close buttons, so the test shows that it is picked by
    // type and not by position.
    map->mapOpenButtons = {back, open, spare};
    screen->gamePanel = panel;
    screen->Init();
    // Subscribed after Init, because the game panel opens itself during Init and that would end up
    // in the log.
    held += progress->Opened.Add([&](BaseWindow*) { log += "progress+ "; });
    held += progress->Closed.Add([&](BaseWindow*) { log += "progress- "; });
    held += panel->Opened.Add([&](BaseWindow*) { log += "panel+ "; });
    held += panel->Closed.Add([&](BaseWindow*) { log += "panel- "; });

    screen->SetMapButtonsCallback<FakeMapWindow, FakeMapPopup, FakeProgressWindow>(
        [&] { log += "openMap "; }, [&] { log += "closeMap "; });
    EXPECT_EQ(map->mapOpenButtons, (std::vector<MapOpenButton*>{back, spare}))
        << "the open button is taken out";

    // The caller's action runs first, then the game panel closes, then the progress window.
    open->SimulateClick();
    EXPECT_EQ(log, "openMap panel- progress- ");
    log.clear();
    // The back button does not bring the game panel back itself. That follows when the map window
    // closes, as the Open and Close pair below shows.
    back->SimulateClick();
    EXPECT_EQ(log, "closeMap progress+ ");
    log.clear();
    spare->SimulateClick();
    EXPECT_EQ(log, "") << "only the first button left is wired";
    map->Open({});
    map->Close();
    EXPECT_EQ(log, "panel+ ");
    log.clear();
    popup->Press();
    // The popup does the whole return in one go: the close action, then the panel, then the
    // progress window. Opened is raised again although both are already open.
    EXPECT_EQ(log, "closeMap panel+ progress+ ");
}

TEST_F(ScreenSpaceTest, MapButtonsWithoutTheMapWindowWireOnlyThePopup) {
    auto* popup = MakeWindow<FakeMapPopup>("Popup");
    screen->Init();
    int closes = 0;
    screen->SetMapButtonsCallback<FakeMapWindow, FakeMapPopup, FakeProgressWindow>([] {}, [&] { ++closes; });
    // The missing panel and progress window have to be skipped, and the action still has to run.
    popup->Press();  // no game panel, no progress window: only the close action
    EXPECT_EQ(closes, 1);
}

TEST_F(ScreenSpaceTest, IconsLandOnTheFirstTargetOfTheirKind) {
    eng::GameObject* off = Node("Off");
    off->SetActive(false);
    // Its parent is inactive, so a hidden target must still be found.
    auto* stars = Node("Stars", off)->AddComponent<UIMoveTarget>();
    stars->targetType = UITargetType::Stars;
    auto* coins = Node("Coins")->AddComponent<UIMoveTarget>();
    coins->targetType = UITargetType::Money;
    Node("MoreCoins")->AddComponent<UIMoveTarget>()->targetType = UITargetType::Money;
    screen->Init();
    EXPECT_EQ(screen->GetMoveParentForParticles(UITargetType::Stars), &stars->gameObject());
    EXPECT_EQ(screen->GetMoveParentForParticles(UITargetType::Money), &coins->gameObject());
    // No target has this kind, so the result is null and callers have to allow for that.
    EXPECT_EQ(screen->GetMoveParentForParticles(UITargetType::none), nullptr);
}

TEST_F(ScreenSpaceTest, UpgradeWindowOpensWithItsKind) {
    auto* upgrade = MakeWindow<ArgsWindow>("Upgrade");
    screen->upgradeWindow = upgrade;
    screen->Init();
    screen->OpenUpgradeWindow(UpgradeWindowType::Room2);
    ASSERT_EQ(upgrade->last.size(), 1u);
    // The kind has to be stored as the enum itself; an int in its place would make any_cast throw.
    EXPECT_EQ(std::any_cast<UpgradeWindowType>(upgrade->last[0]), UpgradeWindowType::Room2);
    EXPECT_TRUE(upgrade->IsOpened());
    screen->CloseWindow();
    EXPECT_TRUE(upgrade->IsClosed());
    // No winPanel was assigned in this test, and Init had to cope with that as well.
    EXPECT_EQ(screen->GetWinPanel(), nullptr);
}

TEST_F(ScreenSpaceTest, ListensToInterfaceSoundsUntilItGoesAway) {
    InterfaceState& state = InterfaceState::Of(engine);
    // Counts are taken before Init, so listeners that are already there do not disturb the
    // comparison.
    const int buttons = state.OnButtonSound.Count();
    const int windows = state.OnWindowSound.Count();
    screen->Init();
    screen->InitSound(nullptr);
    // A repeated call must not subscribe twice, or each interface sound would be handled two
    // times.
    screen->InitSound(nullptr);
    EXPECT_EQ(state.OnButtonSound.Count(), buttons + 1);
    EXPECT_EQ(state.OnWindowSound.Count(), windows + 1);
    state.ButtonSound(2);  // without a sound player it stays silent
    state.WindowSound(3);

    canvas->Destroy();
    Frame();
    EXPECT_EQ(state.OnButtonSound.Count(), buttons);
    EXPECT_EQ(state.OnWindowSound.Count(), windows);
    state.ButtonSound(2);  // nothing left that points at the dead registry
}

TEST_F(ScreenSpaceTest, ClicksAndClosingWindowsAreHeardThroughTheSoundPlayer) {
    eng::GameObject* audio = scene->CreateObject("Sound");
    auto* sound = audio->AddComponent<SoundSystem>();
    // Two sources let each sound land on its own one, so the click's clip can still be read after
    // the window sound has played.
    for (int i = 0; i < 2; ++i)
        sound->_sources.push_back(scene->CreateObject("Source", audio)->AddComponent<eng::AudioSource>());
    eng::AudioClip* click = eng::AudioClip::Named("pickup");
    eng::AudioClip* whoosh = eng::AudioClip::Named("coin");
    ASSERT_TRUE(click && whoosh);
    sound->_sounds.push_back({GameSoundType::ButtonClick, {click}, 1});
    sound->_sounds.push_back({GameSoundType::Window, {whoosh}, 1});
    auto* window = MakeWindow("Popup");
    auto* button = MakeButton("Play");
    screen->Init();
    screen->InitSound(sound);

    button->SimulateClick();
    EXPECT_EQ(sound->_sources[0]->LastClip(), click);
    window->Close();
    EXPECT_EQ(sound->_sources[1]->LastClip(), whoosh);
    // One play for the click and one for the closing window. Any extra sound, for instance from
    // the set-up, would raise the sum.
    EXPECT_EQ(sound->_sources[0]->PlayCount() + sound->_sources[1]->PlayCount(), 2);
}
