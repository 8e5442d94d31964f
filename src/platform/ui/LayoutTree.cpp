#include "LayoutTree.h"

#include "Canvas.h"
#include "RectTransform.h"
#include "platform/core/GameObject.h"

namespace eng {

LayoutTree::LayoutTree(std::size_t rects) {
    _nodes.reserve(rects);
    _path.reserve(16);
}

void LayoutTree::Clear() {
    _nodes.clear();
    _between.clear();
    _rootObject = nullptr;
    _rootRect = nullptr;
    _built = false;
}

void LayoutTree::Build() {
    Clear();
    _built = true;
    _fragile = false;
    if (!canvas) return;
    _rootObject = &canvas->gameObject();
    _rootRect = _rootObject->GetComponent<RectTransform>();
    _path.clear();
    for (int i = 0; i < _rootObject->ChildCount(); ++i)
        if (GameObject* child = _rootObject->Child(i); child->ActiveInHierarchy()) Record(*child, -1, 0);
}

void LayoutTree::Record(GameObject& object, std::int32_t parentNode, std::uint32_t betweenFrom) {
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) {
        // Objects without a rect lay their children out in the frame they were given.
        _path.push_back(&object);
        for (int i = 0; i < object.ChildCount(); ++i)
            if (GameObject* child = object.Child(i); child->ActiveInHierarchy())
                Record(*child, parentNode, betweenFrom);
        _path.pop_back();
        return;
    }
    // A switched-off rect reports nothing when its object is shown or hidden again: such a tree is made anew
    // every frame.
    if (!rt->Enabled()) _fragile = true;
    const auto index = static_cast<std::int32_t>(_nodes.size());
    Node node;
    node.rect = rt;
    node.parentObject = object.Parent();
    node.parentNode = parentNode;
    node.firstBetween = static_cast<std::uint32_t>(_between.size());
    for (std::size_t k = _path.size(); k > betweenFrom; --k) _between.push_back(_path[k - 1]);
    node.betweenCount = static_cast<std::uint32_t>(_between.size()) - node.firstBetween;
    _nodes.push_back(node);
    const auto below = static_cast<std::uint32_t>(_path.size());
    for (int i = 0; i < object.ChildCount(); ++i)
        if (GameObject* child = object.Child(i); child->ActiveInHierarchy()) Record(*child, index, below);
    _nodes[static_cast<std::size_t>(index)].end = static_cast<std::uint32_t>(_nodes.size());
}

bool LayoutTree::SameParents(const Node& node) const {
    // Only live objects are read: the walk goes up from the rect, comparing with what was recorded.
    const GameObject* o = node.rect->gameObject().Parent();
    if (o != node.parentObject) return false;
    if (node.betweenCount == 0) return true;
    for (std::uint32_t k = 0; k < node.betweenCount; ++k) {
        if (!o || o != _between[node.firstBetween + k]) return false;
        o = o->Parent();
    }
    const GameObject* above = node.parentNode >= 0
                                  ? &_nodes[static_cast<std::size_t>(node.parentNode)].rect->gameObject()
                                  : _rootObject;
    return o == above;
}

bool LayoutTree::Place(Vec2 screen, LayoutStats& stats) {
    if (!canvas || _rootObject != &canvas->gameObject()) return false;
    // The canvas root's frame: the canvas's size, and for world canvases its rect's size and pivot.
    UiFrame root;
    if (canvas->IsScreenSpace()) {
        root.size = canvas->SizeFor(screen);
    } else if (_rootRect) {
        root.size = _rootRect->sizeDelta;
        root.pivot = _rootRect->pivot;
    }
    std::size_t i = 0;
    while (i < _nodes.size()) {
        Node& node = _nodes[i];
        RectTransform& rt = *node.rect;
        if (!rt.gameObject().ActiveInHierarchy()) {
            i = node.end;
            continue;
        }
        if (!SameParents(node)) return false;
        const UiFrame& parent =
            node.parentNode >= 0 ? _nodes[static_cast<std::size_t>(node.parentNode)].frame : root;
        if (rt.SyncUnderRoot(parent.size, parent.pivot)) ++stats.placements;
        node.frame = {rt.SizeFor(parent.size), rt.pivot};
        ++i;
    }
    return true;
}

void LayoutTree::Layout(Vec2 screen, std::uint64_t changes, LayoutStats& stats) {
    ++stats.passes;
    if (!_built || _fragile || changes != _builtAt) {
        Build();
        _builtAt = changes;
        ++stats.rebuilds;
    }
    if (Place(screen, stats)) return;
    // Rects placed before the difference was found are in step already: placing them again changes nothing.
    Build();
    _builtAt = changes;
    ++stats.rebuilds;
    Place(screen, stats);
}

}  // namespace eng
