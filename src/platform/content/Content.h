#pragma once
// Loads everything under content/: the project, scenes by build index, prefabs and data assets. Designer
// fields are read through the TypeRegistry; any malformed file stops loading with one ContentError message.
//
// Scene file:  {"name": "Map0", "objects": [OBJECT, ...]}
// OBJECT:      {"name": "Saw", "id": "saw", "active": true, "layer": "Player" | 10,
//               "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] | s,
//               "prefab": "prefabs/Saw.json", "overrides": {"Type": {...}, "Child/Path:Type": {...}},
//               "ids": {"Child/Path": "scene_id"} (ids for objects inside the prefab instance),
//               "components": [{"type": "PointView", "<field>": value, ...}], "children": [OBJECT, ...]}
// References:  objects and components by id ("saw"), by path ("Root/Saw/Out") or below an id ("saw/Out"),
//              the field's type picking the component; prefabs by file ("prefabs/Log.json"); assets by file
//              ("assets/x.json").
// Asset file:  {"type": "Upgradable", "<field>": value, ...}
#include <memory>
#include <string>
#include <vector>

#include "Project.h"
#include "platform/core/Asset.h"
#include "platform/core/Scene.h"

namespace eng {

class Content {
  public:
    Content();
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    // Reads project.json under `root`. Throws ContentError.
    void Open(const std::string& root);
    const std::string& Root() const { return _root; }
    const Project& project() const { return _project; }

    // Builds the scene of a build index, hooks held until the engine activates it. Throws ContentError.
    std::unique_ptr<Scene> BuildScene(int buildIndex);
    std::unique_ptr<Scene> BuildSceneFile(const std::string& relativePath, int buildIndex);
    // Builds a scene from JSON text (tests).
    std::unique_ptr<Scene> BuildSceneText(const std::string& jsonText, const std::string& label,
                                          int buildIndex);

    // A prefab's template object: never active in play, copied with Scene::Instantiate. Throws ContentError.
    GameObject* Prefab(const std::string& relativePath);
    // A shared data asset, loaded once and kept for the process. Throws ContentError.
    Asset* LoadAsset(const std::string& relativePath);
    template <class T>
    T* Load(const std::string& relativePath) {
        return dynamic_cast<T*>(LoadAsset(relativePath));
    }

    // Loads every scene, prefab and asset; returns the messages of everything that failed.
    std::vector<std::string> ValidateAll();

  public:
    struct Impl;  // internal; public so the builder in the .cpp can reach it

  private:
    friend struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _root;
    Project _project;
};

}  // namespace eng
