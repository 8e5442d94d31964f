/*
 * Turns JSON files into scenes, prefab templates and assets, and reports faults with the file,
 * object path and field they belong to. A Builder creates the objects, fills component fields
 * through the type registry and queues references to objects and components; these are resolved
 * once the whole file is built, so a reference may point forward. Impl holds what outlives one
 * build: the caches, the scene that keeps the templates and the stack of files being loaded. Open
 * comes first, since it sets the root folder and the layer table that builds use.
 */
#include "Content.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "ContentError.h"
#include "ContentLimits.h"
#include "JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {
// rfind from position 0 can match only at the start, so "// speed" is a note while "speed // old"
// is an ordinary key.
bool IsNote(const std::string& key) {
    return key.rfind("//", 0) == 0 || key == "comment" || key == "_comment";
}
// The size test keeps the subtraction from wrapping and leaves a bare ".json" out. Text with this
// ending is taken as a file, so it cannot serve as an id in a reference.
bool IsFileRef(const std::string& s) {
    return s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0;
}

// The ids of one file as placed once, linked to the scope of the file that placed it. Each prefab
// instance gets its own, so two copies may both hold the id "door" without a clash.
struct Scope {
    Scope* parent = nullptr;
    // The object that slash paths are tried against. It stays null for a scene's own scope, whose
    // top objects have no common parent.
    GameObject* root = nullptr;
    std::unordered_map<std::string, GameObject*> ids;
};

// The file, object and field that name another file, so a file that cannot be had is reported where the
// designer wrote its name.
struct Referrer {
    std::string file, object, field;
};

namespace limits = content_limits;

// A file name content may use: relative to the content folder and staying inside it.
std::string ReferenceFault(const std::string& rel) {
    // An empty result means no fault was found; other text is the message to show.
    if (rel.empty()) return "expected a file name, got \"\"";
    if (rel.find('\\') != std::string::npos) return "file names use '/', not '\\'";
    if (rel.find('\0') != std::string::npos) return "a file name cannot hold a NUL character";
    fs::path p(rel);
    // The leading '/' is tested apart because on Windows a path such as "/x" has no drive and so
    // does not count as absolute.
    if (p.is_absolute() || rel[0] == '/')
        return "'" + rel + "' is outside the content folder (use a path relative to it)";
    // Compares whole path parts, so "a/../b.json" is refused while "a..b.json" passes.
    for (const auto& part : p)
        if (part == "..") return "'" + rel + "' leaves the content folder ('..' is not allowed)";
    return "";
}

// Infinity equals its own floor, so the finite test is what keeps it from passing as whole.
bool IsWhole(double v) {
    return std::isfinite(v) && std::floor(v) == v;
}

