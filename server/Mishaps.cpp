#include "server/Mishaps.h"

#include <limits>

#include "engine/core/Random.h"
#include "protocol/codec.h"

namespace server {

namespace {

/// Leaves a number as it is half the time, and else puts it at 0, at −1 or at its type's largest value.
template <class Number>
void putAtAnEdge(Number& number, Random& random) {
    switch (random.between(0, 5)) {
        case 0: number = 0; return;
        case 1: number = -1; return;
        case 2: number = std::numeric_limits<Number>::max(); return;
        default: return;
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
        case Kind::Bool:
        case Kind::Text:
        case Kind::Dynamic: return;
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
