#pragma once
// Designer fields of component, record and asset types, registered once per type. The registry drives
// content loading, validation and copying: a copied component is a fresh one given the designer fields of its
// original (then its references inside the copied tree are remapped). What a component keeps apart from its
// fields starts afresh in the copy, unless the type says otherwise with
//   void CopyRuntimeFrom(const T& original);
//
//   void PointView::Describe(eng::TypeBuilder<PointView>& b) {
//       b.Field("_type", &PointView::_type).Field("_animationKeys", &PointView::_animationKeys);
//   }
//   registry.AddComponent<PointView>("PointView");
//
// Field kinds follow from the member's C++ type: int, float, bool, std::string, enums (registered in
// Enums), Vec2, Vec3, Quat (written as Euler degrees), Color, GameObject*, pointers to components, pointers
// to assets, records with their own Describe, and std::vector of any of these.
//
// Numbers are always finite and fit their type. A field may narrow that with the range it documents, which
// loading enforces with a message naming the field:
//   b.Field("cycleTime", &Saw::cycleTime).Range(0.01, 600).Field("count", &Pile::count).AtLeast(0);
// On a list field the range applies to its elements (MaxItems bounds its length).
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Asset.h"
#include "GameObject.h"
#include "Math.h"

namespace eng {

class GameObject;

// Enumerations by name and number.
struct EnumInfo {
    std::string typeName;
    std::vector<std::pair<std::string, int>> values;
    const char* NameOf(int value) const;  // nullptr when unknown
    bool ValueOf(std::string_view name, int& out) const;
    bool HasValue(int value) const { return NameOf(value) != nullptr; }
};

class Enums {
  public:
    template <class E>
    static void Register(std::string typeName, std::vector<std::pair<std::string, int>> values) {
        static_assert(std::is_enum_v<E> && sizeof(E) == 4, "enumerations are 32-bit");
        RegisterInfo(std::type_index(typeid(E)), EnumInfo{std::move(typeName), std::move(values)});
    }
    template <class E>
    static const EnumInfo* Get() {
        return Find(std::type_index(typeid(E)));
    }
    template <class E>
    static const char* Name(E value) {
        const EnumInfo* info = Get<E>();
        return info ? info->NameOf(static_cast<int>(value)) : nullptr;
    }
    static const EnumInfo* Find(std::type_index type);

  private:
    static void RegisterInfo(std::type_index type, EnumInfo info);
};

enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Enum,
    Vec2,
    Vec3,
    Quat,
    Color,
    ObjectRef,
    ComponentRef,
    AssetRef,
    Record,
    List
};

struct TypeInfo;

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // Int, Float and the parts of Vec2, Vec3, Quat: the values content may give (both ends included).
    double minValue = -std::numeric_limits<double>::infinity();
    double maxValue = std::numeric_limits<double>::infinity();
    // List: most elements content may give (0: the loader's own limit).
    std::size_t maxItems = 0;
    std::function<void*(void*)> access;  // owner -> field
    // Gives the field of owner `to` the value of the field of owner `from` (records field by field).
    std::function<void(void* to, const void* from)> copy;
    // Enum
    std::type_index enumType = std::type_index(typeid(void));
    // ComponentRef: the kind's name, and how to find and store it
    std::string refTypeName;
    std::function<Component*(GameObject&)> pickComponent;
    std::function<void(void* field, Component*)> setComponent;
    std::function<Component*(void* field)> getComponent;
    // AssetRef
    std::function<bool(void* field, Asset*)> setAsset;  // false when the asset is of another kind
    // Record
    std::function<const TypeInfo*()> record;
    // List
    std::shared_ptr<FieldInfo> element;  // element's access() takes the element address itself
    std::function<std::size_t(void* list)> size;
    std::function<void*(void* list, std::size_t i)> at;
    std::function<void*(void* list)> append;  // default element, returns its address
    std::function<void(void* list)> clear;
};

struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::vector<FieldInfo> fields;
    bool isComponent = false, isAsset = false;
    std::function<Component*(GameObject&)> addTo;  // components: attach a fresh one
    // Components: a fresh one with the designer values of the original.
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::uint8_t ticks = 0;
    std::function<std::unique_ptr<Asset>()> createAsset;  // assets
    const FieldInfo* FindField(std::string_view fieldName) const;
};