// Formats a number for messages without needless zeros: 10.0 gives "10", and 0.02 becomes
// "0.020000" and is then cut to "0.02".
std::string Number(double v) {
    // The bound keeps the cast well inside the range of long long, where a larger double would
    // overflow it.
    if (IsWhole(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// "from 0 to 10", "0 or more", "at most 5"; "" when the range is the whole line.
std::string RangeText(double lo, double hi) {
    // An infinite bound means no limit on that side.
    bool hasLo = std::isfinite(lo), hasHi = std::isfinite(hi);
    if (hasLo && hasHi) return "from " + Number(lo) + " to " + Number(hi);
    if (hasLo) return Number(lo) + " or more";
    if (hasHi) return "at most " + Number(hi);
    return "";
}
}  // namespace

// Pairs have no direction: a stored {2, 5} answers for (5, 2) as well, and {3, 3} keeps a layer
// from colliding with itself.
bool Project::LayersCollide(int a, int b) const {
    for (auto& [x, y] : ignoredPairs)
        if ((x == a && y == b) || (x == b && y == a)) return false;
    return true;
}

// Returns -1 for an unknown name, which cannot be mistaken for a layer because Open accepts only 0
// to 31.
int Project::LayerByName(const std::string& name) const {
    for (auto& [n, v] : layers)
        if (n == name) return v;
    return -1;
}

// Cache entries are never removed, so the raw pointers handed out stay good for as long as the
// Content lives. The keys are the file names exactly as passed in.
struct Content::Impl {
    Content& owner;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets;
    // Owns the template objects, apart from any scene that is played or built. Its index -1 lies
    // outside the project's scene list.
    std::unique_ptr<Scene> prefabScene = std::make_unique<Scene>("prefabs", -1);
    // Borrowed pointers to template roots; prefabScene owns the objects.
    std::unordered_map<std::string, GameObject*> prefabs;
    // Used as a stack: Enter pushes and Visit pops, so its size is the current nesting depth.
    std::vector<std::string> loading;  // files being loaded, to catch cycles

    // Templates are added one by one over the Content's life, so their scene is put into the
    // building state once, before the first of them.
    explicit Impl(Content& o) : owner(o) { prefabScene->BeginBuilding(); }

    // Reads a file of the content folder. A name that leaves the folder, or a file that cannot be read, is
    // reported at the place that names it when there is one.
    json ReadJson(const std::string& rel, const Referrer* by = nullptr) {
        auto fail = [&](const std::string& what) -> ContentError {
            if (by) return ContentError(by->file, by->object, by->field, what);
            return ContentError(rel, "", "", what);
        };
        // Names written in content stay inside the folder; code that loads a file by its own path is trusted.
        if (std::string fault = by ? ReferenceFault(rel) : ""; !fault.empty()) throw fail(fault);
        std::string text, error;
        // When content names the file, the error is placed at the referrer, so the message itself
        // has to carry the missing file's name.
        if (!ReadTextFile((fs::path(owner._root) / rel).string(), limits::kMaxFileBytes, text, error))
            throw fail(by ? "'" + rel + "' " + error : error);
        return ParseJson(text, rel);
    }
    // Needs no Impl, so text without a file behind it takes the same way; `label` then stands
    // where the file name would in the error.
    static json ParseJson(const std::string& text, const std::string& label) {
        json j;
        JsonFault fault;
        // The eng:: prefix is needed: inside this struct the plain name finds this member and
        // hides the free function.
        if (!eng::ParseJson(text, j, fault, limits::kMaxJsonNesting))
            throw ContentError(label, "", "", "invalid JSON at " + fault.Describe());
        return j;
    }
    // Marks a file as being loaded for as long as the returned guard lives.
    struct Visit {
        // The destructor pops the last entry. That is the guard's own, because nested guards die
        // in reverse order, also when an exception unwinds the stack.
        Impl& impl;
        ~Visit() { impl.loading.pop_back(); }
    };
    // Throws on a cycle: if a.json places b.json and that places a.json, `loading` holds both
    // names when a.json is entered again. Both checks come before the push, so a throw leaves the
    // stack as it was. A result that is dropped would pop at once, hence nodiscard.
    [[nodiscard]] Visit Enter(const std::string& rel) {
        for (auto& f : loading)
            if (f == rel) throw ContentError(rel, "", "", "refers to itself through prefabs or assets");
        if (loading.size() >= static_cast<std::size_t>(limits::kMaxPrefabNesting))
            throw ContentError(rel, "", "",
                               "prefabs and assets nest more than " +
                                   std::to_string(limits::kMaxPrefabNesting) + " files deep");
        loading.push_back(rel);
        // Built in the return itself, so only one guard ever exists; a second one would pop
        // `loading` twice.
        return Visit{*this};
    }

    GameObject* Prefab(const std::string& rel, const Referrer* by = nullptr);
    std::unique_ptr<Scene> BuildScene(const json& j, const std::string& label, int buildIndex);
    Asset* LoadAsset(const std::string& rel, const Referrer* by = nullptr);
};

// Builds the objects of one file (scene, or prefab template) and resolves their references at the end.
class Builder {
  public:
    // One Builder serves one scene, template or asset, including the prefabs placed inside it, so
    // its object count and its queue span the whole tree.
    Builder(Content::Impl& impl, Scene& scene, const Project& project)
        : _impl(impl), _scene(scene), _project(project) {}

    // Creates one object and its subtree. With "prefab", the prefab's file is built in place by
    // recursion and its root becomes this object; the node's own keys are then applied on top. The
    // order matters: additions, overrides and ids come last because they look up children, which
    // must exist by then.
    GameObject* BuildObject(const json& j, GameObject* parent, Scope& scope, const std::string& file,
                            const std::string& parentPath) {
        if (!j.is_object()) throw ContentError(file, parentPath, "", "an object must be a JSON object");
        if (j.contains("name") && !j["name"].is_string())
            throw ContentError(file, parentPath, "name", "expected text");
        // Only a provisional name when the node places a prefab: the prefab's root may bring its
        // own.
        std::string name = j.contains("name") ? j["name"].get<std::string>() : std::string("Object");
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // Counts JSON nodes before anything is created for them. A node that places a prefab and
        // the root node inside that prefab's file count as two.
        if (++_objectCount > limits::kMaxObjects)
            throw ContentError(
                file, path, "",
                "more than " + std::to_string(limits::kMaxObjects) + " objects in one scene or prefab");

        GameObject* obj = nullptr;
        // Parts written in this node belong to the file that holds it, so even on a prefab
        // instance they use that file's scope and not the prefab's.
        Scope* inner = &scope;
        std::unique_ptr<Scope> ownedScope;
        if (j.contains("prefab")) {
            if (!j["prefab"].is_string()) throw ContentError(file, path, "prefab", "expected a prefab file");
            std::string prefabFile = j["prefab"];
            Referrer by{file, path, "prefab"};
            // Checked before Enter, so a bad name is reported at this object's field and never
            // gets onto the stack.
            if (std::string fault = ReferenceFault(prefabFile); !fault.empty())
                throw ContentError(file, path, "prefab", fault);
            // Lives to the end of this branch. Nested builds therefore see the file as being
            // loaded, while this node's own children, built further down, may place the same
            // prefab again.
            auto visit = _impl.Enter(prefabFile);
            // An instance is built from the file each time and is not copied from the template
            // that Impl::Prefab caches.
            json pj = _impl.ReadJson(prefabFile, &by);
            ownedScope = std::make_unique<Scope>();
            ownedScope->parent = &scope;
            // The prefab's root hangs directly under `parent`, and error paths continue from the
            // placing file's path while naming the prefab's file.
            obj = BuildObject(pj, parent, *ownedScope, prefabFile, parentPath);
            // Can be set this late because scopes are searched only in ResolveAll.
            ownedScope->root = obj;
            // Without a name in the node, the prefab root keeps the one from its own file.
            if (j.contains("name")) obj->SetName(name);
            // Queued references hold a raw pointer to this scope, so it has to outlive this call.
            _scopes.push_back(std::move(ownedScope));
        } else {
            obj = _scene.CreateObject(name, parent);
        }
        // Worked out again because the prefab may have supplied the name: a nameless node under
        // "Yard" that places a "Tree" goes from "Yard/Object" to "Yard/Tree".
        path = parentPath.empty() ? obj->Name() : parentPath + "/" + obj->Name();

        // Handles the simple keys and passes over those dealt with elsewhere in this method.
        // Anything else is an error, so a misspelt "postion" stops the load instead of being
        // ignored.
        for (auto& [key, value] : j.items()) {
            if (IsNote(key)) continue;
            if (key == "name" || key == "prefab" || key == "components" || key == "children" ||
                key == "overrides" || key == "ids" || key == "addComponents")
                continue;
            if (key == "id") {
                if (!value.is_string() || value.get<std::string>().empty())
                    throw ContentError(file, path, "id", "expected a non-empty text");
                std::string id = value;
                // Ids need to be unique within one scope only; the same id inside a placed prefab
                // sits in another scope.
                if (scope.ids.count(id))
                    throw ContentError(file, path, "id", "id '" + id + "' is used twice");
                // On a prefab instance the root may already have an id from its own file. That one
                // stays in the prefab's scope for references made there, while this one serves the
                // placing file.
                scope.ids[id] = obj;
                obj->SetId(id);
            } else if (key == "active") {
                if (!value.is_boolean()) throw ContentError(file, path, "active", "expected true or false");
                obj->SetActive(value.get<bool>());
            } else if (key == "layer") {
                obj->SetLayer(ReadLayer(value, file, path));
            } else if (key == "position") {
                // On a prefab instance this replaces the position set in the prefab file; the two
                // are not added together.
                obj->transform().SetLocalPosition(ReadVec3(value, file, path, "position"));
            } else if (key == "rotation") {
                // Three Euler angles in degrees, turned into the quaternion the transform keeps.
                obj->transform().SetLocalRotation(Quat::Euler(ReadVec3(value, file, path, "rotation")));
            } else if (key == "scale") {
                // A single number scales all axes alike: 2 means [2, 2, 2].
                if (value.is_number()) {
                    float s = ReadFloat(value, file, path, "scale");
                    obj->transform().SetLocalScale({s, s, s});
                } else {
                    obj->transform().SetLocalScale(ReadVec3(value, file, path, "scale"));
                }
            } else {
                throw ContentError(file, path, key, "unknown object key");
            }
        }

        if (j.contains("components")) {
            const json& comps = j["components"];
            if (!comps.is_array()) throw ContentError(file, path, "components", "expected a list");
            // On a prefab instance these come on top of the components the prefab gave its root;
            // fields of those are changed through "overrides".
            for (const json& cj : comps) AddComponentFromJson(*obj, cj, *inner, file, path);
        }
        if (j.contains("children")) {
            const json& kids = j["children"];
            if (!kids.is_array()) throw ContentError(file, path, "children", "expected a list");
            // Measures this list alone; children that came with the prefab are not counted in it.
            if (kids.size() > limits::kMaxChildren)
                throw ContentError(file, path, "children",
                                   "more than " + std::to_string(limits::kMaxChildren) +
                                       " children under one object (group them under more objects)");
            for (const json& kj : kids) BuildObject(kj, obj, *inner, file, path);
        }
        // Additions go before overrides, so an override can also reach a component that was just
        // added.
        if (j.contains("addComponents")) AddToChildren(*obj, j["addComponents"], scope, file, path);
        if (j.contains("overrides")) ApplyOverrides(*obj, j["overrides"], scope, file, path);
        if (j.contains("ids")) NameChildren(*obj, j["ids"], scope, file, path);
        return obj;
    }

    // Adds one component and fills it from the same JSON object. Its "type" key picks the class
    // and is therefore skipped as a field.
    void AddComponentFromJson(GameObject& obj, const json& cj, Scope& scope, const std::string& file,
                              const std::string& path) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            throw ContentError(file, path, "components", "each component needs a \"type\"");
        std::string typeName = cj["type"];
        const TypeInfo* type = TypeRegistry::Instance().FindByName(typeName);
        // The registry holds asset types too, so a known name is not enough.
        if (!type || !type->isComponent)
            throw ContentError(file, path, typeName, "unknown component type '" + typeName + "'");
        Component* c = type->addTo(obj);
        LoadFields(*type, c, cj, scope, file, path, typeName, true);
    }

    // Fills the named fields of a component, an asset or a record. Fields not named keep what they
    // had: the defaults on a new component, the prefab's values under an override. `prefix` grows
    // with the depth, giving errors a name such as "Mover.stops[2].wait".
    void LoadFields(const TypeInfo& type, void* target, const json& j, Scope& scope, const std::string& file,
                    const std::string& path, const std::string& prefix, bool skipType) {
        if (!j.is_object()) throw ContentError(file, path, prefix, "expected an object of fields");
        // The JSON library keeps object keys sorted, so fields load in that order and not as
        // written in the file.
        for (auto& [key, value] : j.items()) {
            if (IsNote(key) || (skipType && key == "type")) continue;
            const FieldInfo* f = type.FindField(key);
            if (!f) throw ContentError(file, path, prefix + "." + key, "unknown field of " + type.name);
            LoadField(*f, f->access(target), value, scope, file, path, prefix + "." + key);
        }
    }

    // Writes one JSON value to `addr` according to the field's kind. The casts are unchecked, so
    // `addr` has to point at the very type the kind stands for. Object and component references
    // are only queued here and get written by ResolveAll.
    void LoadField(const FieldInfo& f, void* addr, const json& v, Scope& scope, const std::string& file,
                   const std::string& path, const std::string& fieldName) {
        // Throws on every call, so the code after a failed check is never reached and can rely on
        // the check.
        auto fail = [&](const std::string& what) { throw ContentError(file, path, fieldName, what); };
        switch (f.kind) {
            case FieldKind::Int:
                *static_cast<int*>(addr) = ReadInt(v, f.minValue, f.maxValue, file, path, fieldName);
                break;
            case FieldKind::Float:
                *static_cast<float*>(addr) = ReadFloat(v, file, path, fieldName, f.minValue, f.maxValue);
                break;
            case FieldKind::Bool:
                if (!v.is_boolean()) fail("expected true or false");
                *static_cast<bool*>(addr) = v.get<bool>();
                break;
            case FieldKind::String:
                if (!v.is_string()) fail("expected text");
                *static_cast<std::string*>(addr) = v.get<std::string>();
                break;
            // Takes a value's name or its number. The result is stored through a 32-bit integer
            // pointer, so the enum must have that size.
            case FieldKind::Enum: {
                // The enum's names have to be registered before content that uses them is loaded,
                // as RegisterCameraTypes does for Ease.
                const EnumInfo* info = Enums::Find(f.enumType);
                if (!info) fail("enumeration is not registered");
                int value = 0;
                if (v.is_string()) {
                    if (!info->ValueOf(v.get<std::string>(), value)) {
                        std::string names;
                        // Lists the valid names in the message, so a misspelt one can be corrected
                        // without looking at the code.
                        for (auto& [n, _] : info->values) names += (names.empty() ? "" : ", ") + n;
                        fail("unknown " + info->typeName + " '" + v.get<std::string>() +
                             "' (one of: " + names + ")");
                    }
                } else if (v.is_number_integer()) {
                    // Compared as a double before the cast: 4294967297 would otherwise shrink to 1
                    // and could pass as a valid value.
                    double number = v.get<double>();
                    if (number < std::numeric_limits<int>::min() ||
                        number > std::numeric_limits<int>::max() || !info->HasValue(static_cast<int>(number)))
                        fail("no " + info->typeName + " has number " + v.dump());
                    value = static_cast<int>(number);
                } else {
                    fail("expected a " + info->typeName + " name or number");
                }
                *static_cast<std::int32_t*>(addr) = value;
                break;
            }
            case FieldKind::Vec2: {
                // The shape is checked first so that the message shows the expected form; the
                // field's range then applies to x and y separately.
                if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                    fail("expected [x, y]");
                *static_cast<Vec2*>(addr) = {ReadFloat(v[0], file, path, fieldName, f.minValue, f.maxValue),
                                             ReadFloat(v[1], file, path, fieldName, f.minValue, f.maxValue)};
                break;
            }
            case FieldKind::Vec3:
                *static_cast<Vec3*>(addr) = ReadVec3(v, file, path, fieldName, f.minValue, f.maxValue);
                break;
            // Written as three Euler angles; the field's range limits the angles, not the parts of
            // the quaternion.
            case FieldKind::Quat:
                *static_cast<Quat*>(addr) =
                    Quat::Euler(ReadVec3(v, file, path, fieldName, f.minValue, f.maxValue));
                break;
            // The field's own range is not used: ReadColor has fixed limits.
            case FieldKind::Color:
                *static_cast<Color*>(addr) = ReadColor(v, file, path, fieldName);
                break;
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef:
                // null is accepted and leaves the pointer as it is.
                if (v.is_null()) break;
                if (!v.is_string()) fail("expected an id, a path or a prefab file");
                // The target may stand later in the file, so only its text is kept. The address
                // and the scope must both stay valid until ResolveAll.
                _pending.push_back({file, path, fieldName, &f, addr, v.get<std::string>(), &scope});
                break;
            case FieldKind::AssetRef: {
                if (v.is_null()) break;
                if (!v.is_string()) fail("expected an asset file");
                if (std::string fault = ReferenceFault(v.get<std::string>()); !fault.empty()) fail(fault);
                Referrer by{file, path, fieldName};
                // Loaded at once and not queued, since an asset is a file of its own and does not
                // wait for objects of this scene. Assets that refer to each other in a circle are
                // stopped by Enter.
                Asset* a = _impl.LoadAsset(v.get<std::string>(), &by);
                // The field knows its asset class, and setAsset reports false when the loaded one
                // does not fit.
                if (!f.setAsset(addr, a)) fail("asset '" + v.get<std::string>() + "' is of another kind");
                break;
            }
            case FieldKind::Record:
                // A record's class is fixed by the field, so "type" has no special meaning in it
                // and is looked up like any other field.
                LoadFields(*f.record(), addr, v, scope, file, path, fieldName, false);
                break;
            case FieldKind::List: {
                if (!v.is_array()) fail("expected a list");
                // A maxItems of 0 means the field sets no limit of its own, and the general one
                // applies.
                if (std::size_t most = f.maxItems ? f.maxItems : limits::kMaxListItems; v.size() > most)
                    fail("expected at most " + std::to_string(most) + " items, got " +
                         std::to_string(v.size()));
                // The list is replaced as a whole: an override with two items leaves two, however
                // many the prefab had.
                f.clear(addr);
                // Size the list first so element addresses stay valid for references resolved later.
                for (std::size_t i = 0; i < v.size(); ++i) f.append(addr);
                for (std::size_t i = 0; i < v.size(); ++i) {
                    void* el = f.at(addr, i);
                    // Goes through LoadField again, so items may be of any kind, including records
                    // and further lists.
                    LoadField(*f.element, f.element->access(el), v[i], scope, file, path,
                              fieldName + "[" + std::to_string(i) + "]");
                }
                break;
            }
        }
    }

    // Changes fields of components that already exist. "Mover" means the one on this object,
    // "Arm/Hand:Mover" the one on the child at that path.
    void ApplyOverrides(GameObject& obj, const json& o, Scope& scope, const std::string& file,
                        const std::string& path) {
        if (!o.is_object()) throw ContentError(file, path, "overrides", "expected {\"Type\": {fields}}");
        for (auto& [key, fields] : o.items()) {
            std::string childPath, typeName = key;
            // Splits at the first colon: in "Arm/Hand:Mover" it is at index 8, which gives the
            // path "Arm/Hand" and the type "Mover". Without a colon the whole key is the type and
            // the path stays empty.
            if (auto colon = key.find(':'); colon != std::string::npos) {
                childPath = key.substr(0, colon);
                typeName = key.substr(colon + 1);
            }
            GameObject* target = childPath.empty() ? &obj : obj.Find(childPath);
            if (!target) throw ContentError(file, path, "overrides." + key, "no child '" + childPath + "'");
            const TypeInfo* type = TypeRegistry::Instance().FindByName(typeName);
            if (!type || !type->isComponent)
                throw ContentError(file, path, "overrides." + key,
                                   "unknown component type '" + typeName + "'");
            Component* comp = nullptr;
            // Compares the exact class, so a component is not found under the name of its base
            // class. When the object has several of the type, the last one is taken.
            for (auto& c : target->Components())
                if (std::type_index(typeid(*c)) == type->type) comp = c.get();
            if (!comp) throw ContentError(file, path, "overrides." + key, "the object has no " + typeName);
            // References in these fields are looked up from the file that writes the override, so
            // they can name its ids but not those private to the prefab.
            LoadFields(*type, comp, fields, scope, file, path, "overrides." + key, false);
        }
    }

    // Adds components to objects inside a prefab instance, for what one scene alone needs of them:
    // {"Child/Path": [{"type": ..., fields}]}.
    void AddToChildren(GameObject& obj, const json& additions, Scope& scope, const std::string& file,
                       const std::string& path) {
        if (!additions.is_object())
            throw ContentError(file, path, "addComponents", "expected {\"Child/Path\": [components]}");
        for (auto& [childPath, comps] : additions.items()) {
            // An empty key stands for the instance's root itself.
            GameObject* target = childPath.empty() ? &obj : obj.Find(childPath);
            if (!target)
                throw ContentError(file, path, "addComponents." + childPath, "no child '" + childPath + "'");
            if (!comps.is_array())
                throw ContentError(file, path, "addComponents." + childPath, "expected a list");
            // Errors in the added components should name the child that gets them, not the
            // instance's root.
            const std::string targetPath = childPath.empty() ? path : path + "/" + childPath;
            for (const json& cj : comps) AddComponentFromJson(*target, cj, scope, file, targetPath);
        }
    }

    // Gives objects inside a prefab instance the scene's own ids: {"Pile": "log_pile"}.
    void NameChildren(GameObject& obj, const json& ids, Scope& scope, const std::string& file,
                      const std::string& path) {
        if (!ids.is_object()) throw ContentError(file, path, "ids", "expected {\"Child/Path\": \"id\"}");
        for (auto& [childPath, idValue] : ids.items()) {
            if (!idValue.is_string() || idValue.get<std::string>().empty())
                throw ContentError(file, path, "ids." + childPath, "expected a non-empty id");
            GameObject* child = obj.Find(childPath);
            if (!child) throw ContentError(file, path, "ids." + childPath, "no child '" + childPath + "'");
            std::string id = idValue;
            // Checks against ids given by "id" keys in the same file too, since both end up in the
            // same map.
            if (scope.ids.count(id))
                throw ContentError(file, path, "ids." + childPath, "id '" + id + "' is used twice");
            // The name is added to the placing file's scope only. References inside the prefab
            // still find the child by the id its own file gave it.
            scope.ids[id] = child;
            child->SetId(id);
        }
    }

    // Has to run after the last object or field is loaded and while the scopes still exist.
    // Resolving may load further prefabs, but those use Builders of their own, so the queue does
    // not grow during the loop.
    void ResolveAll() {
        for (auto& p : _pending) Resolve(p);
        _pending.clear();
    }

  private:
    // A reference waiting for its target: where it was written, for the error message, where the
    // pointer goes, and the scope its search begins in.
    struct Pending {
        std::string file, path, field;
        const FieldInfo* info;
        void* addr;
        std::string ref;
        Scope* scope;
    };

    // Tries the readings of a reference in a fixed order: a prefab file, an id or a path below a
    // scope's root, a path from the top of the scene, and last an id followed by a path. Null
    // means that none fitted.
    GameObject* FindTarget(const Pending& p) {
        if (IsFileRef(p.ref)) {
            if (std::string fault = ReferenceFault(p.ref); !fault.empty())
                throw ContentError(p.file, p.path, p.field, fault);
            Referrer by{p.file, p.path, p.field};
            // Gives the cached template, the same object for each field that names the file. It is
            // not part of the scene being built.
            return _impl.Prefab(p.ref, &by);
        }
        // Goes from the innermost scope outward, so a prefab's own "door" wins over a "door" in
        // the scene that places it.
        for (Scope* s = p.scope; s; s = s->parent) {
            if (auto it = s->ids.find(p.ref); it != s->ids.end()) return it->second;
            // Only text with a '/' is tried as a path here; a single word counts as an id and not
            // as the name of a child.
            if (s->root && p.ref.find('/') != std::string::npos)
                if (GameObject* g = s->root->Find(p.ref)) return g;
        }
        if (GameObject* g = _scene.FindByPath(p.ref)) return g;
        // "some_id/Child/Path": a path below an object named by its id.
        if (auto slash = p.ref.find('/'); slash != std::string::npos) {
            // For "gate/Arm/Lamp" the head is "gate" and "Arm/Lamp" is looked up below that
            // object.
            std::string head = p.ref.substr(0, slash);
            // The nearest scope that knows the head decides. If the path below it leads nowhere,
            // outer scopes are not tried.
            for (Scope* s = p.scope; s; s = s->parent)
                if (auto it = s->ids.find(head); it != s->ids.end())
                    return it->second->Find(p.ref.substr(slash + 1));
        }
        return nullptr;
    }

    void Resolve(const Pending& p) {
        GameObject* target = FindTarget(p);
        if (!target) throw ContentError(p.file, p.path, p.field, "no object with id or path '" + p.ref + "'");
        // An object field takes whatever object was found; only component fields need a further
        // choice.
        if (p.info->kind == FieldKind::ObjectRef) {
            *static_cast<GameObject**>(p.addr) = target;
            return;
        }
        // The FieldInfo knows the component class the field points to, so it both picks a fitting
        // component and stores the pointer in the right type.
        Component* c = p.info->pickComponent(*target);
        if (!c)
            throw ContentError(p.file, p.path, p.field,
                               "object '" + p.ref + "' has no component of the kind this field needs");
        p.info->setComponent(p.addr, c);
    }

    // Accepts a number or a name from the "layers" of project.json, so names work only after Open
    // has read them.
    int ReadLayer(const json& v, const std::string& file, const std::string& path) {
        if (v.is_number_integer()) {
            // Tested as a double, because 4294967297 would turn into layer 1 if it were narrowed
            // to int first.
            double l = v.get<double>();
            if (l < 0 || l > 31) throw ContentError(file, path, "layer", "layer numbers run from 0 to 31");
            return static_cast<int>(l);
        }
        if (v.is_string()) {
            int l = _project.LayerByName(v.get<std::string>());
            if (l < 0)
                throw ContentError(file, path, "layer", "unknown layer '" + v.get<std::string>() + "'");
            return l;
        }
        throw ContentError(file, path, "layer", "expected a layer name or number");
    }

    // A number that fits a float and the field's range.
    static float ReadFloat(const json& v, const std::string& file, const std::string& path,
                           const std::string& field, double lo = -std::numeric_limits<double>::infinity(),
                           double hi = std::numeric_limits<double>::infinity()) {
        std::string range = RangeText(lo, hi);
        auto expected = [&] { return range.empty() ? std::string("a number") : "a number " + range; };
        if (!v.is_number()) throw ContentError(file, path, field, "expected " + expected());
        double d = v.get<double>();
        // 1e39 is a valid double but lies above the largest float, about 3.4e38, and converting it
        // would be undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            throw ContentError(file, path, field,
                               "expected " + expected() + ", got " + v.dump() + " (too large)");
        // The range is tested on the full double, before rounding to float could move the value
        // across a bound.
        if (d < lo || d > hi)
            throw ContentError(file, path, field, "expected " + expected() + ", got " + v.dump());
        return static_cast<float>(d);
    }

    // A whole number that fits an int and the field's range.
    static int ReadInt(const json& v, double lo, double hi, const std::string& file, const std::string& path,
                       const std::string& field) {
        // Narrows the field's range to what an int can hold, which also replaces infinite bounds
        // and makes the final cast valid.
        lo = std::max(lo, static_cast<double>(std::numeric_limits<int>::min()));
        hi = std::min(hi, static_cast<double>(std::numeric_limits<int>::max()));
        // Bounds that are merely int's own limits are left out of the text: a range from 0 with no
        // upper limit reads "0 or more" and not "from 0 to 2147483647".
        std::string range = RangeText(lo == std::numeric_limits<int>::min() ? -INFINITY : lo,
                                      hi == std::numeric_limits<int>::max() ? INFINITY : hi);
        std::string expected = "expected a whole number" + (range.empty() ? "" : " " + range);
        if (!v.is_number()) throw ContentError(file, path, field, expected);
        // Read as a double so that 3.0 is accepted as 3 while 2.5 is refused.
        double d = v.get<double>();
        if (!IsWhole(d)) throw ContentError(file, path, field, expected + ", got " + v.dump());
        if (d < lo || d > hi) {
            // Tells a value that no int can hold from one that only breaks the field's range; only
            // the first gets the extra words.
            bool beyondInt = d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max();
            throw ContentError(file, path, field,
                               expected + ", got " + v.dump() + (beyondInt ? " (too large)" : ""));
        }
        return static_cast<int>(d);
    }

    static Vec3 ReadVec3(const json& v, const std::string& file, const std::string& path,
                         const std::string& field, double lo = -std::numeric_limits<double>::infinity(),
                         double hi = std::numeric_limits<double>::infinity()) {
        // Checks the shape before the parts, so a wrong count is reported with the expected form.
        // The range then applies to each part separately.
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            throw ContentError(file, path, field, "expected [x, y, z]");
        return {ReadFloat(v[0], file, path, field, lo, hi), ReadFloat(v[1], file, path, field, lo, hi),
                ReadFloat(v[2], file, path, field, lo, hi)};
    }

    static Color ReadColor(const json& v, const std::string& file, const std::string& path,
                           const std::string& field) {
        if (v.is_string()) {
            std::string s = v;
            // Seven characters are '#' and three pairs, nine add a pair for alpha.
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
                auto hex = [&](std::size_t i) {
                    return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
                };
                try {
                    // "#ff8000" gives 255/255 = 1 for red, 128/255, about 0.5, for green and 0 for
                    // blue; without a fourth pair alpha is 1.
                    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
                } catch (...) {
                }
            }
            throw ContentError(file, path, field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        }
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            Color c;
            // Puts r, g, b and a in list order for the loop. With three parts, alpha keeps the
            // default of Color.
            float* parts[] = {&c.r, &c.g, &c.b, &c.a};
            for (std::size_t i = 0; i < v.size(); ++i) {
                // is_number comes first because get<double> would throw the library's own
                // exception on text, without the file and field.
                if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1)
                    throw ContentError(file, path, field, "colour parts are numbers from 0 to 1");
                *parts[i] = v[i].get<float>();
            }
            return c;
        }
        throw ContentError(file, path, field, "expected a colour \"#rrggbb\" or [r, g, b, a]");
    }

    Content::Impl& _impl;
    Scene& _scene;
    const Project& _project;
    std::vector<Pending> _pending;
    // Held by pointer so that a scope keeps its address when this list grows; queued references
    // and inner scopes point to it.
    std::vector<std::unique_ptr<Scope>> _scopes;
    // Covers prefabs placed in the file. A template that a field merely refers to is counted by
    // the Builder that makes it.
    std::size_t _objectCount = 0;
};

