#pragma once
// A loaded scene: its root objects and lookups over them. Loading one replaces the active scene.
//
// A scene belongs to the engine that takes it (as its active or its persistent scene). Until then it holds
// its objects' hooks back, as while it is being built: the engine that takes it delivers them, and its
// components join that engine's tick lists in the order they were added.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameObject.h"

namespace eng {

class Component;
class Engine;

class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // The engine running this scene; null until one takes it.
    Engine* engine() const { return _engine; }
    int BuildIndex() const { return _buildIndex; }

    // New empty object under `parent` (a root of this scene when null). Its hooks run at once unless the
    // scene is still being built.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Copies `source` with its subtree and components under `parent` (a root when null). References that
    // point inside the copied tree are remapped to the copy; others are kept.
    GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr);

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    GameObject* FindById(std::string_view id) const;
    // "Root/Child/Grandchild" by names from a root.
    GameObject* FindByPath(std::string_view path) const;

    template <class T>
    std::vector<T*> FindAll(bool includeInactive = true) const {
        std::vector<T*> out;
        detail::CastMemo<T> memo;
        for (auto& r : _roots) r->CollectInChildren(out, includeInactive, memo);
        return out;
    }

    // Counts changes to the scene's shape: objects made, moved, reordered or removed and components added or
    // removed. A caller that gathered components can tell from it whether a new walk would find others.
    std::uint64_t Revision() const { return _revision; }

    // While building, hooks are held back; FinishBuilding runs Awake and OnEnable over the whole scene in
    // hierarchy order.
    bool IsBuilding() const { return _building; }
    void BeginBuilding() { _building = true; }
    void FinishBuilding();
    // Hooks wait while the scene is built or no engine runs it.
    bool HoldsHooks() const { return _building || !_engine; }

  private:
    friend class GameObject;
    friend class Engine;
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    void AddRoot(std::unique_ptr<GameObject> object);
    // `engine` runs the scene from now on: the waiting components join its tick lists and, unless the scene
    // is still being built, the held hooks are delivered.
    void Adopt(Engine& engine);
    // Components added while no engine runs the scene, in the order they were added.
    void AwaitEngine(Component& c) { _awaitingEngine.push_back(&c); }
    void StopAwaiting(const Component& c);
    // `object` (not its subtree) moves to `to`: what waits here for an engine waits there.
    void HandOver(GameObject& object, Scene& to);
    void DeliverHooks();
    void Reshaped() { ++_revision; }

    std::string _name;
    int _buildIndex;
    bool _building = false;
    bool _tearingDown = false;
    Engine* _engine = nullptr;
    std::uint64_t _revision = 0;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _awaitingEngine;
};

}  // namespace eng
