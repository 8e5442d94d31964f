/*
 * Keeps the ownership tree of objects and decides when components get their Awake, OnEnable and
 * OnDisable hooks. Attaching a component, toggling an object and re-parenting all depend on
 * _activeInHierarchy, and the last two recompute it through one recursive function that stops
 * where nothing changed. While the scene holds hooks, the flags still change but no hook is called
 * from here. The engine is reached through the scene and may be null, so ticking, start queueing
 * and routines are handled only when it exists.
 */
#include "GameObject.h"

#include <algorithm>

#include "Engine.h"
#include "RoutineScheduler.h"
#include "Scene.h"

namespace eng {

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}

GameObject::~GameObject() {
    // Children go first, while this object and its components are still whole. The components are
    // then taken off the engine's or the scene's lists before they are freed, so neither keeps a
    // pointer to a dead one.
    _children.clear();
    if (Engine* e = engine())
        for (auto& c : _components) e->UnregisterTicks(*c);
    else if (_scene)
        for (auto& c : _components) _scene->StopAwaiting(*c);
    _components.clear();
}

Engine* GameObject::engine() const {
    return _scene ? _scene->engine() : nullptr;
}

std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

namespace {
bool HooksHeld(const GameObject& o) {
    return o.GetScene() && o.GetScene()->HoldsHooks();
}
}  // namespace

Component* GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t ticks) {
    Component* c = component.get();
    c->_gameObject = this;
    c->_ticks = ticks;
    _components.push_back(std::move(component));
    if (_scene) _scene->Reshaped();
    if (Engine* e = engine())
        e->RegisterTicks(*c);
    else if (_scene)
        _scene->AwaitEngine(*c);
    // On an inactive object no hook runs now; _awoken stays false, and UpdateActiveInHierarchy
    // delivers Awake on a later activation.
    if (_activeInHierarchy && !HooksHeld(*this)) {
        c->_awoken = true;
        c->Awake();
        // Awake may have disabled the component, deactivated the object or already caused
        // OnEnable, so all three flags are read again here.
        if (c->_enabled && !c->_enabledCalled && _activeInHierarchy) {
            c->_enabledCalled = true;
            c->OnEnable();
        }
        if (!c->_started)
            if (Engine* e = engine()) e->QueueStart(*c);
    }
    return c;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // A child's state depends on its ancestors only through this flag, so when it stays the same
    // the whole subtree can be skipped.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    if (Engine* engine = this->engine())
        for (auto& c : _components)
            if (c->_started) engine->UpdateTicking(*c);
    bool hooks = !HooksHeld(*this);
    if (now) {
        if (hooks) {
            // Components may deactivate their own object from a hook; stop delivering when that happens.
            for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
                Component& c = *_components[i];
                if (!c._awoken) {
                    c._awoken = true;
                    c.Awake();
                }
                if (c._enabled && !c._enabledCalled && _activeInHierarchy) {
                    c._enabledCalled = true;
                    c.OnEnable();
                }
                if (!c._started)
                    if (Engine* e = engine()) e->QueueStart(c);
            }
        }
    } else {
        if (hooks) {
            for (std::size_t i = 0; i < _components.size(); ++i) {
                Component& c = *_components[i];
                if (c._enabledCalled) {
                    // Cleared before the call, so a hook that deactivates the object again cannot
                    // get a second OnDisable for the same OnEnable.
                    c._enabledCalled = false;
                    c.OnDisable();
                }
            }
        }
        if (Engine* e = engine()) e->routines().StopOwnedBy(*this);
    }
    // Passes on the member, not `now`, because a hook above may have toggled this object again.
    // Indexing stays valid if a hook adds children.
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->UpdateActiveInHierarchy(_activeInHierarchy);
}

void GameObject::DetachFromParent(std::unique_ptr<GameObject>& holder) {
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
        // Ownership moves out before the erase; erasing a filled pointer would delete this very
        // object.
        holder = std::move(*it);
        siblings.erase(it);
        _parent = nullptr;
        if (_scene) _scene->Reshaped();
        _transform.Changed();
    } else if (_scene) {
        holder = _scene->TakeRoot(this);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Parenting under itself or a descendant would make a cycle in which the object owns itself.
    if (parent && (parent == this || parent->IsDescendantOf(*this))) return;
    // The world pose has to be read before detaching, since it depends on the old parent chain.
    Vec3 worldPos = _transform.Position();
    Quat worldRot = _transform.Rotation();
    Vec3 worldScale = _transform.LossyScale();
    std::unique_ptr<GameObject> self;
    DetachFromParent(self);
    // An object with neither parent nor scene has no owner to take it from, so nothing changes.
    if (!self) return;
    if (parent) {
        _parent = parent;
        _transform.Changed();
        if (_scene != parent->_scene) {
            // Moving between scenes (persistent objects): the whole subtree follows.
            std::vector<GameObject*> stack{this};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                // The old scene hands the object over while _scene still points to it; the pointer
                // is switched afterwards.
                if (o->_scene && parent->_scene) o->_scene->HandOver(*o, *parent->_scene);
                o->_scene = parent->_scene;
                for (auto& c : o->_children) stack.push_back(c.get());
            }
        }
        parent->_children.push_back(std::move(self));
        if (parent->_scene) parent->_scene->Reshaped();
    } else {
        _scene->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        _transform.SetPosition(worldPos);
        _transform.SetRotation(worldRot);
        Vec3 ps = _parent ? _parent->transform().LossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's
        // scale is 0, the world value is kept as the local one instead of dividing by zero.
        auto safe = [](float v, float s) { return s != 0 ? v / s : v; };
        _transform.SetLocalScale(
            {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)});
    }
    // Runs last, so hooks triggered by the move see the new parent and pose. An active object
    // moved under an inactive parent gets OnDisable here.
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

int GameObject::SiblingIndex() const {
    if (_parent) {
        auto& s = _parent->_children;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i].get() == this) return static_cast<int>(i);
    } else if (_scene) {
        auto& s = _scene->Roots();
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list =
        _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!list) return;
    int from = SiblingIndex();
    // The index is the final position, counted after removal: moving A to 2 in A B C D leaves B C
    // D, then gives B C A D. Too large an index means last.
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    auto moved = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + index, std::move(moved));
    if (_scene) _scene->Reshaped();
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // The first child with a matching name wins and there is no backtracking: with two
        // children named Body, "Body/Hand" searches only the first. An empty path gives null.
        for (auto& c : cur->_children)
            if (c->_name == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = _parent; p; p = p->_parent)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::Destroy(float delay) {
    // Without an engine there is nothing to schedule on, and the call has no effect.
    if (Engine* e = engine()) e->ScheduleDestroy(*this, delay);
}

}  // namespace eng
