#pragma once
// content/project.json: the scene list by build index, the physics layers and which layers touch.
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct Project {
    std::vector<std::string> scenes;  // relative paths, index = build index
    float fixedTimestep = 0.02f;
    std::vector<std::pair<std::string, int>> layers;
    // Pairs of layers that never touch; every other pair does.
    std::vector<std::pair<int, int>> ignoredPairs;
    bool LayersCollide(int a, int b) const;
    int LayerByName(const std::string& name) const;  // -1 when unknown
};

}  // namespace eng
