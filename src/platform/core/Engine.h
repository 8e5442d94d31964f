#pragma once
// The engine: clocks, input, scenes, the frame loop and the routine scheduler. One exists per process (tests
// make a fresh one per case); Engine::Get() reaches it.
#include <functional>
#include <memory>
#include <vector>

#include "Event.h"
#include "Input.h"
#include "Scene.h"
#include "TickList.h"
#include "Time.h"

namespace eng {

class RoutineScheduler;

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

    static Engine& Get();
    static bool Exists();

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

    Event<GameObject&> onObjectDestroyed;
    Event<Scene&> onSceneLoaded;
    Event<bool> onApplicationPause;  // true when paused or focus lost
    Event<> onQuit;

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
    void RunTicks(TickList& list, int kind, float dt);
    void EndOfFrame();
    void RunHooks(Phase phase, float dt);
    void DestroyAll(Scene& scene);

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

// Shortcuts for game code.
inline Time& GameTime() {
    return Engine::Get().time();
}
inline InputState& GameInput() {
    return Engine::Get().input();
}

}  // namespace eng
