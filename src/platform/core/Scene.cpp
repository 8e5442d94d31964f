/*
 * Owns a tree of objects through its root list and handles how they enter it: made empty, copied
 * with their subtree, or added as roots. Components that wait for an engine sit in a list until
 * Adopt registers them, and held hooks go out once the scene has an engine and building is over,
 * whichever comes last. The copy, the id lookup and the hook delivery walk the tree with an
 * explicit stack filled in reverse, so parents come before children and siblings keep their order.
 */
#include "Scene.h"

#include <algorithm>
#include <array>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "Engine.h"
#include "Log.h"
#include "TypeRegistry.h"

namespace eng {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    // Set before the roots go: StopAwaiting then returns at once for each dying component instead
    // of searching the list.
    _tearingDown = true;
    _awaitingEngine.clear();
    _roots.clear();
}

void Scene::Adopt(Engine& engine) {
    // The first engine keeps the scene; a later call changes nothing, even with another engine.
    if (_engine) return;
    _engine = &engine;
    // The list is moved out first, so the loop does not depend on a member that registration could
    // change.
    std::vector<Component*> waiting = std::move(_awaitingEngine);
    _awaitingEngine.clear();
    for (Component* c : waiting) engine.RegisterTicks(*c);
    // While building, FinishBuilding delivers the hooks instead, as it finds the engine set by
    // then.
    if (!_building) DeliverHooks();
}

void Scene::StopAwaiting(const Component& c) {
    if (_tearingDown) return;
    std::erase(_awaitingEngine, &c);
}

void Scene::HandOver(GameObject& object, Scene& to) {
    for (auto& c : object.Components()) {
        auto it = std::find(_awaitingEngine.begin(), _awaitingEngine.end(), c.get());
        // A component that is not waiting here is left alone. The others join the back of the
        // target's list, or its engine, in their order on the object.
        if (it == _awaitingEngine.end()) continue;
        _awaitingEngine.erase(it);
        if (to._engine)
            to._engine->RegisterTicks(*c);
        else
            to._awaitingEngine.push_back(c.get());
    }
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    Reshaped();
    auto object = std::make_unique<GameObject>(std::move(name), this);
    GameObject* raw = object.get();
    if (parent) {
        // The parent's scene counts, not the one this was called on. Parent and active state are
        // set directly, so no activation step runs here.
        raw->_scene = parent->_scene;
        raw->_parent = parent;
        raw->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(object));
    } else {
        _roots.push_back(std::move(object));
    }
    return raw;
}

namespace {
// Builds the copy detached and inactive, so that no hook runs before the whole tree and its references are
// in place.
std::unique_ptr<GameObject> CloneObject(const GameObject& src, Scene* scene, RefRemap& remap) {
    auto copy = std::make_unique<GameObject>(src.Name(), scene);
    GameObject& c = *copy;
    remap.objects[&src] = &c;
    c.transform().SetLocalPosition(src.transform().LocalPosition());
    c.transform().SetLocalRotation(src.transform().LocalRotation());
    c.transform().SetLocalScale(src.transform().LocalScale());
    c.SetLayer(src.Layer());
    c.SetActive(src.ActiveSelf());
    return copy;
}
}  // namespace

namespace {
// Sizes the remap before the copy, so copying a tree of a few dozen objects does not rehash as it goes.
void CountTree(const GameObject& source, std::size_t& objects, std::size_t& components) {
    ++objects;
    components += source.Components().size();
    for (auto& child : source.Children()) CountTree(*child, objects, components);
}

// The registry's record of each kind met in one copy; a copied tree holds few kinds many times.
class KindLookup {
  public:
    // Looks through the last eight kinds before asking the registry. Results are stored
    // round-robin: after slot 7, (7 + 1) % 8 gives 0, so a ninth kind replaces the oldest. A null
    // result is remembered too.
    const TypeInfo* Find(const Component& c) {
        const std::type_info* kind = &typeid(c);
        for (auto& [k, info] : _recent)
            if (k == kind) return info;
        const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(*kind));
        _recent[_next] = {kind, info};
        _next = (_next + 1) % _recent.size();
        return info;
    }

  private:
    std::array<std::pair<const std::type_info*, const TypeInfo*>, 8> _recent{};
    std::size_t _next = 0;
};
}  // namespace

