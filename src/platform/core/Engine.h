#pragma once
// The engine: clocks, input, scenes, the frame loop, the routine scheduler and the services of one run (tween
// runner, physics and navigation worlds, stores, clock, network, interface...). Nothing of a run lives
// outside its engine: components reach theirs through their scene (Component::engine()), and two engines in
// one process share nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Event.h"
#include "Input.h"
#include "Scene.h"
#include "TickList.h"
#include "Time.h"

namespace eng {

class RoutineScheduler;

namespace detail {
// Every kind of service gets a number the first time it is asked for, the same for every engine: services
// are found by number, not by a search.
std::size_t NextServiceKey();
template <class S>
std::size_t ServiceKey() {
    static const std::size_t key = NextServiceKey();
    return key;
}
}  // namespace detail

// A background scene load: finishes on a later frame.
struct SceneLoad {
    int buildIndex = -1;
    bool isDone = false;
    float progress = 0;
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The services of this engine (tween runner, physics world, stores, a game's session...), one of each
    // kind S: made on first use as a `Made` (from the engine when it takes one, else by default) and
    // destroyed with the engine, after its scenes, newest first. Two engines never share one.
    template <class S, class Made = S>
    S& Service() {
        if (S* found = FindService<S>()) return *found;
        Made* made;
        if constexpr (std::is_constructible_v<Made, Engine&>)
            made = new Made(*this);
        else
            made = new Made();
        S* service = made;
        Place(detail::ServiceKey<S>(), service, [](void* p) { delete static_cast<S*>(p); });
        return *service;
    }
    template <class S>
    S* FindService() const {
        std::size_t key = detail::ServiceKey<S>();
        return key < _byKey.size() ? static_cast<S*>(_byKey[key]) : nullptr;
    }
    // Hands in the service of kind S, owned by the engine from now on, in place of any made or handed in
    // before.
    template <class S>
    S& AddService(std::unique_ptr<S> service) {
        S* raw = service.release();
        Place(detail::ServiceKey<S>(), raw, [](void* p) { delete static_cast<S*>(p); });
        return *raw;
    }
    // Lends the engine a service of kind S that its owner keeps (a test's fake clock, a window's interface):
    // it serves in place of any other until WithdrawService, which the owner calls before it goes.
    template <class S>
    S& LendService(S& service) {
        Place(detail::ServiceKey<S>(), &service, nullptr);
        return service;
    }
    template <class S>
    void WithdrawService(const S& service) {
        Withdraw(detail::ServiceKey<S>(), &service);
    }
    // Expires when the engine is destroyed: for services and runtimes that may outlive it.
    std::weak_ptr<const void> Life() const { return _life; }

    Time& time() { return _time; }
    InputState& input() { return _input; }
    RoutineScheduler& routines() { return *_routines; }

    // Scenes. The factory builds the scene of a build index (content loading); null means it failed.
    using SceneFactory = std::function<std::unique_ptr<Scene>(int buildIndex)>;
    void SetSceneFactory(SceneFactory factory, int sceneCount);
    int SceneCount() const { return _sceneCount; }
    // Replaces the active scene at the end of this frame.
    void LoadScene(int buildIndex);
    // Builds the scene on a later frame, then switches to it.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    // Builds and switches now (start-up and tests).
    bool LoadSceneNow(int buildIndex);
    void SetActiveScene(std::unique_ptr<Scene> scene);
    Scene* ActiveScene() const { return _active.get(); }
    // False from the moment a scene becomes active until its objects have had their Start (early in the next
    // frame). A frame drawn in between would show the scene as authored, before its owners set it up (windows
    // that hide themselves, pads that show their state), so renderers skip it.
    bool ActiveSceneStarted() const { return _activeSceneStarted; }
    // Holds the objects that survive scene loads.
    Scene& PersistentScene() { return *_persistent; }
    void DontDestroyOnLoad(GameObject& root);

    // One frame in this order: input, fixed steps (fixed ticks, physics, routines waiting for the step),
    // Update, routines, tweens, LateUpdate, destroys and scene switches, render.
    void Frame(float realDeltaSeconds);

    enum class Phase { Input, Physics, Tweens, EndOfFrame, Render };
    using PhaseHook = std::function<void(float dt)>;
    // Services (physics, tweens, renderer) plug into the frame here. The Physics hook runs once per fixed
    // step.
    EventToken AddPhaseHook(Phase phase, PhaseHook hook);
    void RemovePhaseHook(EventToken token);

    Event<Engine, GameObject&> onObjectDestroyed;
    Event<Engine, Scene&> onSceneLoaded;
    Event<Engine, bool> onApplicationPause;  // true when paused or focus lost
    Event<Engine> onQuit;

    // What the runtime around the engine reports: the application was paused or lost focus (true) or came
    // back (false); the run is ending.
    void NotifyApplicationPause(bool paused) { onApplicationPause.Raise(paused); }
    void NotifyQuit() { onQuit.Raise(); }

    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Called by GameObject and Component; not for game code.
    void RegisterTicks(Component& c);
    void UnregisterTicks(Component& c);
    void ScheduleDestroy(GameObject& object, float delay);
    void QueueStart(Component& c);
    void DestroyNow(GameObject& object);
    void ScheduleDestroy(Component& component);
    // A component's started, enabled or active state changed: it joins or leaves its tick lists.
    void UpdateTicking(Component& c);

  private:
    struct StartEntry {
        std::uint64_t order;
        Component* component;
    };
    void RunStarts();
    std::vector<StartEntry>::iterator StartSlot(std::uint64_t order);
    void SetTicking(Component& c, bool live);
    // Keeps the count of components registered for each tick, and room for them all in its list.
    void CountRegistered(Component& c, int change);
    void RunTicks(TickList& list, int kind, float dt);
    void EndOfFrame();
    void RunHooks(Phase phase, float dt);
    void DestroyAll(Scene& scene);
    void Place(std::size_t key, void* object, void (*destroy)(void*));
    void Withdraw(std::size_t key, const void* object);

    struct ServiceSlot {
        std::size_t key;
        void* object;
        void (*destroy)(void*);  // null for a lent service
    };
    // In the order they came, for destruction; looked up by kind.
    std::vector<ServiceSlot> _services;
    std::vector<void*> _byKey;
    std::shared_ptr<int> _life = std::make_shared<int>(0);

    Time _time;
    InputState _input;
    std::unique_ptr<RoutineScheduler> _routines;
    SceneFactory _factory;
    int _sceneCount = 0;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    int _pendingScene = -1;
    bool _activeSceneStarted = false;
    std::shared_ptr<SceneLoad> _pendingAsync;
    int _asyncFramesLeft = 0;
    double _fixedAccumulator = 0;
    bool _quitRequested = false;

    struct Hook {
        EventToken token;
        Phase phase;
        PhaseHook fn;
        bool removed = false;
    };
    // Hooks may add or remove hooks while they run: each lives at a fixed address, and removal while hooks
    // run only marks it.
    std::vector<std::unique_ptr<Hook>> _hooks;
    int _runningHooks = 0;
    EventToken _nextHook = 0;

    TickList _update, _fixed, _late;
    std::size_t _registered[3] = {};  // components registered for update, fixed update and late update
    std::uint64_t _nextTickOrder = 0;
    // Components waiting for Start, in the order they were first queued. One found asleep (inactive or
    // disabled) leaves the queue and comes back, at its old place, when it wakes.
    std::vector<StartEntry> _starts;
    std::size_t _startCursor = 0;
    bool _startsRunning = false;
    std::uint64_t _nextStartOrder = 0;
    struct DelayedDestroy {
        std::weak_ptr<const void> life;
        GameObject* object;
        double at;
    };
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<std::weak_ptr<const void>> _destroyLives;
    std::vector<GameObject*> _destroyQueue;
    std::vector<std::pair<std::weak_ptr<const void>, Component*>> _componentDestroys;
};

}  // namespace eng
