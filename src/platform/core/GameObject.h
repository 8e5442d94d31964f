#pragma once
// A scene object: name, transform, ordered children, active flags, physics layer and components.
// An object owns its children and its components.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Component.h"
#include "Transform.h"

namespace eng {

class Scene;

namespace detail {
// What a cast to T gives for each kind of component met in one walk: whether it is a T and where its T part
// lies. A walk over thousands of copies of a few kinds then casts each kind once; the answer depends only on
// the kind, so it is exact.
template <class T>
class CastMemo {
  public:
    T* Cast(Component* c) {
        const std::type_info* kind = &typeid(*c);
        Slot& s = _slots[(reinterpret_cast<std::uintptr_t>(kind) >> 4) % kSlots];
        if (s.kind == kind)
            return s.isT ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset) : nullptr;
        T* t = dynamic_cast<T*>(c);
        s.kind = kind;
        s.isT = t != nullptr;
        s.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
        return t;
    }

  private:
    static constexpr std::size_t kSlots = 32;
    struct Slot {
        const std::type_info* kind = nullptr;
        bool isT = false;
        std::ptrdiff_t offset = 0;
    };
    Slot _slots[kSlots];
};
}  // namespace detail

class GameObject {
  public:
    GameObject(std::string name, Scene* scene);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The content id written by the designer ("" when none); unique within a scene.
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    // Names from the scene root down to this object, joined by '/'.
    std::string Path() const;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* GetScene() const { return _scene; }
    // The engine running this object's scene; null while none does.
    Engine* engine() const;

    // Hierarchy.
    GameObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject* Child(int i) const { return _children[static_cast<size_t>(i)].get(); }
    // Room for `count` children, so objects parented here later (a place that holds an item) cost nothing.
    void ReserveChildren(int count) { _children.reserve(static_cast<size_t>(count)); }
    // Re-parents under `parent` (nullptr: a root of this object's scene), last among its new siblings.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Finds a descendant by a relative path of names ("Body/Hand").
    GameObject* Find(std::string_view path) const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    // Activation.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c), TicksOf<T>());
        return raw;
    }
    // Attaches an already built component; `ticks` says which ticks it overrides (see TicksOf).
    Component* Attach(std::unique_ptr<Component> component, std::uint8_t ticks);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // T or any subclass of T.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Exactly the kind T, not a subclass.
    template <class T>
    T* GetComponentExact() const {
        for (auto& c : _components)
            if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
        return nullptr;
    }
    // Depth first, this object first, a parent before its children, siblings in order.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        detail::CastMemo<T> memo;
        CollectInChildren(out, includeInactive, memo);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    void GetComponentsInChildrenExact(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (typeid(*c) == typeid(T)) out.push_back(static_cast<T*>(c.get()));
        for (auto& child : _children) child->GetComponentsInChildrenExact(out, includeInactive);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Destroys the object (and its subtree) at the end of the frame, or after `delay` seconds of scaled time.
    void Destroy(float delay = 0);
    bool IsDestroyPending() const { return _destroyPending; }

    // Stays alive while the object does; holders of a weak copy can tell when it is gone.
    std::weak_ptr<const void> LifeToken() const { return _life; }

  private:
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, detail::CastMemo<T>& memo) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (T* t = memo.Cast(c.get())) out.push_back(t);
        for (auto& child : _children) child->CollectInChildren(out, includeInactive, memo);
    }

    friend class Scene;
    friend class Component;
    friend class Engine;
    friend class RoutineScheduler;
    void UpdateActiveInHierarchy(bool parentActive);
    void DetachFromParent(std::unique_ptr<GameObject>& holder);

    std::string _name;
    std::string _id;
    Scene* _scene;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform{*this};
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    int _layer = 0;
    // Routines it owns that have not ended: most objects own none, and their deactivation then looks at no
    // routine.
    mutable std::uint32_t _routineCount = 0;
    std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};

}  // namespace eng
