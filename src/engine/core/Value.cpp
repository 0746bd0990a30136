/*
 * Builds, copies, converts, prints and compares values of a kind known only at run time. The kind
 * tag tells which union member is in use; a text, list or map sits on the heap and belongs to one
 * value, so a copy is deep and a move hands over the pointer. Text is read as a number through
 * `parseNumber`, and reading the wrong kind ends in a fallback or a shared empty constant.
 */
#include "engine/core/Value.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Handed out by reference when there is nothing to return, so they must be constant and outlive
// every caller's use.
const Value kNil{};
const std::string kNoText;
const Value::List kNoItems;
const Value::Map kNoEntries;

// The whole text must spell a finite number: " +3 " gives 3, while "3x", "inf" and blanks give
// nothing. `from_chars` itself accepts neither leading blanks nor a plus.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == text.npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    if (text.starts_with('+')) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end() || !std::isfinite(double(number))) return std::nullopt;
    return number;
}

}  // namespace

Value::Value(const char* text) : Value(std::string(text)) {}
Value::Value(std::string_view text) : Value(std::string(text)) {}
Value::Value(std::string text) : kind_(Kind::Text), text_(new std::string(std::move(text))) {}
Value::Value(List items) : kind_(Kind::List), list_(new List(std::move(items))) {}
Value::Value(Map entries) : kind_(Kind::Map), map_(new Map(std::move(entries))) {}

Value Value::list(std::initializer_list<Value> items) {
    return List(items);
}
Value Value::map(std::initializer_list<std::pair<Value, Value>> entries) {
    return Map(entries);
}

Value::Value(const Value& other) : kind_(other.kind_), int_(other.int_) {
    // So far only the pointer has been copied; each value needs an object of its own, or both
    // destructors would delete the same one.
    if (isText()) text_ = new std::string(*other.text_);
    if (isList()) list_ = new List(*other.list_);
    if (isMap()) map_ = new Map(*other.map_);
}

// The source becomes absent, so its destructor leaves the object it handed over alone.
Value::Value(Value&& other) noexcept : kind_(std::exchange(other.kind_, Kind::Nil)), int_(other.int_) {}

// The argument is complete before the old content goes, so a value can be assigned one of its own
// items.
Value& Value::operator=(Value other) noexcept {
    std::swap(kind_, other.kind_);
    std::swap(int_, other.int_);
    return *this;
}

Value::~Value() {
    if (isText()) delete text_;
    if (isList()) delete list_;
    if (isMap()) delete map_;
}

bool Value::asBool(bool fallback) const {
    return isBool() ? int_ != 0 : fallback;
}

std::optional<double> Value::toNumber() const {
    switch (kind_) {
        case Kind::Int: return double(int_);
        case Kind::Real: return real_;
        case Kind::Text: return parseNumber<double>(*text_);
        default: return std::nullopt;
    }
}

int64_t Value::asInt64(int64_t fallback) const {
    // Just below 2^63, about 9.223e18, so the cast from a double cannot overflow.
    constexpr double kLimit = 9.2e18;
    if (kind_ == Kind::Int) return int_;
    // Whole texts skip the double, which would turn "9007199254740993" into ...992. "-2.5" fails
    // here and is rounded down to -3 below.
    if (const auto whole = isText() ? parseNumber<int64_t>(*text_) : std::nullopt) return *whole;
    const auto number = toNumber();
    return number && !std::isnan(*number) ? int64_t(std::clamp(std::floor(*number), -kLimit, kLimit)) : fallback;
}

int Value::asInt(int fallback) const {
    return int(
        std::clamp<int64_t>(asInt64(fallback), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double Value::asReal(double fallback) const {
    return toNumber().value_or(fallback);
}
const std::string& Value::text() const {
    return isText() ? *text_ : kNoText;
}
const Value::List& Value::items() const {
    return isList() ? *list_ : kNoItems;
}
const Value::Map& Value::entries() const {
    return isMap() ? *map_ : kNoEntries;
}
size_t Value::size() const {
    return items().size() + entries().size();
}

std::string Value::toString() const {
    switch (kind_) {
        case Kind::Nil: return "";
        case Kind::Bool: return int_ ? "true" : "false";
        case Kind::Int: return std::to_string(int_);
        case Kind::Real:
            // Below 1e18 a whole real fits the integer, so 3.0 reads "3"; infinities and NaN go to
            // the format call.
            if (real_ == std::floor(real_) && std::abs(real_) < 1e18) return std::to_string(int64_t(real_));
            return fmt::format("{:.14g}", real_);
        case Kind::Text: return *text_;
        default: break;
    }
    std::string inside;
    for (const Value& item : items()) inside += item.toString() + ",";
    for (const auto& [key, value] : entries()) inside += key.toString() + "=" + value.toString() + ",";
    if (!inside.empty()) inside.pop_back();
    return "{" + inside + "}";
}

const Value& Value::operator[](const Value& key) const {
    if (isList() && key.isNumber()) {
        // As unsigned, a negative index becomes huge, so one comparison rejects both ends.
        const auto index = uint64_t(key.asInt64(-1));
        return index < list_->size() ? (*list_)[index] : kNil;
    }
    for (const auto& entry : entries()) {
        if (entry.first == key) return entry.second;
    }
    return kNil;
}

Value& Value::push(Value item) {
    if (!isList()) *this = list();
    list_->push_back(std::move(item));
    return *this;
}

Value& Value::set(Value key, Value value) {
    if (!isMap()) *this = map();
    // A linear search; replacing a value keeps the entry's place, and setting an absent value
    // under a new key adds nothing.
    const auto entry = std::ranges::find(*map_, key, &Map::value_type::first);
    if (entry == map_->end()) {
        if (!value.isNil()) map_->emplace_back(std::move(key), std::move(value));
    } else if (value.isNil()) {
        map_->erase(entry);
    } else {
        entry->second = std::move(value);
    }
    return *this;
}

bool Value::operator==(const Value& other) const {
    // An integer equals a real of the same value, so 1 and 1.0 are the same map key; a boolean
    // never equals a number.
    if (kind_ != other.kind_) return isNumber() && other.isNumber() && asReal() == other.asReal();
    switch (kind_) {
        case Kind::Nil: return true;
        case Kind::Bool:
        case Kind::Int: return int_ == other.int_;
        case Kind::Real: return real_ == other.real_;
        case Kind::Text: return *text_ == *other.text_;
        case Kind::List: return *list_ == *other.list_;
        case Kind::Map: break;
    }
    return size() == other.size() &&
           std::ranges::all_of(*map_, [&](const auto& entry) { return other[entry.first] == entry.second; });
}