// Returns the file's template and builds it on first use. It is cached only after its references
// are resolved, so a file that failed is read again next time, and a circle of references meets
// Enter and not a half-built entry.
GameObject* Content::Impl::Prefab(const std::string& rel, const Referrer* by) {
    if (auto it = prefabs.find(rel); it != prefabs.end()) return it->second;
    // Comes after the cache lookup, so a finished template can be used from deep inside other
    // files without counting toward the nesting limit.
    auto visit = Enter(rel);
    json j = ReadJson(rel, by);
    Builder b(*this, *prefabScene, owner._project);
    // Has no parent, so a template cannot reach the ids of the file that refers to it.
    Scope scope;
    GameObject* root = b.BuildObject(j, nullptr, scope, rel, "");
    // Must be set before ResolveAll, which tries paths such as "Arm/Lamp" against it.
    scope.root = root;
    b.ResolveAll();
    prefabs[rel] = root;
    return root;
}

// Returns the file's asset, reading it on first use. The cache owns it and callers get a plain
// pointer.
Asset* Content::Impl::LoadAsset(const std::string& rel, const Referrer* by) {
    if (auto it = assets.find(rel); it != assets.end()) return it->second.get();
    auto visit = Enter(rel);
    json j = ReadJson(rel, by);
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        throw ContentError(rel, "", "type", "an asset needs a \"type\"");
    std::string typeName = j["type"];
    const TypeInfo* type = TypeRegistry::Instance().FindByName(typeName);
    // Component types share the registry, so a file that names one of them is refused here.
    if (!type || !type->isAsset) throw ContentError(rel, "", "type", "unknown asset type '" + typeName + "'");
    auto asset = type->createAsset();
    asset->SetAssetPath(rel);
    // The Builder needs a scene, but an asset has no objects of its own. With this empty one,
    // object references in an asset can be met only by prefab files.
    Scene scratch("asset", -1);
    Builder b(*this, scratch, owner._project);
    Scope scope;
    b.LoadFields(*type, asset.get(), j, scope, rel, "", typeName, true);
    b.ResolveAll();
    // Taken before the move, which leaves `asset` null.
    Asset* raw = asset.get();
    assets[rel] = std::move(asset);
    return raw;
}

