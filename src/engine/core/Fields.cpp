/*
 * Carries data between C++ objects and `Value` trees, steered at run time by `TypeInfo`
 * descriptions rather than by templates. `describeRecord` builds the description of a struct from
 * its list of field names and the addresses of the fields in a sample object. `toValue` walks a
 * description and an object together and recurses into fields and elements; `ValueReader` makes
 * the same walk the other way. Both reach a container's elements through the function pointers in
 * its `TypeInfo`, so neither needs to know the container's type.
 */
#include "engine/core/Fields.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Error.h"

using Kind = TypeInfo::Kind;

// Pairs the names with the fields by position, so both must come in the same order, as `FIELDS`
// gives them. The type getters are stored and not called: a struct that holds a vector of itself
// would otherwise ask for its own description while that is still being made.
TypeInfo detail::describeRecord(const std::type_info& id, const char* names, const void* prototype,
                                std::initializer_list<std::pair<const void*, TypeGetter>> fields) {
    TypeInfo info{Kind::Record, &id};
    for (const auto& [address, type] : fields) {
        // For "x, y" the first round skips nothing and takes "x"; the second skips ", " and takes
        // "y".
        names += std::strspn(names, ", ");
        const size_t length = std::strcspn(names, ", ");
        // A field lies equally far from the start in each object of the type, so the sample's
        // distance serves them all.
        const size_t offset = static_cast<const char*>(address) - static_cast<const char*>(prototype);
        info.fields.push_back({std::string(names, length), offset, type});
        names += length;
    }
    return info;
}

Value toValue(const TypeInfo& type, const void* object) {
    switch (type.kind) {
        case Kind::Bool: return *static_cast<const bool*>(object);
        case Kind::Int: return *static_cast<const int*>(object);
        case Kind::Int64: return *static_cast<const int64_t*>(object);
        case Kind::Real: return *static_cast<const double*>(object);
        case Kind::Text: return *static_cast<const std::string*>(object);
        case Kind::Dynamic: return *static_cast<const Value*>(object);
        default: break;
    }
    Value::List items;
    Value::Map entries;
    if (type.kind == Kind::Record) {
        for (const FieldInfo& field : type.fields) {
            Value value = toValue(field.type(), field.in(object));
            // An empty optional is left out of the map; reading the map back then leaves that
            // field as it was.
            if (!value.isNil()) entries.emplace_back(field.name, std::move(value));
        }
        return entries;
    }
    // The key is null for an optional, a vector or a set, which tells them from a map here. Unlike
    // a record's fields, nil elements are kept.
    type.forEach(object, [&](const void* key, const void* element) {
        if (key) {
            entries.emplace_back(toValue(type.key(), key), toValue(type.element(), element));
        } else {
            items.push_back(toValue(type.element(), element));
        }
    });
    // An optional holds at most one element, which stands bare and not in a list of one.
    if (type.kind == Kind::Optional) return items.empty() ? Value() : std::move(items.front());
    return type.kind == Kind::Map ? Value(std::move(entries)) : Value(std::move(items));
}

namespace {

/// Fills typed objects from values, remembering the field it is in for its error messages.
class ValueReader {
public:
    explicit ValueReader(Reading reading) : strict_(reading == Reading::Strict) {}

