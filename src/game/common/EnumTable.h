#pragma once
// One list per enumeration. MILL_ENUM(Name, LIST) defines `enum class Name` from LIST and records the names
// of its values beside it, so ToString and the registration for content loading read the same list:
//
//   #define MILL_SHADES(X) X(Pale, 0) X(Dark, 1)
//   MILL_ENUM(Shade, MILL_SHADES)
//
// Numbers are written out because content and save keys hold them; names are written as they must read.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeRegistry.h"

template <class E>
struct EnumTable;

// clang-format off
#define MILL_ENUM_VALUE(name, number) name = number,
#define MILL_ENUM_ENTRY(name, number) std::pair<const char*, int>{#name, number},
#define MILL_ENUM(Type, LIST)                                                             \
    enum class Type : std::int32_t { LIST(MILL_ENUM_VALUE) };                             \
    template <>                                                                           \
    struct EnumTable<Type> {                                                              \
        static constexpr const char* name = #Type;                                        \
        static constexpr std::pair<const char*, int> entries[] = {LIST(MILL_ENUM_ENTRY)}; \
    };
// clang-format on

template <class E>
concept NamedEnum = requires {
    EnumTable<E>::entries;
};

// The name of a value as content and save keys write it; "" for a number outside the list.
template <NamedEnum E>
constexpr const char* ToString(E value) {
    for (const auto& [name, number] : EnumTable<E>::entries)
        if (number == static_cast<int>(value)) return name;
    return "";
}

// Makes the names known to content loading (by name or number).
template <NamedEnum E>
void RegisterEnum() {
    std::vector<std::pair<std::string, int>> values;
    for (const auto& [name, number] : EnumTable<E>::entries) values.emplace_back(name, number);
    eng::Enums::Register<E>(EnumTable<E>::name, std::move(values));
}
