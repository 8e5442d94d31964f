/*
 * Runs one engine's life: it owns the scenes and services, and Frame drives ticks, routines and
 * hooks in a fixed order. A component passes from QueueStart through RunStarts into the tick
 * lists, where it stays only while started, active and enabled. Destroys and scene loads asked for
 * during a frame are queued and carried out by EndOfFrame, after the last ticks; DestroyNow,
 * SetActiveScene and LoadSceneNow act at once. Hooks can grow the queues being walked, so those
 * loops go by index, and life tokens tell which queued objects are already gone.
 */
#include "Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "Log.h"
#include "RoutineScheduler.h"

namespace eng {

std::size_t detail::NextServiceKey() {
    // Atomic, so that first uses on different threads still draw different numbers.
    static std::atomic<std::size_t> next{0};
    return next++;
}

Engine::Engine() : _routines(std::make_unique<RoutineScheduler>(_time)) {
    _persistent = std::make_unique<Scene>("persistent", -1);
    _persistent->Adopt(*this);
}

Engine::~Engine() {
    // Routines stop first, then the scenes go while the services their hooks may call still exist.
    // The active scene is moved out before its objects are destroyed, so ActiveScene() is already
    // null in those hooks.
    _routines->StopAll();
    if (_active) {
        auto old = std::move(_active);
        DestroyAll(*old);
    }
    DestroyAll(*_persistent);
    _active.reset();
    _persistent.reset();
    // Newest first; a service may still use older ones while it goes.
    while (!_services.empty()) {
        ServiceSlot slot = _services.back();
        _services.pop_back();
        // The slot is off the list and out of the lookup before its destructor runs, so nobody
        // finds a half-destroyed service. One made anew by that destructor lands on the list and
        // is taken by the same loop.
        if (slot.key < _byKey.size() && _byKey[slot.key] == slot.object) _byKey[slot.key] = nullptr;
        if (slot.destroy) slot.destroy(slot.object);
    }
    _hooks.clear();
    _life.reset();
}

void Engine::Place(std::size_t key, void* object, void (*destroy)(void*)) {
    if (key >= _byKey.size()) _byKey.resize(key + 1, nullptr);
    if (void* old = _byKey[key]) Withdraw(key, old);
    _byKey[key] = object;
    _services.push_back({key, object, destroy});
}

void Engine::Withdraw(std::size_t key, const void* object) {
    if (key >= _byKey.size() || _byKey[key] != object) return;
    _byKey[key] = nullptr;
    for (auto it = _services.begin(); it != _services.end(); ++it)
        if (it->key == key && it->object == object) {
            // Copied because erase invalidates the iterator, and erased before destroy so that the
            // list is consistent if the destructor calls back into the engine.
            ServiceSlot slot = *it;
            _services.erase(it);
            if (slot.destroy) slot.destroy(slot.object);
            return;
        }
}

void Engine::DestroyAll(Scene& scene) {
    // Destroying a root detaches it from the scene's list, so take them from the front until none is left.
    while (!scene.Roots().empty()) DestroyNow(*scene.Roots().front());
}

void Engine::SetSceneFactory(SceneFactory factory, int sceneCount) {
    _factory = std::move(factory);
    _sceneCount = sceneCount;
}

void Engine::LoadScene(int buildIndex) {
    _pendingScene = buildIndex;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
    _pendingAsync = std::make_shared<SceneLoad>();
    _pendingAsync->buildIndex = buildIndex;
    // Counted down once per EndOfFrame. Asked for during Update of frame 10, it drops to 1 at the
    // end of that frame (progress 0.5) and to 0 at the end of frame 11, when the scene is built.
    _asyncFramesLeft = 2;
    return _pendingAsync;
}

void Engine::SetActiveScene(std::unique_ptr<Scene> scene) {
    if (_active) {
        auto old = std::move(_active);
        DestroyAll(*old);
    }
    _active = std::move(scene);
    _activeSceneStarted = false;
    if (_active) {
        _active->Adopt(*this);
        // Building finishes only after Adopt, so that components can already reach their engine by
        // then.
        if (_active->IsBuilding()) _active->FinishBuilding();
        onSceneLoaded.Raise(*_active);
    }
}

bool Engine::LoadSceneNow(int buildIndex) {
    if (!_factory || buildIndex < 0 || buildIndex >= _sceneCount) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    // Tear the old scene down before the next one is built, so that shared assets see one scene at a time.
    if (_active) {
        auto old = std::move(_active);
        DestroyAll(*old);
    }
    auto scene = _factory(buildIndex);
    // The old scene is gone by now, so a factory that fails leaves no active scene. A bad index is
    // refused earlier and keeps the old one.
    if (!scene) return false;
    SetActiveScene(std::move(scene));
    return true;
}

void Engine::DontDestroyOnLoad(GameObject& root) {
    // Only roots can be taken out of a scene, so a child first leaves its parent.
    if (root.Parent()) root.SetParent(nullptr, true);
    Scene* from = root.GetScene();
    if (from == _persistent.get() || !from) return;
    auto held = from->TakeRoot(&root);
    if (!held) return;
    // The whole subtree must point at the persistent scene, since components find their engine
    // through their object's scene.
    std::vector<GameObject*> walk{held.get()};
    while (!walk.empty()) {
        GameObject* o = walk.back();
        walk.pop_back();
        o->_scene = _persistent.get();
        for (auto& c : o->Children()) walk.push_back(c.get());
    }
    _persistent->AddRoot(std::move(held));
}

EventToken Engine::AddPhaseHook(Phase phase, PhaseHook hook) {
    auto h = std::make_unique<Hook>();
    h->token = ++_nextHook;
    h->phase = phase;
    h->fn = std::move(hook);
    _hooks.push_back(std::move(h));
    return _nextHook;
}

void Engine::RemovePhaseHook(EventToken token) {
    for (auto& h : _hooks)
        if (h->token == token) h->removed = true;
    if (_runningHooks == 0) std::erase_if(_hooks, [](const std::unique_ptr<Hook>& h) { return h->removed; });
}

void Engine::RunHooks(Phase phase, float dt) {
    ++_runningHooks;
    // Hooks added by a hook first run in the next pass.
    std::size_t n = _hooks.size();
    for (std::size_t i = 0; i < n; ++i) {
        Hook& h = *_hooks[i];
        if (h.phase == phase && !h.removed) h.fn(dt);
    }
    // Passes can nest when a hook causes another one; only the outermost erases, as the outer
    // loops still index into the list.
    if (--_runningHooks == 0)
        std::erase_if(_hooks, [](const std::unique_ptr<Hook>& h) { return h->removed; });
}

void Engine::RegisterTicks(Component& c) {
    // Order 0 means unregistered, so a second registration changes nothing. A component that
    // overrides only trigger hooks needs no tick list.
    if (c._tickOrder != 0 || (c.Ticks() & Component::kTickMask) == 0) return;
    c._tickOrder = ++_nextTickOrder;
    CountRegistered(c, 1);
    UpdateTicking(c);
}

void Engine::CountRegistered(Component& c, int change) {
    const std::uint8_t t = c.Ticks();
    auto count = [change](TickList& list, std::size_t& registered) {
        registered = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(registered) + change);
        list.Reserve(registered);
    };
    if (t & Component::kUpdate) count(_update, _registered[0]);
    if (t & Component::kFixedUpdate) count(_fixed, _registered[1]);
    if (t & Component::kLateUpdate) count(_late, _registered[2]);
}

