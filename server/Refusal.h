#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "protocol/result_code.h"

namespace server {

/// Ends a request with a result code; whatever the request had changed or pushed is undone.
struct Refusal : std::runtime_error {
    explicit Refusal(int result) : runtime_error("refused with code " + std::to_string(result)), code(result) {}
    int code;
};

[[noreturn]] inline void refuse(int code) {
    throw Refusal(code);
}

inline void require(bool condition, int code = ResultCode::Failed) {
    if (!condition) refuse(code);
}

/// Adds a change to an amount that a player holds, or refuses with `code` where the sum would pass the end of its type
/// or fall below nothing, the amount left as it was: no grant wraps what is held round, and no charge takes more.
inline void addToHeld(int64_t& amount, int64_t difference, int code) {
    int64_t sum;
    require(!__builtin_add_overflow(amount, difference, &sum) && sum >= 0, code);
    amount = sum;
}

/// A count that a request carries times what one of it costs, gives or lasts, or a refusal with `code` where the count
/// is not above 0 or the product would pass the end of its type: a hostile count never wraps into a small price.
inline int64_t timesCount(int64_t unit, int64_t count, int code) {
    int64_t product = 0;
    require(count > 0 && !__builtin_mul_overflow(unit, count, &product), code);
    return product;
}

/// `found(ItemConfig.find(id))` gives the row, or refuses.
template <class T>
T& found(T* pointer, int code = ResultCode::Failed) {
    require(pointer != nullptr, code);
    return *pointer;
}

/// `found(box.mails, mailId)` gives a map's entry, or refuses.
template <class Map>
auto& found(Map& map, const typename Map::key_type& key, int code = ResultCode::Failed) {
    const auto entry = map.find(key);
    require(entry != map.end(), code);
    return entry->second;
}

}  // namespace server