// Impl only stores the reference to its owner here; it reads the root folder and the project
// later, when something is loaded.
Content::Content() : _impl(std::make_unique<Impl>(*this)) {}
// Defined here because destroying Impl needs its full definition.
Content::~Content() = default;

// Reads project.json from `root` and fills the project. The order of "scenes" matters, as a
// scene's place in the list is its build index.
void Content::Open(const std::string& root) {
    // Set before the first read, since ReadJson puts file names behind it.
    _root = root;
    const std::string file = "project.json";
    json j = _impl->ReadJson(file);
    if (!j.is_object()) throw ContentError(file, "", "", "expected an object");
    if (!j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty())
        throw ContentError(file, "", "scenes", "expected a non-empty list of scene files");
    // Starts from the defaults, so opening a second time does not add to the lists of the first.
    _project = Project{};
    if (j["scenes"].size() > limits::kMaxScenes)
        throw ContentError(file, "", "scenes", "more than " + std::to_string(limits::kMaxScenes) + " scenes");
    for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
        const json& s = j["scenes"][i];
        std::string field = "scenes[" + std::to_string(i) + "]";
        if (!s.is_string()) throw ContentError(file, "", field, "expected a scene file name");
        if (std::string fault = ReferenceFault(s.get<std::string>()); !fault.empty())
            throw ContentError(file, "", field, fault);
        _project.scenes.push_back(s);
    }
    if (j.contains("fixedTimestep")) {
        const json& step = j["fixedTimestep"];
        double lo = limits::kMinFixedTimestep, hi = limits::kMaxFixedTimestep;
        // Written as a negated pair of comparisons, so a value that fails both, such as NaN, is
        // refused as well. Both limits themselves are allowed.
        if (!step.is_number() || !(step.get<double>() >= lo && step.get<double>() <= hi))
            throw ContentError(file, "", "fixedTimestep",
                               "expected seconds from " + Number(lo) + " to " + Number(hi) +
                                   (step.is_number() ? ", got " + step.dump() : ""));
        // Set only when the key is present; otherwise the default of Project stays.
        _project.fixedTimestep = step.get<float>();
    }
    if (j.contains("layers")) {
        if (!j["layers"].is_object()) throw ContentError(file, "", "layers", "expected {\"Name\": number}");
        for (auto& [name, v] : j["layers"].items()) {
            if (!v.is_number_integer() || v.get<double>() < 0 || v.get<double>() > 31)
                throw ContentError(file, "", "layers." + name, "layer numbers run from 0 to 31");
            _project.layers.push_back({name, v.get<int>()});
        }
    }
    // Has to come after "layers", because the pairs are given by name and looked up in that table.
    if (j.contains("ignoreCollisions")) {
        if (!j["ignoreCollisions"].is_array())
            throw ContentError(file, "", "ignoreCollisions", "expected a list of pairs of layer names");
        for (auto& pair : j["ignoreCollisions"]) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                throw ContentError(file, "", "ignoreCollisions", "expected pairs of layer names");
            int a = _project.LayerByName(pair[0]), b = _project.LayerByName(pair[1]);
            if (a < 0 || b < 0) throw ContentError(file, "", "ignoreCollisions", "unknown layer in a pair");
            // Stored in one order only, as LayersCollide tests both.
            _project.ignoredPairs.push_back({a, b});
        }
    }
}

