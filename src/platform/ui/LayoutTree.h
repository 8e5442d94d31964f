#pragma once
// The rects under one root canvas, as the layout walk found them, kept between frames so the layout does not
// walk every object and search its components again each frame.
//
// What changes the set of rects tells the interface: a rect reports being enabled, disabled or destroyed
// (UiChanges), and the canvas list keeps its own count. The rest is checked each frame against the scene
// before it is used: a rect still sits under the object it sat under (so re-parenting is seen), and a rect
// hidden without its own report (a disabled rect on an object that went inactive) is skipped. A rect is
// placed again only when its parent's frame, its anchors or its transform changed since the last placement;
// an unchanged tree places nothing.
#include <cstdint>
#include <vector>

#include "UiLayout.h"

namespace eng {

class Canvas;
class GameObject;
class RectTransform;

// Counts the changes to the set of rects of an engine (an engine service): the layout trees are made again
// from the scene when it moved.
struct UiChanges {
    std::uint64_t count = 0;
};

// What the layout did, counted for tests and benchmarks.
struct LayoutStats {
    long passes = 0;      // trees laid out
    long rebuilds = 0;    // trees made again from the scene
    long placements = 0;  // rects whose transform or anchored position changed
};

class LayoutTree {
  public:
    Canvas* canvas = nullptr;

    // Room for `rects` rects made at once, so the trees of canvases shown later cost nothing to make.
    explicit LayoutTree(std::size_t rects = 0);

    // Lays the canvas's descendants out for a screen of `screen` pixels. The tree is made again from the
    // scene first when `changes` differs from the count it was made at or the scene no longer matches it.
    void Layout(Vec2 screen, std::uint64_t changes, LayoutStats& stats);
    // Forgets the recorded rects: the next layout makes the tree from the scene.
    void Clear();

  private:
    struct Node {
        RectTransform* rect = nullptr;
        const GameObject* parentObject = nullptr;  // the object the rect's object sat under
        std::int32_t parentNode = -1;  // the nearest rect above within the tree; -1: the canvas root's frame
        std::uint32_t end = 0;         // one past the last node below this one (nodes are in walk order)
        // The objects between this one and the nearest rect above (or the canvas root), when there are any:
        // [firstBetween, firstBetween + betweenCount) in _between.
        std::uint32_t firstBetween = 0, betweenCount = 0;
        UiFrame frame;  // this frame's layout frame
    };

    void Build();
    void Record(GameObject& object, std::int32_t parentNode, std::uint32_t betweenFrom);
    bool Place(Vec2 screen, LayoutStats& stats);
    bool SameParents(const Node& node) const;

    std::vector<Node> _nodes;
    std::vector<const GameObject*> _between;
    std::vector<const GameObject*> _path;  // scratch of Build: the objects without a rect on the way down
    GameObject* _rootObject = nullptr;
    RectTransform* _rootRect = nullptr;
    bool _built = false;
    bool _fragile = false;  // holds a switched-off rect
    std::uint64_t _builtAt = 0;
};

}  // namespace eng