void Engine::UpdateTicking(Component& c) {
    if (c._tickOrder != 0) SetTicking(c, c._started && c.IsActiveAndEnabled());
}

void Engine::SetTicking(Component& c, bool live) {
    // The lists are touched only on a real change, so repeated calls neither insert a component
    // twice nor remove it twice.
    if (live == c._ticking) return;
    c._ticking = live;
    std::uint8_t t = c.Ticks();
    auto apply = [&](TickList& list) {
        if (live)
            list.Insert(&c, c._tickOrder);
        else
            list.Remove(c._tickOrder);
    };
    if (t & Component::kUpdate) apply(_update);
    if (t & Component::kFixedUpdate) apply(_fixed);
    if (t & Component::kLateUpdate) apply(_late);
}

std::vector<Engine::StartEntry>::iterator Engine::StartSlot(std::uint64_t order) {
    // The binary search needs _starts sorted by order: new entries are appended with growing
    // numbers, and returning ones are inserted at the place found here.
    return std::lower_bound(_starts.begin(), _starts.end(), order,
                            [](const StartEntry& e, std::uint64_t o) { return e.order < o; });
}

void Engine::UnregisterTicks(Component& c) {
    SetTicking(c, false);
    if (c._tickOrder != 0) CountRegistered(c, -1);
    c._tickOrder = 0;
    if (c._startQueued) {
        auto it = StartSlot(c._startOrder);
        // Blanked, not erased, because RunStarts may be walking the list by index; it skips the
        // null and drops the entry at its end.
        if (it != _starts.end() && it->order == c._startOrder) it->component = nullptr;
        c._startQueued = false;
    }
}

