#include "server/Mishaps.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "protocol/codec.h"

namespace server {

namespace {

/// Leaves a number as it is half the time, and else puts it at 0, at −1, at its type's largest value or at its
/// smallest (for a real the most negative, not the least positive).
template <class Number>
void putAtAnEdge(Number& number, Random& random) {
    switch (random.between(0, 7)) {
        case 0: number = 0; return;
        case 1: number = -1; return;
        case 2: number = std::numeric_limits<Number>::max(); return;
        case 3: number = std::numeric_limits<Number>::lowest(); return;
        default: return;
    }
}

/// The numbers inside a dynamic value, in its lists and its maps' values too, each as `putAtAnEdge` leaves it; its
/// texts, booleans and a map's keys stay.
void putAtEdges(Value& value, Random& random) {
    switch (value.kind()) {
        case Value::Kind::Int: {
            int64_t number = value.asInt64();
            putAtAnEdge(number, random);
            value = number;
            return;
        }
        case Value::Kind::Real: {
            double number = value.asReal();
            putAtAnEdge(number, random);
            value = number;
            return;
        }
        case Value::Kind::List: {
            Value list = Value::list();
            for (Value item : value.items()) {
                putAtEdges(item, random);
                list.push(std::move(item));
            }
            value = std::move(list);
            return;
        }
        case Value::Kind::Map: {
            Value map = Value::map();
            for (auto [key, item] : value.entries()) {
                putAtEdges(item, random);
                map.set(std::move(key), std::move(item));
            }
            value = std::move(map);
            return;
        }
        case Value::Kind::Nil:
        case Value::Kind::Bool:
        case Value::Kind::Text: return;
    }
}

void putAtEdges(const TypeInfo& type, void* object, const void* code, Random& random) {
    using Kind = TypeInfo::Kind;
    switch (type.kind) {
        case Kind::Int:
            if (object != code) putAtAnEdge(*static_cast<int*>(object), random);
            return;
        case Kind::Int64: return putAtAnEdge(*static_cast<int64_t*>(object), random);
        case Kind::Real: return putAtAnEdge(*static_cast<double*>(object), random);
        case Kind::Record:
            for (const FieldInfo& field : type.fields) putAtEdges(field.type(), field.in(object), code, random);
            return;
        case Kind::Optional:
        case Kind::List:
        case Kind::Map:
            // A map's keys stay, so that no two come to be one; the elements are the container's own, as it is
            // packed again before anything else reads it.
            type.forEach(object, [&](const void*, const void* element) {
                putAtEdges(type.element(), const_cast<void*>(element), code, random);
            });
            return;
        case Kind::Dynamic: return putAtEdges(*static_cast<Value*>(object), random);
        case Kind::Bool:
        case Kind::Text: return;
    }
}

}  // namespace

std::string numbersAtTheirEdges(const RecordType& type, std::string_view body, uint64_t seed) {
    if (!type.info) return std::string(body);
    const std::shared_ptr<void> record = type.create();
    try {
        BodyReader(body).read(type.info(), record.get());
    } catch (const DecodeError&) {
        return std::string(body);
    }
    Random random(seed);
    putAtEdges(type.info(), record.get(), findResultCode(type.info(), record.get()), random);
    return packRecord(type.info(), record.get());
}

}  // namespace server
