#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"

namespace {

using Json = nlohmann::json;

/// Builds a `Value` straight from the parser's events.
class ValueBuilder {
public:
    Value result;
    std::string problem;

    bool null() { return add({}); }
    bool boolean(bool flag) { return add(flag); }
    bool number_integer(int64_t number) { return add(number); }
    bool number_unsigned(uint64_t number) { return add(number > INT64_MAX ? Value(double(number)) : Value(number)); }
    bool number_float(double number, const std::string&) { return add(number); }
    bool string(std::string& text) { return add(std::move(text)); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(size_t) { return open(true); }
    bool start_array(size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& name) {
        levels_.back().entries.emplace_back(std::move(name), Value());
        return true;
    }

    bool parse_error(size_t, const std::string&, const std::exception& error) {
        problem = error.what();
        return false;
    }

private:
    static constexpr size_t kDeepest = 64;

    struct Level {
        bool isMap;
        Value::List items;
        Value::Map entries;
    };

    bool add(Value value) {
        if (levels_.empty()) {
            result = std::move(value);
        } else if (levels_.back().isMap) {
            levels_.back().entries.back().second = std::move(value);
        } else {
            levels_.back().items.push_back(std::move(value));
        }
        return true;
    }

    bool open(bool isMap) {
        levels_.push_back({isMap});
        if (levels_.size() > kDeepest) problem = "nested too deeply";
        return problem.empty();
    }

    bool close() {
        Level level = std::move(levels_.back());
        levels_.pop_back();
        return add(level.isMap ? Value(std::move(level.entries)) : Value(std::move(level.items)));
    }

    std::vector<Level> levels_;
};

void write(const Value& value, std::string& out) {
    switch (value.kind()) {
        case Value::Kind::Nil: out += "null"; return;
        case Value::Kind::Bool:
        case Value::Kind::Int: out += value.toString(); return;
        case Value::Kind::Real: out += Json(value.asReal()).dump(); return;
        case Value::Kind::Text: out += Json(value.text()).dump(-1, ' ', false, Json::error_handler_t::replace); return;
        default: break;
    }
    out += value.isList() ? '[' : '{';
    for (const Value& item : value.items()) {
        write(item, out);
        out += ',';
    }
    for (const auto& [key, entry] : value.entries()) {
        write(key.toString(), out);
        out += ':';
        write(entry, out);
        out += ',';
    }
    if (value.size() > 0) out.pop_back();
    out += value.isList() ? ']' : '}';
}

}  // namespace

Value parseJson(std::string_view text) {
    ValueBuilder builder;
    if (!Json::sax_parse(text, &builder)) throw Error(builder.problem);
    return std::move(builder.result);
}

std::optional<Value> tryParseJson(std::string_view text) {
    ValueBuilder builder;
    if (!Json::sax_parse(text, &builder)) return std::nullopt;
    return std::make_optional<Value>(std::move(builder.result));
}

std::string toJson(const Value& value) {
    std::string out;
    write(value, out);
    return out;
}