void Engine::QueueStart(Component& c) {
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    if (c._startOrder == 0) {
        c._startOrder = ++_nextStartOrder;
        _starts.push_back({c._startOrder, &c});
        return;
    }
    // Woken after sleeping through earlier passes: back to its place among the waiting.
    auto it = StartSlot(c._startOrder);
    if (it != _starts.end() && it->order == c._startOrder) {
        it->component = &c;
        return;
    }
    std::size_t at = static_cast<std::size_t>(it - _starts.begin());
    _starts.insert(it, {c._startOrder, &c});
    // Keeps the cursor on the entry whose Start is running. With the cursor at 3, an insert at 1
    // moves that entry to 4, and the cursor follows. The inserted one, now behind the cursor,
    // stays queued for the next RunStarts.
    if (_startsRunning && at <= _startCursor) ++_startCursor;
}

void Engine::RunStarts() {
    // Starts may queue more starts (objects created in Start): run until none are left.
    _startsRunning = true;
    for (_startCursor = 0; _startCursor < _starts.size(); ++_startCursor) {
        Component* c = _starts[_startCursor].component;
        if (!c || c->_started) continue;
        if (!c->IsActiveAndEnabled()) continue;
        // Set before Start runs, so that UpdateTicking lets the component into its lists and
        // QueueStart refuses it from then on.
        c->_started = true;
        UpdateTicking(*c);
        c->Start();
    }
    _startsRunning = false;
    // Those still asleep leave the queue; waking queues them again.
    std::erase_if(_starts, [](const StartEntry& e) {
        Component* c = e.component;
        if (!c) return true;
        if (!c->_started && c->IsActiveAndEnabled()) return false;
        c->_startQueued = false;
        return true;
    });
}

void Engine::RunTicks(TickList& list, int kind, float dt) {
    // Components added during the pass first tick in the next one.
    list.ForEach(_nextTickOrder + 1, [kind, dt](Component* c) {
        switch (kind) {
            case Component::kUpdate:
                c->Update(dt);
                break;
            case Component::kFixedUpdate:
                c->FixedUpdate();
                break;
            default:
                c->LateUpdate(dt);
                break;
        }
    });
}

void Engine::ScheduleDestroy(GameObject& object, float delay) {
    if (delay > 0) {
        // The life token is kept beside the pointer because the object may be destroyed by other
        // means before its time comes.
        _delayedDestroys.push_back({object.LifeToken(), &object, _time.time + delay});
        return;
    }
    if (object._destroyPending) return;
    object._destroyPending = true;
    _destroyQueue.push_back(&object);
    _destroyLives.push_back(object.LifeToken());
}

void Engine::DestroyNow(GameObject& object) {
    // Children first see their object going away, then the object itself; hooks before memory is freed.
    std::vector<GameObject*> order;
    // Each parent is listed before its children, the last child first: A with children B and C
    // gives A, C, B.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (auto& c : o->Children()) stack.push_back(c.get());
    }
    // Two passes over the subtree: every OnDisable is delivered before the first OnEngineDestroy,
    // while all the objects still exist.
    for (GameObject* o : order) {
        _routines->StopOwnedBy(*o);
        for (auto& c : o->Components()) {
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : order) {
        for (auto& c : o->Components()) {
            if (c->_awoken) c->OnEngineDestroy();
            UnregisterTicks(*c);
        }
        onObjectDestroyed.Raise(*o);
    }
    std::unique_ptr<GameObject> holder;
    object.DetachFromParent(holder);
    holder.reset();
}

void Engine::ScheduleDestroy(Component& component) {
    if (component._destroyPending) return;
    component._destroyPending = true;
    _componentDestroys.push_back({component.gameObject().LifeToken(), &component});
}

