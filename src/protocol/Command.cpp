/*
 * Flattens request arguments into the ordered scalars of `values_`: loose values recursively
 * through `addValue`, records field by field through `addTyped`, which hands its leaves to
 * `addValue`.
 */
#include "protocol/Command.h"

#include "engine/core/Error.h"

std::shared_ptr<void> detail::adoptRecord(void* record, void (*destroy)(void*)) {
    return {record, destroy};
}

Payload::Payload(std::initializer_list<Payload> parts) {
    for (const Payload& part : parts) add(part);
}

void Payload::addValue(const Value& value) {
    // A map of one entry passes, but only its value is added; the key is dropped.
    if (value.isMap() && value.size() > 1) fail("a payload cannot carry named fields: %s", value.toString());
    for (const Value& item : value.items()) addValue(item);
    for (const auto& entry : value.entries()) addValue(entry.second);
    if (!value.isNil() && !value.isList() && !value.isMap()) values_.push_back(value);
}

void Payload::addTyped(const TypeInfo& type, const void* object) {
    if (type.kind == TypeInfo::Kind::Record) {
        for (const FieldInfo& field : type.fields) addTyped(field.type(), field.in(object));
    } else if (type.forEach) {
        // A container's count goes before its elements, so a field holding 7 and 8 adds 2, 7, 8.
        // An optional scalar gets no count, while an optional record does.
        if (type.kind != TypeInfo::Kind::Optional || type.element().kind == TypeInfo::Kind::Record)
            addValue(type.size(object));
        type.forEach(object, [&](const void* key, const void* element) {
            if (key) addTyped(type.key(), key);
            addTyped(type.element(), element);
        });
    } else {
        addValue(toValue(type, object));
    }
}
