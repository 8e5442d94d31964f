/*
 * Holds the tables behind the header's templates: type descriptions by name and by C++ type, and
 * enumerations by C++ type. Lookups return null for what was not registered. Copying a component
 * takes two steps: CopyDesignerValues duplicates the fields with their references still aimed at
 * the originals, then RemapReferences redirects those found in its maps.
 */
#include "TypeRegistry.h"

#include "GameObject.h"

namespace eng {
namespace {
std::unordered_map<std::type_index, EnumInfo>& EnumTable() {
    static std::unordered_map<std::type_index, EnumInfo> table;
    return table;
}
}  // namespace

const char* EnumInfo::NameOf(int value) const {
    for (auto& [n, v] : values)
        if (v == value) return n.c_str();
    return nullptr;
}

// The out value is written only on a match, so a caller's default survives an unknown name.
bool EnumInfo::ValueOf(std::string_view name, int& out) const {
    for (auto& [n, v] : values)
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}

void Enums::RegisterInfo(std::type_index type, EnumInfo info) {
    EnumTable()[type] = std::move(info);
}

const EnumInfo* Enums::Find(std::type_index type) {
    auto it = EnumTable().find(type);
    return it == EnumTable().end() ? nullptr : &it->second;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Store(std::unique_ptr<TypeInfo> info) {
    // Registering a type again replaces its description (registration functions may run more than once).
    if (auto it = _byType.find(info->type); it != _byType.end()) {
        TypeInfo* existing = it->second;
        // The name table's keys are views into the stored names, so the old entry must go before
        // the move below changes that string. The new key is then taken from the string in its
        // final place.
        _byName.erase(existing->name);
        *existing = std::move(*info);
        _byName[existing->name] = existing;
        return *existing;
    }
    TypeInfo* raw = info.get();
    // Types are held by pointer, so growth of this list leaves raw and the pointers in both tables
    // valid.
    _types.push_back(std::move(info));
    _byName[raw->name] = raw;
    _byType[raw->type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

void TypeRegistry::CopyDesignerValues(const TypeInfo& type, const Component& from, Component& to) {
    to._enabled = from._enabled;
    for (const FieldInfo& f : type.fields) f.copy(&to, &from);
}

Component* TypeRegistry::AttachNew(GameObject& o, std::unique_ptr<Component> c, std::uint8_t ticks) {
    return o.Attach(std::move(c), ticks);
}

namespace {
void RemapField(const FieldInfo& f, void* field, const RefRemap& remap) {
    switch (f.kind) {
        case FieldKind::ObjectRef: {
            auto** p = static_cast<GameObject**>(field);
            // A reference missing from the map, such as one to an object outside the copied tree,
            // keeps its value.
            if (auto it = remap.objects.find(*p); it != remap.objects.end()) *p = it->second;
            break;
        }
        case FieldKind::ComponentRef: {
            // The field holds a pointer to a concrete component type, so it is read and written
            // through the typed accessors rather than cast to a Component pointer.
            Component* c = f.getComponent(field);
            if (auto it = remap.components.find(c); it != remap.components.end())
                f.setComponent(field, it->second);
            break;
        }
        case FieldKind::Record: {
            const TypeInfo* rec = f.record();
            for (auto& rf : rec->fields) RemapField(rf, rf.access(field), remap);
            break;
        }
        case FieldKind::List: {
            std::size_t n = f.size(field);
            for (std::size_t i = 0; i < n; ++i) {
                void* el = f.at(field, i);
                RemapField(*f.element, f.element->access(el), remap);
            }
            break;
        }
        default:
            break;
    }
}
}  // namespace

void RemapReferences(Component& copy, const RefRemap& remap) {
    // typeid gives the dynamic type here, so the fields of the actual component are visited, not
    // those of Component.
    const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(copy)));
    if (!info) return;
    for (auto& f : info->fields) RemapField(f, f.access(&copy), remap);
}

}  // namespace eng
