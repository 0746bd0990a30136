/*
 * Both lookups share the bounds check in `text`, which also turns away position 0.
 */
#include "protocol/ContentParam.h"

std::string ContentParam::text(size_t position) const {
    return position >= 1 && position <= value.size() ? value[position - 1] : "";
}

int64_t ContentParam::number(size_t position) const {
    return Value(text(position)).asInt64();
}
