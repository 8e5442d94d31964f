#pragma once
// Plays the game as a good player would, with nothing but the stick and taps, deciding from what the screen
// and the world show (Sight): it pays the cheapest pad it can afford, collects money lying about, carries
// goods from the piles to the machines and shelves, stands at the till while a customer waits, answers the
// windows that open (a card on a level-up; videos accepted or declined as told; boosts taken only when it
// watches videos), and travels to the next map
// of its list once that map is open. Every choice follows from the look and the seed, so a run is repeatable.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Sight.h"
#include "WorkerWalk.h"
#include "common/Enums.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace eng {
class Engine;
class GameObject;
class Scene;
}  // namespace eng
class BaseWindow;
class CashRegister;
class Character;
class InteractionBehaviour;
class PlayerContainer;
namespace eng {
class Button;
}

class AutoPlayer {
  public:
    struct Options {
        std::vector<int> maps{0};  // map ids to play, in order
        bool acceptVideos = false;
        unsigned seed = 0;
    };

    AutoPlayer(eng::Engine& engine, Options options);

    // Once a frame in the input phase, before the game reads the stick.
    void Frame(eng::Engine& engine);
    // The last map of the list shows nothing more to buy.
    bool Finished() const { return _finished; }
    // Nothing to do this moment: nothing affordable, nothing to carry, collect or serve.
    bool Waiting() const { return _task.kind == Kind::Wait; }
    // What it is doing, for the log ("pay pad_saw").
    std::string Doing() const;

  private:
    enum class Kind { None, Pay, Collect, Deliver, Serve, PickUp, Wait, Travel, StepOff, Boost };
    struct Task {
        Kind kind = Kind::None;
        eng::GameObject* target = nullptr;
        eng::Vec2 at;
        float arrive = WorkerWalk::kArriveRadius;
        bool arrived = false;
        double started = 0;
        double changed = 0;  // when what the task watches last changed
        long watched = -1;
        CashRegister* till = nullptr;  // serve: the till whose zone it stands in
        int step = 0;                  // travel: which tap is next
        int enough = 0;      // pick up: a load this big is all the open drops have room for (0: no limit)
        bool moved = false;  // what it watches changed after he arrived
    };

    void Decide(eng::Engine& engine, eng::Scene& scene, const Sight& sight);
    void Begin(Kind kind, eng::GameObject* target, eng::Vec2 at, float arrive);
    // A station answers a worker as he steps on: one who stayed on it while nothing moved steps off first,
    // so that coming back counts as arriving again.
    bool StepOffFirst(eng::GameObject* target, eng::Vec2 at, eng::Vec2 worker);
    // True once the task is over.
    bool Work(eng::Engine& engine, eng::Scene& scene);
    // Whether a task at a station is over once he stands there.
    bool Done(long watched);
    long Watch(eng::Engine& engine, eng::Scene& scene) const;
    bool Travel(eng::Engine& engine, eng::Scene& scene);
    // Answers a window that waits for a tap; true when it tapped.
    bool AnswerWindows(eng::Engine& engine, eng::Scene& scene);
    // Sits out a rewarded video and closes it; true while one shows.
    bool WatchVideo(eng::Engine& engine);
    // An interface element or marker the player knows by sight, found once a scene; none once it is gone.
    class Known {
      public:
        Known() = default;
        explicit Known(eng::GameObject* object);
        eng::GameObject* get() const { return _life.expired() ? nullptr : _object; }

      private:
        eng::GameObject* _object = nullptr;
        std::weak_ptr<const void> _life;
    };
    bool Tap(eng::Engine& engine, eng::GameObject& element);
    bool Tap(eng::Engine& engine, const Known& element);
    int NextMap(const eng::Scene& scene) const;

    // What the scene holds that the player looks at every frame, found once per scene.
    struct Scene {
        Character* worker = nullptr;
        InteractionBehaviour* hands = nullptr;
        PlayerContainer* stack = nullptr;
        struct Window {
            BaseWindow* window;
            std::vector<eng::Button*> buttons;
        };
        std::vector<Window> windows;
        std::vector<CashRegister*> tills;
        Known consent, tutorialArrow;
        Known mapOpen, mapClose, popupGo, popupClose;
        std::vector<Known> mapCards;  // by map id
    };
    void Survey(eng::Scene& scene);

    Options _options;
    int _sceneCount = 0;
    Scene _scene;
    SightKinds _kinds;
    double _nextWindowLook = 0;
    std::mt19937 _random;
    WorkerWalk _walk;
    Task _task;
    double _now = 0;
    bool _tapUp = false;
    eng::Vec2 _tapAt;
    double _lastTap = -10;
    double _travelAfter = 0;
    double _nothingToBuySince = -1;
    // The station the last task stood on without anything moving.
    eng::GameObject* _fruitless = nullptr;
    eng::Vec2 _workerAt;
    // A boost pad that opened no window when stood on, and when it may be tried again.
    eng::GameObject* _idleBoost = nullptr;
    double _idleBoostUntil = 0;
    bool _finished = false;
    int _loads = 0, _seenLoads = -1;
    eng::Connection _sceneLoaded;
};