std::unique_ptr<Scene> Content::BuildScene(int buildIndex) {
    // Negative indexes are caught here, before the cast to an unsigned type would turn them into
    // huge ones.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_project.scenes.size()))
        throw ContentError("project.json", "", "scenes",
                           "no scene with build index " + std::to_string(buildIndex));
    return BuildSceneFile(_project.scenes[static_cast<std::size_t>(buildIndex)], buildIndex);
}

// The file name also becomes the label: it marks errors and names the scene when the file gives no
// name.
std::unique_ptr<Scene> Content::BuildSceneFile(const std::string& rel, int buildIndex) {
    return _impl->BuildScene(_impl->ReadJson(rel), rel, buildIndex);
}

// Builds from text in memory. Prefabs and assets it names are still read from the opened content
// folder.
std::unique_ptr<Scene> Content::BuildSceneText(const std::string& text, const std::string& label,
                                               int buildIndex) {
    return _impl->BuildScene(Impl::ParseJson(text, label), label, buildIndex);
}

std::unique_ptr<Scene> Content::Impl::BuildScene(const json& j, const std::string& label, int buildIndex) {
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        throw ContentError(label, "", "objects", "a scene needs a list of \"objects\"");
    if (j.contains("name") && !j["name"].is_string()) throw ContentError(label, "", "name", "expected text");
    // The top level has no parent object, so the limit on children is applied to it here.
    if (j["objects"].size() > limits::kMaxChildren)
        throw ContentError(label, "", "objects",
                           "more than " + std::to_string(limits::kMaxChildren) +
                               " objects at the top of a scene (group them under more objects)");
    auto scene =
        std::make_unique<Scene>(j.contains("name") ? j["name"].get<std::string>() : label, buildIndex);
    scene->BeginBuilding();
    Builder b(*this, *scene, owner._project);
    // The outermost scope. Nested scopes point to it, so it has to last until ResolveAll is done.
    Scope scope;
    // All top objects share one Builder and one scope, so they can refer to each other in either
    // direction and count toward one object limit.
    for (auto& oj : j["objects"]) b.BuildObject(oj, nullptr, scope, label, "");
    b.ResolveAll();
    return scene;
}