template <class T>
class TypeBuilder;

template <class T>
concept Describable = requires(TypeBuilder<T>& b) {
    T::Describe(b);
};

namespace detail {
template <class V>
struct IsVector : std::false_type {};
template <class V, class A>
struct IsVector<std::vector<V, A>> : std::true_type {
    using Element = V;
};
template <class F>
void FillField(FieldInfo& f);
template <class F>
void CopyValue(F& to, const F& from);
}  // namespace detail

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class F, class Owner>
    TypeBuilder& Field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.access = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
        f.copy = [member](void* to, const void* from) {
            detail::CopyValue(static_cast<T*>(to)->*member, static_cast<const T*>(from)->*member);
        };
        detail::FillField<F>(f);
        _info.fields.push_back(std::move(f));
        return *this;
    }
    // The range of the field added last (of its elements, for a list).
    TypeBuilder& Range(double min, double max) {
        FieldInfo& f = Numeric();
        f.minValue = min;
        f.maxValue = max;
        return *this;
    }
    TypeBuilder& AtLeast(double min) { return Range(min, std::numeric_limits<double>::infinity()); }
    // The longest list content may give for the list field added last.
    TypeBuilder& MaxItems(std::size_t n) {
        if (_info.fields.empty() || _info.fields.back().kind != FieldKind::List)
            throw std::logic_error("MaxItems needs a list field");
        _info.fields.back().maxItems = n;
        return *this;
    }
    // Pulls in the fields of a described base class.
    template <class Base>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        TypeInfo baseInfo;
        TypeBuilder<Base> b(baseInfo);
        Base::Describe(b);
        for (auto& f : baseInfo.fields) {
            auto inner = f.access;
            f.access = [inner](void* owner) -> void* {
                return inner(static_cast<Base*>(static_cast<T*>(owner)));
            };
            auto innerCopy = f.copy;
            f.copy = [innerCopy](void* to, const void* from) {
                innerCopy(static_cast<Base*>(static_cast<T*>(to)),
                          static_cast<const Base*>(static_cast<const T*>(from)));
            };
            _info.fields.push_back(std::move(f));
        }
        return *this;
    }

  private:
    FieldInfo& Numeric() {
        if (_info.fields.empty()) throw std::logic_error("Range needs a field before it");
        FieldInfo* f = &_info.fields.back();
        if (f->kind == FieldKind::List) f = f->element.get();
        switch (f->kind) {
            case FieldKind::Int:
            case FieldKind::Float:
            case FieldKind::Vec2:
            case FieldKind::Vec3:
            case FieldKind::Quat:
                return *f;
            default:
                throw std::logic_error("field '" + _info.fields.back().name + "' is not a number");
        }
    }
    TypeInfo& _info;
};

class TypeRegistry {
  public:
    static TypeRegistry& Instance();

    template <class T>
    TypeInfo& AddComponent(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& info = Begin<T>(std::move(name));
        info.isComponent = true;
        info.ticks = TicksOf<T>();
        info.addTo = [](GameObject& o) -> Component* {
            return AttachNew(o, std::make_unique<T>(), TicksOf<T>());
        };
        info.clone = [](const Component& c) -> std::unique_ptr<Component> {
            auto copy = std::make_unique<T>();
            const T& original = static_cast<const T&>(c);
            CopyDesignerValues(*Instance().template Find<T>(), original, *copy);
            if constexpr (requires(T & t, const T& o) { t.CopyRuntimeFrom(o); })
                copy->CopyRuntimeFrom(original);
            return copy;
        };
        return info;
    }
    template <class T>
    TypeInfo& AddAsset(std::string name) {
        static_assert(std::is_base_of_v<Asset, T>);
        TypeInfo& info = Begin<T>(std::move(name));
        info.isAsset = true;
        info.createAsset = [] { return std::make_unique<T>(); };
        return info;
    }
    template <class T>
    TypeInfo& AddRecord(std::string name) {
        return Begin<T>(std::move(name));
    }

    const TypeInfo* FindByName(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return _types; }

