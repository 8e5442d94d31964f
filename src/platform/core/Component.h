#pragma once
// Base of everything that lives on a scene object. The engine calls the hooks below; a component that does
// not override a tick is never visited for it.
#include <cstdint>

#include "Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
class Scene;
class Engine;

class Component {
  public:
    Component() = default;
    // Components are copied by the type registry (its designer fields), never by copy construction.
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene* scene() const;
    // The engine running this component's scene; null while none does.
    Engine* engine() const;
    // The same for code that only runs in a running scene: a component in none is a fault (std::logic_error,
    // naming the object).
    Engine& RunningEngine() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component's object: it runs at once up to its first wait and is stopped
    // when the object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Removes this component from its object at the end of the frame.
    void DestroySelf();

    // Engine hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void OnDisable() {}
    // Named apart from the game's own OnDestroy (called by owners, not by the engine).
    virtual void OnEngineDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Which ticks and trigger hooks this component's concrete type overrides (filled when the component is
    // added); the engine and the physics call only those.
    enum Tick : std::uint8_t {
        kUpdate = 1,
        kFixedUpdate = 2,
        kLateUpdate = 4,
        kTriggerEnter = 8,
        kTriggerStay = 16,
        kTriggerExit = 32,
    };
    static constexpr std::uint8_t kTickMask = kUpdate | kFixedUpdate | kLateUpdate;
    std::uint8_t Ticks() const { return _ticks; }
    // Place in the start queue, given when first queued (0: never queued).
    std::uint64_t StartOrder() const { return _startOrder; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class TypeRegistry;
    friend class RoutineScheduler;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable delivered and OnDisable not yet
    bool _destroyPending = false;
    bool _ticking = false;      // in the engine's tick lists
    bool _startQueued = false;  // in the engine's start queue
    std::uint8_t _ticks = 0;
    mutable std::uint32_t _routineCount = 0;  // routines it started that have not ended
    std::uint64_t _tickOrder = 0;             // registration order, 0 while not registered
    std::uint64_t _startOrder = 0;
};

// Detects overridden hooks by the type of the member pointer: inherited hooks keep Component's type.
template <class T>
constexpr std::uint8_t TicksOf() {
    std::uint8_t t = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>)
        t |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        t |= Component::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
        t |= Component::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)>)
        t |= Component::kTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Component::OnTriggerStay)>)
        t |= Component::kTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Component::OnTriggerExit)>)
        t |= Component::kTriggerExit;
    return t;
}

}  // namespace eng