GameObject* Scene::Instantiate(const GameObject& source, GameObject* parent) {
    std::size_t objectCount = 0;
    std::size_t componentCount = 0;
    CountTree(source, objectCount, componentCount);
    RefRemap remap;
    remap.objects.reserve(objectCount);
    remap.components.reserve(componentCount);
    std::vector<Component*> copies;
    copies.reserve(componentCount);
    KindLookup kinds;
    // Depth-first copy keeping the child order.
    struct Item {
        const GameObject* src;
        GameObject* dstParent;
    };
    std::unique_ptr<GameObject> root;
    // A null destination parent marks the top of the copy, which stays in `root` until the tree is
    // complete.
    std::vector<Item> stack{{&source, nullptr}};
    // The copy is made in the scene it will live in, so its components wait for that scene's engine.
    Scene* home = parent ? parent->_scene : this;
    while (!stack.empty()) {
        Item it = stack.back();
        stack.pop_back();
        auto copy = CloneObject(*it.src, home, remap);
        GameObject* raw = copy.get();
        raw->_activeInHierarchy = false;
        for (auto& comp : it.src->Components()) {
            const TypeInfo* info = kinds.Find(*comp);
            if (!info || !info->clone) {
                Log::Error("cannot copy component of unregistered type " + std::string(typeid(*comp).name()) +
                           " on '" + it.src->Name() + "'");
                // The rest of the object is still copied. The skipped component gets no remap
                // entry, so references to it have no copy to go to.
                continue;
            }
            auto dup = info->clone(*comp);
            Component* d = raw->Attach(std::move(dup), info->ticks);
            remap.components[comp.get()] = d;
            copies.push_back(d);
        }
        if (it.dstParent) {
            raw->_parent = it.dstParent;
            // Moving the pointer hands over ownership only; `raw` stays valid for the children
            // pushed below.
            it.dstParent->_children.push_back(std::move(copy));
        } else {
            root = std::move(copy);
        }
        // With children A and B, B is pushed first, so A is popped and attached before B.
        for (auto c = it.src->Children().rbegin(); c != it.src->Children().rend(); ++c)
            stack.push_back({c->get(), raw});
    }
    // Waits until every copy exists, as a reference may point to an object copied later.
    for (Component* c : copies) RemapReferences(*c, remap);
    GameObject* raw = root.get();
    if (Scene* target = parent ? parent->_scene : this) target->Reshaped();
    if (parent) {
        raw->_parent = parent;
        raw->_transform.Changed();
        parent->_children.push_back(std::move(root));
    } else {
        _roots.push_back(std::move(root));
    }
    // Comes last, so activation meets a tree that is attached and has its references remapped. A
    // root counts as having an active parent.
    raw->UpdateActiveInHierarchy(parent ? parent->ActiveInHierarchy() : true);
    return raw;
}

GameObject* Scene::FindById(std::string_view id) const {
    // Without this, an empty id would match the first object that has none set.
    if (id.empty()) return nullptr;
    std::vector<GameObject*> stack;
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->Id() == id) return o;
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

// For "A/B/C" each root named "A" is asked for "B/C". Roots may share a name, so a failed search
// goes on to the next one.
GameObject* Scene::FindByPath(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : _roots) {
        if (r->Name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::FinishBuilding() {
    // Cleared before delivery, so HoldsHooks no longer reports true because of building while the
    // hooks run.
    _building = false;
    if (_engine) DeliverHooks();
}

void Scene::DeliverHooks() {
    // Objects were created with hooks held: deliver Awake and OnEnable in hierarchy order now.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack;
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(it->get());
    }
    // The order was gathered beforehand, so objects that a hook creates are not visited here.
    for (GameObject* o : order) {
        if (!o->ActiveInHierarchy()) continue;
        // Index, size and active state are read anew each round, as a hook may add components or
        // switch the object off.
        for (std::size_t i = 0; i < o->Components().size() && o->ActiveInHierarchy(); ++i) {
            Component& c = *o->Components()[i];
            if (!c._awoken) {
                // Marked before the call, so code reached from Awake sees it as already delivered.
                c._awoken = true;
                c.Awake();
            }
            // Asked after Awake, which may have disabled the component or its object.
            if (c.Enabled() && !c._enabledCalled && o->ActiveInHierarchy()) {
                c._enabledCalled = true;
                c.OnEnable();
            }
            if (!c._started) _engine->QueueStart(c);
        }
    }
}

// Ownership passes to the caller, so dropping the result destroys the object. Null means it is not
// a root here, and nothing changes.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [object](auto& p) { return p.get() == object; });
    if (it == _roots.end()) return nullptr;
    auto held = std::move(*it);
    _roots.erase(it);
    Reshaped();
    return held;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    object->_parent = nullptr;
    object->_transform.Changed();
    _roots.push_back(std::move(object));
    Reshaped();
}

}  // namespace eng