  private:
    template <class T>
    TypeInfo& Begin(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = std::type_index(typeid(T));
        if constexpr (Describable<T>) {
            TypeBuilder<T> b(*info);
            T::Describe(b);
        }
        return Store(std::move(info));
    }
    TypeInfo& Store(std::unique_ptr<TypeInfo> info);
    static Component* AttachNew(GameObject& o, std::unique_ptr<Component> c, std::uint8_t ticks);
    // The enabled flag and every registered field of `from`, given to `to` (of the same type).
    static void CopyDesignerValues(const TypeInfo& type, const Component& from, Component& to);

    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string_view, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

namespace detail {
template <class F>
void FillField(FieldInfo& f) {
    if constexpr (std::is_same_v<F, int>) {
        f.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<F, float>) {
        f.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<F, bool>) {
        f.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<F, std::string>) {
        f.kind = FieldKind::String;
    } else if constexpr (std::is_enum_v<F>) {
        static_assert(sizeof(F) == 4, "enumerations are 32-bit");
        f.kind = FieldKind::Enum;
        f.enumType = std::type_index(typeid(F));
    } else if constexpr (std::is_same_v<F, Vec2>) {
        f.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<F, Vec3>) {
        f.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<F, Quat>) {
        f.kind = FieldKind::Quat;
    } else if constexpr (std::is_same_v<F, Color>) {
        f.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<F, GameObject*>) {
        f.kind = FieldKind::ObjectRef;
    } else if constexpr (std::is_pointer_v<F> && std::is_base_of_v<Component, std::remove_pointer_t<F>>) {
        using C = std::remove_pointer_t<F>;
        f.kind = FieldKind::ComponentRef;
        f.refTypeName = typeid(C).name();
        f.pickComponent = [](GameObject& o) -> Component* { return o.template GetComponent<C>(); };
        f.setComponent = [](void* field, Component* c) { *static_cast<C**>(field) = dynamic_cast<C*>(c); };
        f.getComponent = [](void* field) -> Component* { return *static_cast<C**>(field); };
    } else if constexpr (std::is_pointer_v<F> && std::is_base_of_v<Asset, std::remove_pointer_t<F>>) {
        using A = std::remove_pointer_t<F>;
        f.kind = FieldKind::AssetRef;
        f.setAsset = [](void* field, Asset* a) {
            A* typed = a ? dynamic_cast<A*>(a) : nullptr;
            if (a && !typed) return false;
            *static_cast<A**>(field) = typed;
            return true;
        };
    } else if constexpr (IsVector<F>::value) {
        using E = typename IsVector<F>::Element;
        f.kind = FieldKind::List;
        auto el = std::make_shared<FieldInfo>();
        el->name = f.name;
        el->access = [](void* p) { return p; };
        FillField<E>(*el);
        f.element = el;
        f.size = [](void* l) { return static_cast<F*>(l)->size(); };
        f.at = [](void* l, std::size_t i) -> void* { return &(*static_cast<F*>(l))[i]; };
        f.append = [](void* l) -> void* { return &static_cast<F*>(l)->emplace_back(); };
        f.clear = [](void* l) { static_cast<F*>(l)->clear(); };
    } else if constexpr (Describable<F>) {
        f.kind = FieldKind::Record;
        f.record = [] {
            const TypeInfo* t = TypeRegistry::Instance().template Find<F>();
            return t ? t : &TypeRegistry::Instance().template AddRecord<F>(typeid(F).name());
        };
    } else {
        static_assert(sizeof(F) == 0, "field type is not supported by the content registry");
    }
}

// Records are copied field by field, so what a record keeps apart from its fields starts afresh; lists of
// records element by element.
template <class V>
constexpr bool IsRecordList() {
    if constexpr (IsVector<V>::value)
        return Describable<typename IsVector<V>::Element>;
    else
        return false;
}

template <class F>
void CopyValue(F& to, const F& from) {
    if constexpr (IsRecordList<F>()) {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) CopyValue(to[i], from[i]);
    } else if constexpr (Describable<F> && !std::is_pointer_v<F>) {
        const TypeInfo* t = TypeRegistry::Instance().template Find<F>();
        if (!t) t = &TypeRegistry::Instance().template AddRecord<F>(typeid(F).name());
        for (const FieldInfo& f : t->fields) f.copy(&to, &from);
    } else {
        to = from;
    }
}
}  // namespace detail

// Re-points references inside a copied tree (used by Scene::Instantiate).
struct RefRemap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};
void RemapReferences(Component& copy, const RefRemap& remap);

}  // namespace eng