    void read(const Value& value, const TypeInfo& type, void* object) {
        // Nil counts as absent, so the object keeps what it holds; an optional is not emptied by
        // it.
        if (value.isNil()) return;
        switch (type.kind) {
            case Kind::Bool:
                expect(value.isBool(), "true or false", value);
                *static_cast<bool*>(object) = value.asBool(value.asInt() != 0);
                break;
            case Kind::Int:
                // The comparison refuses what an int cannot hold exactly: neither 2.5 nor
                // 3000000000 equals any int that `asInt` could give.
                expect(value.isNumber() && value == value.asInt(), "a whole number", value);
                *static_cast<int*>(object) = value.asInt(*static_cast<int*>(object));
                break;
            case Kind::Int64:
                expect(value.isNumber() && value == value.asInt64(), "a whole number", value);
                *static_cast<int64_t*>(object) = value.asInt64(*static_cast<int64_t*>(object));
                break;
            case Kind::Real:
                expect(value.isNumber(), "a number", value);
                *static_cast<double*>(object) = value.asReal(*static_cast<double*>(object));
                break;
            case Kind::Text:
                expect(value.isText(), "a text", value);
                // A strict reading gets here with a text only; a lenient one also turns numbers
                // into text and leaves the object alone for the rest.
                if (value.isText() || value.isNumber()) *static_cast<std::string*>(object) = value.toString();
                break;
            case Kind::Dynamic: *static_cast<Value*>(object) = value; break;
            case Kind::Record: readRecord(value, type, object); break;
            case Kind::Optional: append(value, type, object); break;
            case Kind::List:
                expect(value.isList(), "a list", value);
                // The value replaces the old items; without this they would stay in front of the
                // new ones.
                type.clear(object);
                for (const Value& item : value.items()) append(item, type, object);
                break;
            case Kind::Map: readMap(value, type, object); break;
        }
    }

private:
    void expect(bool holds, const char* wanted, const Value& found) const {
        if (strict_ && !holds) fail("field \"%s\" wants %s, not %s", field_, wanted, found.toString());
    }

    // The container makes a default element first and `read` fills it, so a nil item still takes
    // its place: [1, nil] read into a vector of int gives 1 and 0.
    void append(const Value& value, const TypeInfo& type, void* container) {
        type.append(container, [&](void*, void* element) { read(value, type.element(), element); });
    }

    void readField(const Value& value, const FieldInfo& field, void* record) {
        // The outer name comes back after the nested read, so that a later error in the outer
        // field does not blame an inner one. When `read` throws, the name is not restored, but the
        // reader is then given up as well.
        const std::string_view outer = std::exchange(field_, field.name);
        read(value, field.type(), field.in(record));
        field_ = outer;
    }

    void readRecord(const Value& value, const TypeInfo& type, void* record) {
        expect(value.isMap() || (value.isList() && value.size() <= type.fields.size()), "a record", value);
        // A shorter list fills just the first fields. A longer one gets here in a lenient reading,
        // which drops the surplus.
        for (size_t i = 0; i < std::min(value.items().size(), type.fields.size()); ++i) {
            readField(value.items()[i], type.fields[i], record);
        }
        for (const auto& [name, entry] : value.entries()) {
            const auto field = std::ranges::find(type.fields, name.text(), &FieldInfo::name);
            if (field != type.fields.end()) {
                readField(entry, *field, record);
            } else if (strict_) {
                fail("unknown field \"%s\"", name.toString());
            }
        }
    }

    void readMap(const Value& value, const TypeInfo& type, void* map) {
        // Record text reads an empty table as a list.
        expect(value.isMap() || (value.isList() && value.size() == 0), "a map", value);
        type.clear(map);
        for (const auto& entry : value.entries()) {
            // JSON spells every key as a text.
            const bool spelt = type.key().kind != Kind::Text && entry.first.isText() && entry.first.toNumber();
            // For a map with int keys the text "12" becomes the number 12 before it is read, as a
            // strict reading would refuse the text. When two entries come to the same key, the
            // later one wins.
            type.append(map, [&](void* key, void* element) {
                read(spelt ? Value(entry.first.asInt64()) : entry.first, type.key(), key);
                read(entry.second, type.element(), element);
            });
        }
    }

    bool strict_;
    // Views a name inside a `FieldInfo`; empty until the first field is entered.
    std::string_view field_;
};

}  // namespace

// When this throws, the fields read before the error keep their new values.
void fromValue(const Value& value, const TypeInfo& type, void* object, Reading reading) {
    ValueReader(reading).read(value, type, object);
}
