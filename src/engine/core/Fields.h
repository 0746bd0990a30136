#pragma once

#include <map>
#include <set>
#include <typeinfo>

#include "engine/core/FunctionRef.h"
#include "engine/core/Value.h"

/// Lists a plain struct's fields, in wire order. The one list serves the frame codec, the table loader and saves.
/// A field is a bool, int, int64_t, enumeration, double, string or `Value`, another such struct, or an optional,
/// vector, set or map of these; or a type that names such a type as `SavedAs` and holds a value of it as its first
/// member, which it is sent, saved and read as.
#define FIELDS(...)                                         \
    static constexpr const char* fieldNames = #__VA_ARGS__; \
    template <class Visitor>                                \
    void visitFields(Visitor&& visitor) {                   \
        visitor(__VA_ARGS__);                               \
    }

template <class T>
concept Record = requires {
    T::fieldNames;
};

struct TypeInfo;
using TypeGetter = const TypeInfo& (*)();

struct FieldInfo {
    std::string name;
    size_t offset;
    TypeGetter type;

    void* in(void* record) const { return static_cast<char*>(record) + offset; }
    const void* in(const void* record) const { return static_cast<const char*>(record) + offset; }
};

/// Describes a type to code that is not a template, so that each codec is compiled once.
struct TypeInfo {
    enum class Kind { Bool, Int, Int64, Real, Text, Dynamic, Record, Optional, List, Map };
    /// The key is null but in a map.
    using ElementVisitor = FunctionRef<void(const void* key, const void* element)>;
    /// Reads a default-made key (null but in a map) and element in place.
    using ElementReader = FunctionRef<void(void* key, void* element)>;

    Kind kind;
    const std::type_info* id;

    /// Of a record.
    std::vector<FieldInfo> fields = {};

    // Of an optional, a list (vector or set) or a map.
    TypeGetter key = nullptr;
    TypeGetter element = nullptr;
    size_t (*size)(const void* container) = nullptr;
    void (*clear)(void* container) = nullptr;
    void (*forEach)(const void* container, ElementVisitor visit) = nullptr;
    void (*append)(void* container, ElementReader read) = nullptr;
};

template <class T>
const TypeInfo& typeOf();

namespace detail {

TypeInfo describeRecord(const std::type_info& id, const char* names, const void* prototype,
                        std::initializer_list<std::pair<const void*, TypeGetter>> fields);

template <class T>
TypeInfo describe(T*) {
    using Kind = TypeInfo::Kind;
    if constexpr (requires { typename T::SavedAs; }) {
        return typeOf<typename T::SavedAs>();
    } else if constexpr (Record<T>) {
        T prototype{};
        TypeInfo info{};
        prototype.visitFields([&]<class... Field>(Field&... field) {
            info = describeRecord(typeid(T), T::fieldNames, &prototype, {{&field, &typeOf<Field>}...});
        });
        return info;
    } else if constexpr (std::is_same_v<T, bool>) {
        return {Kind::Bool, &typeid(T)};
    } else if constexpr (std::is_same_v<T, int> || (std::is_enum_v<T> && sizeof(T) == sizeof(int))) {
        return {Kind::Int, &typeid(T)};
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return {Kind::Int64, &typeid(T)};
    } else if constexpr (std::is_same_v<T, double>) {
        return {Kind::Real, &typeid(T)};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {Kind::Text, &typeid(T)};
    } else {
        static_assert(std::is_same_v<T, Value>, "this type cannot be a field; a struct needs FIELDS(...)");
        return {Kind::Dynamic, &typeid(T)};
    }
}

template <class Container>
TypeInfo describeContainer(TypeInfo::Kind kind, TypeGetter element, void (*append)(void*, TypeInfo::ElementReader)) {
    TypeInfo info{kind, &typeid(Container)};
    info.element = element;
    info.append = append;
    info.size = [](const void* self) { return static_cast<const Container*>(self)->size(); };
    info.clear = [](void* self) { static_cast<Container*>(self)->clear(); };
    info.forEach = [](const void* self, TypeInfo::ElementVisitor visit) {
        for (const auto& item : *static_cast<const Container*>(self)) {
            if constexpr (requires { typename Container::mapped_type; }) {
                visit(&item.first, &item.second);
            } else {
                visit(nullptr, &item);
            }
        }
    };
    return info;
}

template <class T>
TypeInfo describe(std::vector<T>*) {
    return describeContainer<std::vector<T>>(TypeInfo::Kind::List, &typeOf<T>,
                                             [](void* self, TypeInfo::ElementReader read) {
                                                 read(nullptr, &static_cast<std::vector<T>*>(self)->emplace_back());
                                             });
}

template <class T>
TypeInfo describe(std::set<T>*) {
    return describeContainer<std::set<T>>(TypeInfo::Kind::List, &typeOf<T>,
                                          [](void* self, TypeInfo::ElementReader read) {
                                              T element{};
                                              read(nullptr, &element);
                                              static_cast<std::set<T>*>(self)->insert(std::move(element));
                                          });
}

template <class Key, class T>
TypeInfo describe(std::map<Key, T>*) {
    TypeInfo info = describeContainer<std::map<Key, T>>(
        TypeInfo::Kind::Map, &typeOf<T>, [](void* self, TypeInfo::ElementReader read) {
            Key key{};
            T element{};
            read(&key, &element);
            static_cast<std::map<Key, T>*>(self)->insert_or_assign(std::move(key), std::move(element));
        });
    info.key = &typeOf<Key>;
    return info;
}

template <class T>
TypeInfo describe(std::optional<T>*) {
    using Optional = std::optional<T>;
    TypeInfo info{TypeInfo::Kind::Optional, &typeid(Optional)};
    info.element = &typeOf<T>;
    info.size = [](const void* self) { return size_t(static_cast<const Optional*>(self)->has_value()); };
    info.clear = [](void* self) { static_cast<Optional*>(self)->reset(); };
    info.forEach = [](const void* self, TypeInfo::ElementVisitor visit) {
        if (const auto& held = *static_cast<const Optional*>(self)) visit(nullptr, &*held);
    };
    info.append = [](void* self, TypeInfo::ElementReader read) {
        read(nullptr, &static_cast<Optional*>(self)->emplace());
    };
    return info;
}

}  // namespace detail

template <class T>
const TypeInfo& typeOf() {
    static const TypeInfo info = detail::describe(static_cast<T*>(nullptr));
    return info;
}

/// How `fromValue` treats what does not fit.
enum class Reading {
    /// An unknown field or a wrong type is an `Error` that names the field: for our own content.
    Strict,
    /// Unknown fields are skipped, numbers and texts convert, anything else keeps its default: for outside data.
    Lenient,
};

/// A record becomes a map of its present fields.
Value toValue(const TypeInfo& type, const void* object);
/// A record is read from a map by name, or from a list by position. Absent fields keep what they hold.
void fromValue(const Value& value, const TypeInfo& type, void* object, Reading reading);

template <class T>
Value toValue(const T& object) {
    return toValue(typeOf<T>(), &object);
}

template <class T>
T fromValue(const Value& value, Reading reading = Reading::Strict) {
    T object{};
    fromValue(value, typeOf<T>(), &object, reading);
    return object;
}
