#include "AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "PlayerView.h"
#include "Sight.h"
#include "common/GameSession.h"
#include "common/OneTask.h"
#include "economy/GameSave.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Character.h"
#include "player/InteractionBehaviour.h"
#include "production/CashRegister.h"
#include "ui/BaseWindow.h"
#include "ui/CloseWindowButton.h"
#include "ui/WindowBack.h"
#include "world/CollisionListener.h"
#include "world/Container.h"
#include "world/DrawContainer.h"
#include "world/PlayerContainer.h"
#include "zones/BaseMoneyDrawZone.h"
#include "zones/BoostPlacer.h"

namespace {

// How long a station may show no change before the worker moves on: coins and goods move several a second,
// a customer takes a few seconds to step up to the till.
constexpr double kStationQuiet = 1.5, kTillQuiet = 4, kLongestServe = 30, kLongestStay = 40;
constexpr double kLongestWalk = 60;
constexpr double kWaitLook = 1.0;
constexpr double kBoostRetry = 60;
// Far enough from a station's centre for the worker's own volume to leave its volume (pads and drops are
// about two units across).
constexpr float kStepOff = 3.0f;
constexpr double kTapGap = 0.4;
// The list's last map counts as done once no price has shown on it for this long.
constexpr double kDoneAfter = 60;
constexpr double kTravelRetry = 120, kTravelStep = 6;
// Windows open with an animation; a glance four times a second answers them soon enough.
constexpr double kWindowLookEvery = 0.25;

float Distance(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// What a player learns a kind sells for by watching the coins: more for what took more work.
int Worth(ItemType kind) {
    switch (kind) {
        case ItemType::Paper:
            return 8;
        case ItemType::Board:
            return 5;
        case ItemType::NudeLog:
            return 4;
        case ItemType::BoardPart:
        case ItemType::Trash:
            return 3;
        default:
            return 2;
    }
}

bool Shows(const eng::GameObject& root, eng::SpriteId sprite) {
    std::vector<eng::Image*> images;
    root.GetComponentsInChildren(images, false);
    for (eng::Image* image : images)
        if (image->sprite == sprite) return true;
    return false;
}

}  // namespace

AutoPlayer::AutoPlayer(eng::Engine& engine, Options options)
    : _options(std::move(options)),
      _sceneCount(engine.SceneCount()),
      _random(_options.seed),
      _sceneLoaded(engine.onSceneLoaded.Add([this](eng::Scene&) { ++_loads; })) {}

std::string AutoPlayer::Doing() const {
    static const char* const kNames[] = {"none",    "pay",  "collect", "deliver",  "serve",
                                         "pick up", "wait", "travel",  "step off", "boost"};
    std::string text = kNames[static_cast<int>(_task.kind)];
    if (_task.target) text += " " + _task.target->Id();
    return text;
}

int AutoPlayer::NextMap(const eng::Scene& scene) const {
    const int map = scene.BuildIndex() - 1;
    auto it = std::find(_options.maps.begin(), _options.maps.end(), map);
    if (it == _options.maps.end() || it + 1 == _options.maps.end()) return -1;
    // A map the content has no scene for yet cannot be travelled to: the list ends before it.
    const int next = *(it + 1);
    return next + 1 < _sceneCount ? next : -1;
}

bool AutoPlayer::Tap(eng::Engine& engine, eng::GameObject& element) {
    auto rect = view::Tappable(engine, element);
    if (!rect || _now - _lastTap < kTapGap) return false;
    _tapAt = rect->Center();
    engine.input().SetExternalStick(std::nullopt);
    engine.input().PushPointer({eng::PointerPhase::Down, _tapAt, 0});
    engine.input().SetPointerPosition(_tapAt);
    _tapUp = true;
    _lastTap = _now;
    return true;
}

AutoPlayer::Known::Known(eng::GameObject* object)
    : _object(object), _life(object ? object->LifeToken() : std::weak_ptr<const void>{}) {}

bool AutoPlayer::Tap(eng::Engine& engine, const Known& element) {
    eng::GameObject* object = element.get();
    return object && Tap(engine, *object);
}

void AutoPlayer::Frame(eng::Engine& engine) {
    _now = engine.time().time;
    eng::InputState& input = engine.input();
    if (_tapUp) {
        // The finger lifts a frame after it went down.
        input.PushPointer({eng::PointerPhase::Up, _tapAt, 0});
        input.SetPointerPosition(std::nullopt);
        _tapUp = false;
        return;
    }
    eng::Scene* scene = engine.ActiveScene();
    if (!scene) return;
    if (WatchVideo(engine)) return;
    if (_seenLoads != _loads) {
        _seenLoads = _loads;
        _task = {};
        _nothingToBuySince = -1;
        _fruitless = _idleBoost = nullptr;
        input.SetExternalStick(std::nullopt);
        Survey(*scene);
    }
    if (!_scene.worker) {
        // The loading scene: accept the consent screen when it shows.
        Tap(engine, _scene.consent);
        return;
    }
    if (_task.kind != Kind::Travel && _now >= _nextWindowLook) {
        _nextWindowLook = _now + kWindowLookEvery;
        if (AnswerWindows(engine, *scene)) {
            _nextWindowLook = _now;  // again next frame, until the window has gone
            return;
        }
    }
    if (GameSession::Of(engine).inputBlocked) {
        input.SetExternalStick(std::nullopt);
        return;
    }
    if (_task.kind == Kind::None || Work(engine, *scene)) {
        Sight sight = Look(engine, *scene, _kinds, _scene.worker, _scene.hands);
        Decide(engine, *scene, sight);
        Work(engine, *scene);
    }
}

bool AutoPlayer::WatchVideo(eng::Engine& engine) {
    // A rewarded video covers the screen: the player watches the countdown, then taps its close button.
    eng::GameObject* video = engine.PersistentScene().FindByPath("Rewarded video");
    if (!video || !video->ActiveInHierarchy()) return false;
    engine.input().SetExternalStick(std::nullopt);
    eng::GameObject* countdown = video->Find("Countdown");
    auto* text = countdown ? countdown->GetComponent<eng::Text>() : nullptr;
    if (text && text->text.rfind("Reward in", 0) == 0) return true;
    if (eng::GameObject* close = video->Find("Close")) Tap(engine, *close);
    return true;
}

void AutoPlayer::Survey(eng::Scene& scene) {
    _scene = {};
    _scene.worker = view::Worker(scene);
    if (_scene.worker)
        _scene.hands = _scene.worker->gameObject().GetComponentInChildren<InteractionBehaviour>(false);
    if (_scene.hands) _scene.stack = _scene.hands->GetPlayerContainer();
    for (BaseWindow* window : scene.FindAll<BaseWindow>(true)) {
        Scene::Window w{window, {}};
        window->gameObject().GetComponentsInChildren(w.buttons, true);
        // Panels without a button (the level bar) never wait for an answer.
        if (!w.buttons.empty()) _scene.windows.push_back(std::move(w));
    }
    _scene.tills = scene.FindAll<CashRegister>(true);
    _scene.consent = Known(scene.FindById("consent_button"));
    _scene.tutorialArrow = Known(scene.FindById("tutorial_arrow"));
    _scene.mapOpen = Known(scene.FindById("map_open_button"));
    _scene.mapClose = Known(scene.FindById("map_close_button"));
    _scene.popupGo = Known(scene.FindById("map_popup_go"));
    _scene.popupClose = Known(scene.FindById("map_popup_close"));
    for (int map = 0; map + 1 < _sceneCount; ++map)
        _scene.mapCards.emplace_back(scene.FindById("map_card_" + std::to_string(map)));
}

bool AutoPlayer::AnswerWindows(eng::Engine& engine, eng::Scene& /*scene*/) {
    for (const Scene::Window& w : _scene.windows) {
        BaseWindow* window = w.window;
        if (!window->IsActiveAndEnabled() || !window->IsOpened()) continue;
        std::vector<eng::Button*> videos, crosses, others;
        for (eng::Button* b : w.buttons) {
            if (!view::Tappable(engine, b->gameObject())) continue;
            if (Shows(b->gameObject(), eng::SpriteId::Play))
                videos.push_back(b);
            else if (Shows(b->gameObject(), eng::SpriteId::Cross) ||
                     b->gameObject().GetComponent<WindowBack>() ||
                     b->gameObject().GetComponent<CloseWindowButton>())
                crosses.push_back(b);  // the ways out: a cross, the dimmed back, a close button
            else
                others.push_back(b);
        }
        if (videos.empty() && crosses.empty() && others.empty()) continue;  // the always-open panels
        engine.input().SetExternalStick(std::nullopt);
        eng::Button* choice = nullptr;
        if (_options.acceptVideos && !videos.empty())
            choice = videos.front();
        else if (!others.empty())
            choice = others[std::uniform_int_distribution<std::size_t>(0, others.size() - 1)(_random)];
        else if (!crosses.empty())
            choice = crosses.front();
        if (choice) Tap(engine, choice->gameObject());
        return true;  // a window that waits holds everything else
    }
    return false;
}

bool AutoPlayer::StepOffFirst(eng::GameObject* target, eng::Vec2 at, eng::Vec2 worker) {
    if (!target || target != _fruitless || Distance(at, worker) > kStepOff) return false;
    _fruitless = nullptr;
    // Straight away from the station's centre, or along x when he stands on it.
    eng::Vec2 away{worker.x - at.x, worker.y - at.y};
    const float length = std::hypot(away.x, away.y);
    away = length > 0.01f ? eng::Vec2{away.x / length, away.y / length} : eng::Vec2{1, 0};
    Begin(Kind::StepOff, target, {at.x + away.x * kStepOff, at.y + away.y * kStepOff},
          WorkerWalk::kArriveRadius);
    return true;
}

void AutoPlayer::Begin(Kind kind, eng::GameObject* target, eng::Vec2 at, float arrive) {
    if (kind != Kind::StepOff && kind != Kind::Wait && kind != Kind::Travel &&
        StepOffFirst(target, at, _workerAt))
        return;
    _task = {};
    _task.kind = kind;
    _task.target = target;
    _task.at = at;
    _task.arrive = arrive;
    _task.started = _now;
    _task.changed = _now;
    if (kind != Kind::Wait && kind != Kind::Travel) _walk.Start(at, arrive);
}

void AutoPlayer::Decide(eng::Engine& engine, eng::Scene& scene, const Sight& s) {
    _workerAt = s.worker;
    // Done with the list once its last map shows nothing to buy for a while.
    const bool lastMap = NextMap(scene) < 0;
    if (s.pads.empty()) {
        if (_nothingToBuySince < 0) _nothingToBuySince = _now;
        if (lastMap && _now - _nothingToBuySince >= kDoneAfter) _finished = true;
    } else {
        _nothingToBuySince = -1;
    }

    // The next map, once its card is open.
    const int next = NextMap(scene);
    if (next >= 0 && _now >= _travelAfter) {
        const auto unlocked = GameSave::Of(engine).GetUnlockedMaps();
        eng::GameObject* button = _scene.mapOpen.get();
        if (std::find(unlocked.begin(), unlocked.end(), next) != unlocked.end() && button &&
            view::Tappable(engine, *button)) {
            Begin(Kind::Travel, button, s.worker, 0);
            return;
        }
    }

    // The cheapest price it can pay in full.
    const Sight::Pad* pad = nullptr;
    for (const auto& p : s.pads)
        if (p.price <= s.balance &&
            (!pad || p.price < pad->price ||
             (p.price == pad->price && Distance(p.at, s.worker) < Distance(pad->at, s.worker))))
            pad = &p;
    if (pad) {
        Begin(Kind::Pay, &pad->pad->gameObject(), pad->at, view::ArriveRadius(pad->pad->gameObject()));
        return;
    }

    // A boost offered costs a video: taken only by a player who watches them.
    if (_options.acceptVideos) {
        const Sight::Boost* boost = nullptr;
        for (const auto& b : s.boosts)
            if ((&b.pad->gameObject() != _idleBoost || _now >= _idleBoostUntil) &&
                (!boost || Distance(b.at, s.worker) < Distance(boost->at, s.worker)))
                boost = &b;
        if (boost) {
            Begin(Kind::Boost, &boost->pad->gameObject(), boost->at,
                  view::ArriveRadius(boost->pad->gameObject()));
            return;
        }
    }

    // Money lying about.
    const Sight::Money* money = nullptr;
    for (const auto& m : s.money)
        if (!money || Distance(m.at, s.worker) < Distance(money->at, s.worker)) money = &m;
    if (money) {
        Begin(Kind::Collect, &money->pile->gameObject(), money->at,
              view::ArriveRadius(money->pile->gameObject()));
        return;
    }

    // A customer at a till whose order the shelf can serve: nobody sells without the worker there.
    const Sight::Till* till = nullptr;
    for (const auto& t : s.tills)
        if (!t.cashier && t.wanted != ItemType::None && t.stock > 0) till = &t;

    // A customer at a till waits for a kind the shelf has run out of: that kind is wanted first.
    auto awaited = [&](ItemType kind) {
        for (const auto& t : s.tills)
            if (!t.cashier && t.wanted == kind && t.stock == 0) return true;
        return false;
    };

    // What is carried goes where it earns most: onto the shelf a waiting customer wants it on, else into a
    // machine that makes something dearer of it, else onto an empty shelf, else any shelf with room.
    if (s.carried > 0) {
        const Sight::Drop* drop = nullptr;
        // A machine standing empty is fed first even so: what it makes is what later customers ask for.
        bool starving = false;
        for (const auto& d : s.drops)
            starving = starving || (d.machine && d.accepts == s.carrying && d.held == 0 && d.room > 0);
        const bool asked = awaited(s.carrying) && !starving;
        // A car holds the car line until its whole order is in, and each of its lines takes only what it
        // still wants: it comes before the machines, which take all day.
        auto rank = [&](const Sight::Drop& d) {
            if (d.car) return 0;
            if (asked) return d.machine ? 4 : 0;
            return d.machine ? 1 : d.held == 0 ? 2 : 3;
        };
        for (const auto& d : s.drops)
            if (d.accepts == s.carrying && d.room > 0 &&
                (!drop || rank(d) < rank(*drop) ||
                 (rank(d) == rank(*drop) && Distance(d.at, s.worker) < Distance(drop->at, s.worker))))
                drop = &d;
        if (drop && !(till && rank(*drop) == 3)) {
            Begin(Kind::Deliver, drop->place, drop->at, view::ArriveRadius(*drop->place));
            return;
        }
    }
    if (till) {
        Begin(Kind::Serve, till->zone, till->at, view::ArriveRadius(*till->zone));
        if (_task.kind == Kind::Serve) _task.till = till->till;
        return;
    }

    // Something takes a kind only while an open drop for it has room: until then a pile is left where it
    // lies, or the back fills with goods nobody takes and sales stop.
    auto roomFor = [&](ItemType kind) {
        int room = 0;
        for (const auto& d : s.drops)
            if (d.accepts == kind) room += d.room;
        return room;
    };
    auto taken = [&](ItemType kind) { return roomFor(kind) > 0; };
    auto unpromised = [&](ItemType kind) {
        int room = 0;
        for (const auto& d : s.drops)
            if (d.accepts == kind) room += std::max(0, d.room - d.promised);
        return room;
    };
    // A load no bigger than the room waiting for it: the rest would ride on the back and keep other kinds
    // off.
    auto pickUp = [&](const Sight::Pile& p) {
        Begin(Kind::PickUp, &p.pile->gameObject(), p.at, view::ArriveRadius(p.pile->gameObject()));
        _task.enough = std::min(s.capacity, s.carried + roomFor(p.kind));
    };

    // Waste holds up its machine until someone clears it, so once there is a bin it goes before any load.
    const int free = s.capacity - s.carried;
    for (const auto& p : s.piles)
        if (p.waste && free > 0 && (s.carried == 0 || s.carrying == p.kind) && taken(p.kind)) {
            pickUp(p);
            return;
        }

    // A load worth carrying: from a pile whose kind some machine or shelf has room for.
    const Sight::Pile* pile = nullptr;
    float best = 0;
    const int room = s.capacity - s.carried;
    for (const auto& p : s.piles) {
        // The pile hands over all the back has room for, and it grows while the worker walks to it: a load
        // with nowhere to go would ride on the back and keep every other kind off it. What the helpers are
        // bringing is not room.
        if (room <= 0 || (s.carried > 0 && p.kind != s.carrying) || unpromised(p.kind) < room) continue;
        float score =
            static_cast<float>(Worth(p.kind) * std::min(p.count, room)) / (Distance(p.at, s.worker) + 4);
        if (awaited(p.kind)) score *= 10;
        if (score > best) {
            best = score;
            pile = &p;
        }
    }
    if (pile) {
        pickUp(*pile);
        return;
    }
    // The tutorial's arrow over a pile: its step asks for a pick-up before anything can take the load (on map
    // 0 the shop's pad shows only then).
    if (eng::GameObject* arrow = _scene.tutorialArrow.get(); arrow && arrow->ActiveInHierarchy() && room > 0)
        for (const auto& p : s.piles)
            if (Distance(p.at, view::Ground(*arrow)) < 0.5f && (s.carried == 0 || s.carrying == p.kind)) {
                Begin(Kind::PickUp, &p.pile->gameObject(), p.at, view::ArriveRadius(p.pile->gameObject()));
                return;
            }
    Begin(Kind::Wait, nullptr, s.worker, 0);
}

long AutoPlayer::Watch(eng::Engine& engine, eng::Scene& /*scene*/) const {
    switch (_task.kind) {
        case Kind::Pay:
            if (auto* pad = _task.target->GetComponent<BaseMoneyDrawZone>()) return pad->currentPrice;
            return 0;
        case Kind::Collect:
            if (Container* pile = view::ContainerOf(*_task.target)) return view::Held(*pile);
            return 0;
        case Kind::Serve: {
            long v = view::Balance(engine);
            if (const CashRegister* till = _task.till) {
                v = v * 7919 + (till->_taskItem ? till->_taskItem->ItemsCount : -1);
                if (till->productionContainer) v = v * 7919 + view::Held(*till->productionContainer);
            }
            return v;
        }
        default:
            return _scene.stack ? view::Held(*_scene.stack) : 0;
    }
}

bool AutoPlayer::Work(eng::Engine& engine, eng::Scene& scene) {
    eng::InputState& input = engine.input();
    switch (_task.kind) {
        case Kind::None:
            return true;
        case Kind::Travel:
            return Travel(engine, scene);
        case Kind::Wait:
            input.SetExternalStick(std::nullopt);
            return _now - _task.started >= kWaitLook;
        default:
            break;
    }
    Character* worker = _scene.worker;
    if (!worker) return true;
    if (!_task.target->ActiveInHierarchy()) {
        input.SetExternalStick(std::nullopt);
        return true;  // bought, emptied away or hidden
    }
    if (!_task.arrived) {
        switch (_walk.Step(engine, *worker)) {
            case WorkerWalk::State::Arrived:
                _task.arrived = true;
                _task.changed = _now;
                _task.watched = Watch(engine, scene);
                return false;
            case WorkerWalk::State::Blocked:
                return true;
            case WorkerWalk::State::Walking:
                return _now - _task.started > kLongestWalk;
        }
    }
    input.SetExternalStick(std::nullopt);
    if (_task.kind == Kind::StepOff) return true;
    const long watched = Watch(engine, scene);
    if (watched != _task.watched) {
        _task.watched = watched;
        _task.changed = _now;
        _task.moved = true;
    }
    if (!Done(watched)) return false;
    if (_task.kind == Kind::Boost) {
        // Still offered after standing on it: its window did not open, so it waits a while.
        _idleBoost = _task.target;
        _idleBoostUntil = _now + kBoostRetry;
    }
    const bool station = _task.kind == Kind::Pay || _task.kind == Kind::Collect ||
                         _task.kind == Kind::Deliver || _task.kind == Kind::PickUp;
    _fruitless = station && !_task.moved ? _task.target : nullptr;
    return true;
}

bool AutoPlayer::Done(long watched) {
    const double quiet = _now - _task.changed, stayed = _now - _task.started;
    switch (_task.kind) {
        case Kind::Pay:
        case Kind::Collect:
            return watched <= 0 || quiet > kStationQuiet || stayed > kLongestStay;
        case Kind::Serve:
            return quiet > kTillQuiet || stayed > kLongestServe;
        case Kind::PickUp:
            return (_task.enough > 0 && watched >= _task.enough) || quiet > kStationQuiet ||
                   stayed > kLongestStay;
        default:
            return quiet > kStationQuiet || stayed > kLongestStay;
    }
}

bool AutoPlayer::Travel(eng::Engine& engine, eng::Scene& scene) {
    engine.input().SetExternalStick(std::nullopt);
    const int next = NextMap(scene);
    auto giveUp = [&] {
        Tap(engine, _scene.popupClose);
        Tap(engine, _scene.mapClose);
        _travelAfter = _now + kTravelRetry;
        return true;
    };
    if (next < 0) return true;
    if (_now - _task.changed > kTravelStep) return giveUp();
    switch (_task.step) {
        case 0:
            if (Tap(engine, _scene.mapOpen)) {
                _task.step = 1;
                _task.changed = _now;
            }
            return false;
        case 1: {
            eng::GameObject* card = static_cast<std::size_t>(next) < _scene.mapCards.size()
                                        ? _scene.mapCards[next].get()
                                        : nullptr;
            if (!card) return giveUp();
            std::vector<eng::Button*> buttons;
            card->GetComponentsInChildren(buttons, false);
            for (eng::Button* b : buttons)
                if (Tap(engine, b->gameObject())) {
                    _task.step = 2;
                    _task.changed = _now;
                    break;
                }
            return false;
        }
        default:
            // The scene load that follows the go button starts the next map afresh.
            if (Tap(engine, _scene.popupGo)) _task.changed = _now;
            return false;
    }
}