// There is no referrer when code asks directly, so a file that cannot be read is reported under
// its own name. The template stays owned by the Content.
GameObject* Content::Prefab(const std::string& rel) {
    return _impl->Prefab(rel);
}
Asset* Content::LoadAsset(const std::string& rel) {
    return _impl->LoadAsset(rel);
}

// Builds every listed scene and each prefab and asset file found, and collects the messages; an
// empty list means that no fault was met. Loading stops at a file's first fault, so each attempt
// adds at most one. Needs Open first. The scenes are thrown away, while prefabs and assets stay
// cached.
std::vector<std::string> Content::ValidateAll() {
    std::vector<std::string> errors;
    auto attempt = [&](const std::string& file, const std::function<void()>& fn) {
        try {
            fn();
        } catch (const ContentError& e) {
            // Already carries its file, unlike the general exception, which gets the name put in
            // front.
            errors.push_back(e.what());
        } catch (const std::exception& e) {
            // Every fault should have become a ContentError; this keeps one that did not from ending the
            // check.
            errors.push_back(file + ": cannot be loaded (" + e.what() + ")");
        }
        // The guards empty this while unwinding; clearing makes sure each attempt starts with
        // nothing marked as loading.
        _impl->loading.clear();
    };
    for (int i = 0; i < static_cast<int>(_project.scenes.size()); ++i)
        attempt(_project.scenes[static_cast<std::size_t>(i)], [&] { BuildScene(i); });
    // Walks the folders as well, so files that no scene uses yet are checked too.
    for (const char* folder : {"prefabs", "assets"}) {
        fs::path dir = fs::path(_root) / folder;
        std::error_code ec;
        // A project without one of these folders is not at fault.
        if (!fs::is_directory(dir, ec)) continue;
        // Names are kept relative to the content folder and with '/', the way content writes them,
        // so they match the cache keys.
        std::vector<std::string> files;
        auto options = fs::directory_options::skip_permission_denied;
        // The error_code forms report through `ec` instead of throwing. An error ends the walk and
        // is added to the list, and files found up to then are still tried.
        for (auto it = fs::recursive_directory_iterator(dir, options, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json")
                files.push_back(fs::relative(it->path(), _root, ec).generic_string());
        if (ec) errors.push_back(std::string(folder) + ": cannot be listed (" + ec.message() + ")");
        // Directory order is not specified, so sorting keeps the report the same from run to run.
        std::sort(files.begin(), files.end());
        // The first letter is enough to tell "prefabs" from "assets". The casts to void give both
        // branches one type, which the conditional operator requires.
        for (auto& f : files) attempt(f, [&] { folder[0] == 'p' ? (void)Prefab(f) : (void)LoadAsset(f); });
    }
    return errors;
}

}  // namespace eng