void Engine::EndOfFrame() {
    // Hooks may schedule further component destroys; the size is read again each turn, so those go
    // in this same pass. The pair is copied, so growth of the vector cannot invalidate it.
    for (std::size_t i = 0; i < _componentDestroys.size(); ++i) {
        auto [life, c] = _componentDestroys[i];
        if (life.expired()) continue;
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
        _routines->StopStartedBy(*c);
        if (c->_awoken) c->OnEngineDestroy();
        UnregisterTicks(*c);
        auto& list = c->gameObject()._components;
        Scene* scene = c->gameObject().GetScene();
        Component* gone = c;  // a named copy: clang 14 cannot capture a structured binding
        std::erase_if(list, [gone](const std::unique_ptr<Component>& p) { return p.get() == gone; });
        if (scene) scene->Reshaped();
    }
    _componentDestroys.clear();
    if (!_delayedDestroys.empty()) {
        for (auto& d : _delayedDestroys) {
            if (d.life.expired()) continue;
            // The small slack absorbs rounding. A delay of 0.5 asked for at time 2.0 falls due at
            // 2.5 and joins the queue handled just below, so the object goes this frame. Resetting
            // the token marks the entry for erasure.
            if (_time.time + 1e-9 >= d.at) {
                ScheduleDestroy(*d.object, 0);
                d.life.reset();
            }
        }
        std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return d.life.expired(); });
    }
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
        // A parent destroyed earlier in the queue already took this one with it.
        if (_destroyLives[i].expired()) continue;
        DestroyNow(*_destroyQueue[i]);
    }
    _destroyQueue.clear();
    _destroyLives.clear();
    _update.Compact();
    _fixed.Compact();
    _late.Compact();
    if (_pendingAsync && --_asyncFramesLeft <= 0) {
        // Moved out before loading, so that a request made while the new scene is set up becomes a
        // fresh pending load.
        auto load = std::move(_pendingAsync);
        load->progress = 0.9f;
        LoadSceneNow(load->buildIndex);
        load->progress = 1;
        load->isDone = true;
    } else if (_pendingAsync) {
        _pendingAsync->progress = 0.5f;
    }
    // Runs after the background load, so when both fall due in one frame this scene is the one
    // that stays. The index is cleared first, to let loading code ask for another scene.
    if (_pendingScene >= 0) {
        int index = _pendingScene;
        _pendingScene = -1;
        LoadSceneNow(index);
    }
    RunHooks(Phase::EndOfFrame, _time.deltaTime);
}

void Engine::Frame(float realDeltaSeconds) {
    _time.frameCount += 1;
    _input.BeginFrame();
    RunHooks(Phase::Input, realDeltaSeconds);
    RunStarts();
    _activeSceneStarted = true;

    float real = std::max(0.0f, realDeltaSeconds);
    _time.unscaledDeltaTime = real;
    _time.unscaledTime += real;
    // The cap limits how much game time a long stall can add: 0.5 real seconds with a cap of 0.1
    // and a scale of 1 give 0.1, while unscaledTime gains the full 0.5.
    float scaled = std::min(real, _time.maximumDeltaTime) * _time.timeScale;
    _time.deltaTime = scaled;

    // Fixed steps run in scaled time, as many as the accumulator holds.
    _fixedAccumulator += scaled;
    double step = _time.fixedDeltaTime;
    // A step of zero would never drain the accumulator. With 0.05 held and a step of 0.02, two
    // steps run and 0.01 carries over to the next frame.
    if (step > 0) {
        while (_fixedAccumulator + 1e-9 >= step) {
            _fixedAccumulator -= step;
            _time.fixedTime += step;
            _time.inFixedStep = true;
            // Code reading the clock inside a fixed step sees the step length as deltaTime; the
            // frame's own value returns afterwards.
            float saved = _time.deltaTime;
            _time.deltaTime = static_cast<float>(step);
            RunTicks(_fixed, Component::kFixedUpdate, static_cast<float>(step));
            RunHooks(Phase::Physics, static_cast<float>(step));
            _routines->RunFixedStep();
            _time.deltaTime = saved;
            _time.inFixedStep = false;
        }
    }
    _time.time += scaled;

    // Second pass, for components queued since the first, such as those created in fixed steps:
    // they get Start before this frame's Update.
    RunStarts();
    RunTicks(_update, Component::kUpdate, scaled);
    _routines->RunFrame(_time.frameCount);
    RunHooks(Phase::Tweens, scaled);
    RunTicks(_late, Component::kLateUpdate, scaled);
    EndOfFrame();
    // Drawing comes after destroys and scene switches and receives the unscaled time, so it still
    // advances when the time scale is 0.
    RunHooks(Phase::Render, real);
}

}  // namespace eng
