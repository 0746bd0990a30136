/*
 * Reads JSON text with one hand-written cursor and writes `Value` trees back as JSON. `read`
 * builds a tree and words the problem when the text is malformed; `readInto` fills a typed object
 * directly and answers just yes or no; `spellingOf` and `partsOf` cut out pieces of the text
 * without reading the values. All of them move `at_` on from the beginning, so a `Reader` serves
 * for one call. The nested lists and maps of a tree collect on two stacks that belong to the
 * thread. The nlohmann library takes part in writing alone, for reals and texts.
 */
#include "engine/core/Json.h"

#include "engine/core/JsonRecords.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/core/Fields.h"

namespace {

using Json = nlohmann::json;

/// Reads JSON text into a `Value`, building each list and map at its final size from a stack that all of them share.
class Reader {
public:
    // Views the text without copying it, so the text must outlive the reader and the spellings cut
    // from it.
    explicit Reader(std::string_view text) : start_(text.data()), at_(text.data()), end_(text.data() + text.size()) {}

    /// The whole text as one value; false, with `problem` set, when it is malformed.
    bool read(Value& result) {
        // What a malformed text left behind.
        items_.clear();
        entries_.clear();
        // A byte order mark may come first.
        if (end_ - at_ >= 3 && std::string_view(at_, 3) == "\xEF\xBB\xBF") at_ += 3;
        // `readValue` does not pass over blanks itself; whoever calls it does so first.
        skipBlanks();
        if (!readValue(result, 0)) return false;
        skipBlanks();
        return at_ == end_ || failed("something follows the value");
    }

    /// The whole text into `object`, as `fromValue` reads the tree strictly; false for anything that it would read
    /// otherwise or refuse, and what `object` then holds is not to be used.
    bool readInto(const TypeInfo& type, void* object) {
        // A `Dynamic` field is read by `readValue`, which uses the stacks here too.
        items_.clear();
        entries_.clear();
        if (end_ - at_ >= 3 && std::string_view(at_, 3) == "\xEF\xBB\xBF") at_ += 3;
        skipBlanks();
        if (!readTyped(type, object, 0)) return false;
        skipBlanks();
        return at_ == end_;
    }

    /// See `spellingOfField`.
    std::string_view spellingOf(std::string_view name) {
        if (end_ - at_ >= 3 && std::string_view(at_, 3) == "\xEF\xBB\xBF") at_ += 3;
        skipBlanks();
        if (at_ == end_) return {};
        // A record written by position: its first item is given, whatever `name` is. For [7, "a"]
        // that is 7.
        if (*at_ == '[') {
            ++at_;
            return skipValue();
        }
        if (*at_ != '{') return {};
        ++at_;
        do {
            const std::string_view key = readPlainKey();
            if (key.data() == nullptr || !accept(':')) return {};
            const std::string_view value = skipValue();
            // The first match ends the search, so what follows it in the text is not looked at. An
            // empty spelling means that no value stands here, and ends the search as well.
            if (key == name || value.empty()) return value;
        } while (accept(','));
        return {};
    }

    /// See `jsonParts`.
    bool partsOf(bool list, std::vector<std::pair<std::string, std::string_view>>& parts) {
        if (end_ - at_ >= 3 && std::string_view(at_, 3) == "\xEF\xBB\xBF") at_ += 3;
        const char open = list ? '[' : '{', close = list ? ']' : '}';
        if (!accept(open)) return false;
        if (!accept(close)) {
            do {
                std::string key;
                if (!list) {
                    skipBlanks();
                    // The key is decoded, escapes and all, while the value stays as it is spelt.
                    if (at_ == end_ || *at_ != '"' || !readText(key) || !accept(':')) return false;
                }
                const std::string_view spelling = skipValue();
                // Two commas in a row, as in [1,,2], leave an empty spelling between them.
                if (spelling.empty()) return false;
                // The parts of a list have an empty key.
                parts.emplace_back(std::move(key), spelling);
            } while (accept(','));
            if (!accept(close)) return false;
        }
        skipBlanks();
        return at_ == end_;
    }

    std::string problem;

private:
    // Bounds the recursion, and with it the use of the call stack: 64 lists and maps inside one
    // another are read, a 65th is refused.
    static constexpr int kDeepest = 64;

    bool failed(std::string_view what) {
        // The first problem stands; a later one would just be its consequence.
        if (!problem.empty()) return false;
        int line = 1;
        const char* lineStart = start_;
        for (const char* c = start_; c < at_; ++c) {
            if (*c == '\n') ++line, lineStart = c + 1;
        }
        problem = fmt::format("malformed JSON at line {}, column {}: {}", line, at_ - lineStart + 1, what);
        return false;
    }

    void skipBlanks() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool accept(char wanted) {
        // Blanks stay passed over even when the wanted character is not there.
        skipBlanks();
        if (at_ == end_ || *at_ != wanted) return false;
        ++at_;
        return true;
    }

    // Does not look at what follows the word: in "nullx" the x is left for the caller, which finds
    // neither a comma, a closing bracket nor the end.
    bool readWord(std::string_view word) {
        if (std::string_view(at_, size_t(end_ - at_)).starts_with(word)) {
            at_ += word.size();
            return true;
        }
        return failed("expected a value");
    }

    // `depth` counts the lists and maps around this value. On failure `out` may already have been
    // changed.
    bool readValue(Value& out, int depth) {
        if (at_ == end_) return failed("the text ends where a value should be");
        switch (*at_) {
            case '{': return readMap(out, depth + 1);
            case '[': return readList(out, depth + 1);
            case '"': {
                std::string text;
                if (!readText(text)) return false;
                out = Value(std::move(text));
                return true;
            }
            case 't': out = true; return readWord("true");
            case 'f': out = false; return readWord("false");
            case 'n': out = Value(); return readWord("null");
            // Whatever can begin no other value comes here too, which is why `readNumber` says
            // "expected a value" when it finds no digit.
            default: return readNumber(out);
        }
    }

    /// What a list or map put on its stack from `base` on, moved into one of its own of just that size.
    template <class Stack>
    static Value takeFrom(Stack& stack, size_t base) {
        Stack own(std::make_move_iterator(stack.begin() + ptrdiff_t(base)), std::make_move_iterator(stack.end()));
        // Drops the moved-from rest, so that the list or map around this one finds its own items
        // on top again.
        stack.resize(base);
        return Value(std::move(own));
    }

    bool readList(Value& out, int depth) {
        if (depth > kDeepest) return failed("nested too deeply");
        ++at_;
        // In [1,[2,3]] the outer list starts at 0 and puts 1 on the stack. The inner one starts at
        // 1, adds 2 and 3, takes both off as its own list, and is then pushed itself. The outer
        // one finally takes two items from 0 on.
        const size_t base = items_.size();
        if (!accept(']')) {
            // After a comma a value must follow: in [1,] the bracket is refused as a value.
            do {
                skipBlanks();
                if (at_ != end_ && *at_ != '[' && *at_ != '{') {
                    // A plain value is read in its place; a list or map, which grows the stack, beside it.
                    if (!readValue(items_.emplace_back(), depth)) return false;
                    // In a do-while loop this goes on to the condition, so the comma is still
                    // asked for.
                    continue;
                }
                // Reading a nested list can make `items_` move its storage, which would leave a
                // reference into it dangling. The end of the text also comes this way, for
                // `readValue` to report.
                Value item;
                if (!readValue(item, depth)) return false;
                items_.push_back(std::move(item));
            } while (accept(','));
            if (!accept(']')) return failed("expected ',' or ']'");
        }
        out = takeFrom(items_, base);
        return true;
    }

    bool readMap(Value& out, int depth) {
        if (depth > kDeepest) return failed("nested too deeply");
        ++at_;
        const size_t base = entries_.size();
        if (!accept('}')) {
            do {
                skipBlanks();
                std::string key;
                if (at_ == end_ || *at_ != '"') return failed("expected a key");
                if (!readText(key)) return false;
                if (!accept(':')) return failed("expected ':'");
                skipBlanks();
                // Key and value stay off the stack until both are complete, because a nested map
                // puts its own entries there meanwhile.
                Value value;
                if (!readValue(value, depth)) return false;
                entries_.emplace_back(std::move(key), std::move(value));
            } while (accept(','));
            if (!accept('}')) return failed("expected ',' or '}'");
        }
        out = takeFrom(entries_, base);
        return true;
    }

    // Checks the number against the JSON grammar first and converts the characters afterwards,
    // since `from_chars` would also take spellings that JSON forbids, such as 01.
    bool readNumber(Value& out) {
        const char* first = at_;
        const auto digits = [&] {
            const char* from = at_;
            while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
            return at_ > from;
        };
        if (at_ != end_ && *at_ == '-') ++at_;
        const char* whole = at_;
        if (!digits()) return failed("expected a value");
        // 0 and 0.5 pass, 01 does not.
        if (*whole == '0' && at_ - whole > 1) return failed("a number begins with 0");
        // The spelling decides, not the value: 1.0 and 1e3 are reals.
        bool isInteger = true;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            if (!digits()) return failed("expected digits after '.'");
            isInteger = false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!digits()) return failed("expected digits in the exponent");
            isInteger = false;
        }
        if (isInteger) {
            // Beyond 64 bits a whole number is read as a real.
            if (*first == '-') {
                int64_t number = 0;
                if (std::from_chars(first, at_, number).ec == std::errc()) return out = number, true;
            } else {
                uint64_t number = 0;
                if (std::from_chars(first, at_, number).ec == std::errc()) {
                    // 9223372036854775808 still fits the unsigned type but not `int64_t`, so it
                    // becomes a real as well.
                    out = number > INT64_MAX ? Value(double(number)) : Value(number);
                    return true;
                }
            }
        }
        // Reached by reals and by whole numbers that did not fit above.
        double number = 0;
        // `from_chars` reports too small and too large alike and leaves `number` unset. `strtod`
        // tells them apart: 1e-400 comes out as 0, 1e400 as infinity. It needs a terminated
        // string, hence the copy.
        if (std::from_chars(first, at_, number).ec != std::errc()) {
            // Out of range: what is too small is read as the nearest real, what is too large is refused.
            number = std::strtod(std::string(first, at_).c_str(), nullptr);
            if (std::isinf(number)) return failed("a number too large");
        }
        out = number;
        return true;
    }

    // Reading into typed objects. Every refusal returns false at once: the tree's reading then tells what is wrong.

    bool readTyped(const TypeInfo& type, void* object, int depth) {
        using Kind = TypeInfo::Kind;
        skipBlanks();
        if (at_ == end_) return false;
        // An absent value leaves the object as it is, whatever its type.
        if (*at_ == 'n') return readWord("null");
        switch (type.kind) {
            case Kind::Bool: {
                const bool truth = *at_ == 't';
                // A word that begins with neither t nor f is refused without being read.
                if (!(truth ? readWord("true") : *at_ == 'f' && readWord("false"))) return false;
                *static_cast<bool*>(object) = truth;
                return true;
            }
            case Kind::Int: {
                int64_t whole = 0;
                if (!readWholeNumber(whole)) return false;
                // A number that an int cannot hold is refused, not cut down.
                if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) return false;
                *static_cast<int*>(object) = int(whole);
                return true;
            }
            case Kind::Int64: return readWholeNumber(*static_cast<int64_t*>(object));
            case Kind::Real: {
                if (int64_t whole = 0; readShortWholeNumber(whole)) {
                    *static_cast<double*>(object) = double(whole);
                    return true;
                }
                Value number;
                if (!readScalarNumber(number)) return false;
                *static_cast<double*>(object) = number.asReal();
                return true;
            }
            case Kind::Text: {
                if (*at_ != '"') return false;
                std::string& text = *static_cast<std::string*>(object);
                // `readText` appends, so the old text has to go first.
                text.clear();
                return readText(text);
            }
            case Kind::Dynamic: {
                Value value;
                if (!readValue(value, depth)) return false;
                if (!value.isNil()) *static_cast<Value*>(object) = std::move(value);
                return true;
            }
            case Kind::Record: return readTypedRecord(type, object, depth + 1);
            case Kind::Optional: {
                bool read = false;
                // The callback returns nothing, so the outcome leaves it through `read`. A null
                // was dealt with above and does not get here, so it creates no element.
                type.append(object, [&](void*, void* element) { read = readTyped(type.element(), element, depth); });
                return read;
            }
            case Kind::List: {
                // Counts depth as `readList` does, so that both ways of reading refuse the same
                // nesting.
                if (*at_ != '[' || depth + 1 > kDeepest) return false;
                ++at_;
                type.clear(object);
                if (accept(']')) return true;
                const TypeInfo& element = type.element();
                do {
                    bool read = false;
                    // A null item leaves the default element in place, as in the tree's reading. A
                    // refused item has been added all the same, one reason why the object is of no
                    // use after a failure.
                    type.append(object, [&](void*, void* item) { read = readTyped(element, item, depth + 1); });
                    if (!read) return false;
                } while (accept(','));
                return accept(']');
            }
            case Kind::Map: return readTypedMap(type, object, depth + 1);
        }
        return false;
    }

    /// A number where a scalar is wanted: anything else is refused.
    bool readScalarNumber(Value& number) {
        // Looks at the character without checking for the end; `readTyped` has made sure that
        // there is one.
        if (*at_ != '-' && (*at_ < '0' || *at_ > '9')) return false;
        if (int64_t whole = 0; readShortWholeNumber(whole)) {
            number = whole;
            return true;
        }
        return readNumber(number);
    }

    /// A number that `readNumber` reads as a whole one, and only such.
    bool readWholeNumber(int64_t& whole) {
        if (readShortWholeNumber(whole)) return true;
        Value number;
        // 1.0 comes back as a real and is refused, even though its value is whole.
        if (!readScalarNumber(number) || number.kind() != Value::Kind::Int) return false;
        whole = number.asInt64();
        return true;
    }

    /// Most numbers are short whole ones, which are read here at once, as `readNumber` reads them; false, and nothing
    /// read, for any other.
    bool readShortWholeNumber(int64_t& whole) {
        // The largest number of 18 digits, 999999999999999999, lies below the limit of `int64_t`,
        // so the loop cannot overflow; with 19 digits it could.
        constexpr int kSafeDigits = 18;
        // Steps over a minus sign, if there is one.
        const char* first = at_ + (at_ != end_ && *at_ == '-');
        const char* digit = first;
        int64_t read = 0;
        while (digit != end_ && *digit >= '0' && *digit <= '9' && digit - first < kSafeDigits) {
            read = read * 10 + (*digit++ - '0');
        }
        // Asks for at least one digit, no needless leading 0, and an end of the number right here.
        // 12.5 stops at the point and fails, and so does a number with a 19th digit.
        const bool plain =
            digit != first && (*first != '0' || digit - first == 1) &&
            (digit == end_ || (*digit != '.' && *digit != 'e' && *digit != 'E' && (*digit < '0' || *digit > '9')));
        if (!plain) return false;
        whole = *at_ == '-' ? -read : read;
        // The cursor moves on success alone, so that the slower readers can start again from the
        // sign.
        at_ = digit;
        return true;
    }

    bool readTypedRecord(const TypeInfo& type, void* record, int depth) {
        if (depth > kDeepest) return false;
        const std::vector<FieldInfo>& fields = type.fields;
        const auto readField = [&](const FieldInfo& field) { return readTyped(field.type(), field.in(record), depth); };
        if (*at_ == '[') {
            // By position.
            ++at_;
            if (accept(']')) return true;
            size_t index = 0;
            do {
                // More items than fields are refused; with fewer, the remaining fields keep what
                // they hold.
                if (index == fields.size() || !readField(fields[index++])) return false;
            } while (accept(','));
            return accept(']');
        }
        if (*at_ != '{') return false;
        ++at_;
        if (accept('}')) return true;
        // Rows mostly give their fields in the record's order: the one after the last that was found is tried first.
        size_t next = 0;
        do {
            const std::string_view name = readPlainKey();
            if (name.data() == nullptr || !accept(':')) return false;
            // With the fields id, name and count, the keys "id", "count", "name" go like this: id
            // matches at 0; count is not the name expected at 1, and the search finds it at 2;
            // then `next` is past the end, and the search finds name at 1.
            if (next >= fields.size() || fields[next].name != name) {
                next = size_t(std::ranges::find(fields, name, &FieldInfo::name) - fields.begin());
                // An unknown field is refused, as a strict reading of the tree does.
                if (next == fields.size()) return false;
            }
            if (!readField(fields[next++])) return false;
        } while (accept(','));
        return accept('}');
    }

    bool readTypedMap(const TypeInfo& type, void* map, int depth) {
        using Kind = TypeInfo::Kind;
        if (depth > kDeepest) return false;
        // Record text writes an empty table as a list.
        if (*at_ == '[') {
            ++at_;
            type.clear(map);
            // A list with anything in it is no map and is refused.
            return accept(']');
        }
        if (*at_ != '{') return false;
        ++at_;
        type.clear(map);
        if (accept('}')) return true;
        const TypeInfo& keyType = type.key();
        const TypeInfo& element = type.element();
        // JSON spells every key as a text; one that a number is read from must be a plain whole number, which the
        // tree's reading through a real keeps exactly.
        constexpr int64_t kExactInReals = int64_t(1) << 53;
        do {
            const std::string_view spelt = readPlainKey();
            if (spelt.data() == nullptr || !accept(':')) return false;
            int64_t number = 0;
            if (keyType.kind == Kind::Int || keyType.kind == Kind::Int64) {
                const auto [end, error] = std::from_chars(spelt.data(), spelt.data() + spelt.size(), number);
                // The number must use up the whole key, so "12a" and "+5" are refused.
                if (spelt.empty() || error != std::errc() || end != spelt.data() + spelt.size()) return false;
                if (keyType.kind == Kind::Int
                        ? number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()
                        : number < -kExactInReals || number > kExactInReals) {
                    return false;
                }
            } else if (keyType.kind != Kind::Text) {
                // Other kinds of key are left to the tree's reading.
                return false;
            }
            bool read = false;
            // The entry goes into the map after this callback has filled both parts; a repeated
            // key replaces the earlier entry.
            type.append(map, [&](void* key, void* value) {
                if (keyType.kind == Kind::Int) {
                    *static_cast<int*>(key) = int(number);
                } else if (keyType.kind == Kind::Int64) {
                    *static_cast<int64_t*>(key) = number;
                } else {
                    static_cast<std::string*>(key)->assign(spelt);
                }
                read = readTyped(element, value, depth);
            });
            if (!read) return false;
        } while (accept(','));
        return accept('}');
    }

    /// A key of printable ASCII without escapes, as the text holds it; null for any other.
    std::string_view readPlainKey() {
        skipBlanks();
        // A refused key has null data, while the empty key "" points into the text; callers
        // therefore test `data()` and not `empty()`.
        if (at_ == end_ || *at_ != '"') return {};
        const char* first = ++at_;
        while (at_ != end_ && uint8_t(*at_) >= 0x20 && uint8_t(*at_) < 0x80 && *at_ != '"' && *at_ != '\\') ++at_;
        if (at_ == end_ || *at_ != '"') return {};
        // The length is taken up to the closing quote, and the cursor ends behind it.
        return {first, size_t(at_++ - first)};
    }

    /// Passes over one value, without reading it, and gives its spelling; empty when the text ends first. What it
    /// passes over may still be malformed.
    std::string_view skipValue() {
        skipBlanks();
        const char* first = at_;
        int depth = 0;
        while (at_ != end_) {
            const char c = *at_;
            if (c == '"') {
                // Brackets and commas inside a string do not count. A backslash takes the next
                // character with it, so an escaped quote does not end the string.
                for (++at_; at_ != end_ && *at_ != '"'; ++at_) {
                    if (*at_ == '\\' && at_ + 1 != end_) ++at_;
                }
                if (at_ == end_) return {};
                ++at_;
            } else if (c == '[' || c == '{') {
                ++depth, ++at_;
            } else if (c == ']' || c == '}' || c == ',') {
                // At depth 0 this character belongs to the list or map around the value and is
                // left for the caller.
                if (depth == 0) break;
                if (c != ',') --depth;
                ++at_;
            } else {
                ++at_;
            }
            // A string, list or map ends with its own closing character. A number or word has none
            // and runs on to the next delimiter, so "12 ," first gives "12 " and then loses its
            // blank.
            if (depth == 0 && (c == '"' || c == ']' || c == '}')) break;
        }
        while (at_ > first && (at_[-1] == ' ' || at_[-1] == '\t' || at_[-1] == '\r' || at_[-1] == '\n')) --at_;
        return {first, size_t(at_ - first)};
    }

    /// Four hexadecimal digits after "\u".
    bool readCodeUnit(unsigned& unit) {
        // Comparing the end pointer makes sure that all four characters are digits; "12g4" stops
        // at the g.
        if (end_ - at_ < 4 || std::from_chars(at_, at_ + 4, unit, 16).ptr != at_ + 4) {
            return failed("expected four hexadecimal digits after \\u");
        }
        at_ += 4;
        return true;
    }

    bool readEscape(std::string& text) {
        if (at_ == end_) return failed("the text ends inside a string");
        const char kind = *at_++;
        switch (kind) {
            case '"': text += '"'; return true;
            case '\\': text += '\\'; return true;
            case '/': text += '/'; return true;
            case 'b': text += '\b'; return true;
            case 'f': text += '\f'; return true;
            case 'n': text += '\n'; return true;
            case 'r': text += '\r'; return true;
            case 't': text += '\t'; return true;
            case 'u': break;
            default: return failed("an unknown escape");
        }
        unsigned point = 0;
        if (!readCodeUnit(point)) return false;
        // JSON spells a character above U+FFFF as two code units, a high surrogate and then a low
        // one; neither stands for a character by itself.
        if (point >= 0xDC00 && point <= 0xDFFF) return failed("a lone low surrogate");
        if (point >= 0xD800 && point <= 0xDBFF) {
            unsigned low = 0;
            if (!(end_ - at_ >= 2 && at_[0] == '\\' && at_[1] == 'u')) return failed("a high surrogate alone");
            at_ += 2;
            if (!readCodeUnit(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return failed("a high surrogate without its low one");
            point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
        }
        // Encodes the character as UTF-8. 0xE9 takes two bytes: 0xC0 | 3 is 0xC3, and 0x80 | 0x29
        // is 0xA9.
        if (point < 0x80) {
            text += char(point);
        } else if (point < 0x800) {
            text += char(0xC0 | point >> 6);
            text += char(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            text += char(0xE0 | point >> 12);
            text += char(0x80 | (point >> 6 & 0x3F));
            text += char(0x80 | (point & 0x3F));
        } else {
            text += char(0xF0 | point >> 18);
            text += char(0x80 | (point >> 12 & 0x3F));
            text += char(0x80 | (point >> 6 & 0x3F));
            text += char(0x80 | (point & 0x3F));
        }
        return true;
    }

    /// The bytes of one character of UTF-8 that begins with a byte above 0x7F; 0 when it is ill-formed.
    size_t characterLength() const {
        // Past the end this gives 0, which lies in no range of following bytes, so a character
        // that is cut off counts as ill-formed.
        const auto byte = [&](ptrdiff_t i) { return at_ + i < end_ ? uint8_t(at_[i]) : 0; };
        const auto follows = [&](ptrdiff_t i, uint8_t low = 0x80, uint8_t high = 0xBF) {
            return byte(i) >= low && byte(i) <= high;
        };
        const uint8_t lead = byte(0);
        // 0xC0 and 0xC1 are left out because they could begin only needlessly long spellings.
        if (lead >= 0xC2 && lead <= 0xDF) return follows(1) ? 2 : 0;
        // A second byte below 0xA0 would spell a character that fits in two bytes.
        if (lead == 0xE0) return follows(1, 0xA0) && follows(2) ? 3 : 0;
        // The lower limit on the second byte's range end keeps out the surrogates, 0xD800 to
        // 0xDFFF. This must stand before the general case below, whose range includes 0xED.
        if (lead == 0xED) return follows(1, 0x80, 0x9F) && follows(2) ? 3 : 0;
        if (lead >= 0xE1 && lead <= 0xEF) return follows(1) && follows(2) ? 3 : 0;
        if (lead == 0xF0) return follows(1, 0x90) && follows(2) && follows(3) ? 4 : 0;
        if (lead >= 0xF1 && lead <= 0xF3) return follows(1) && follows(2) && follows(3) ? 4 : 0;
        // A second byte above 0x8F would go beyond U+10FFFF, the last character.
        if (lead == 0xF4) return follows(1, 0x80, 0x8F) && follows(2) && follows(3) ? 4 : 0;
        return 0;
    }

    /// A string, from its opening quote.
    bool readText(std::string& text) {
        ++at_;
        for (;;) {
            // Plain ASCII is appended in whole runs; just escapes and longer characters are
            // handled one at a time.
            const char* run = at_;
            while (at_ != end_ && uint8_t(*at_) >= 0x20 && uint8_t(*at_) < 0x80 && *at_ != '"' && *at_ != '\\') ++at_;
            text.append(run, at_);
            if (at_ == end_) return failed("the text ends inside a string");
            const uint8_t next = uint8_t(*at_);
            if (next == '"') {
                ++at_;
                return true;
            }
            if (next == '\\') {
                ++at_;
                if (!readEscape(text)) return false;
            } else if (next < 0x20) {
                return failed("a control character inside a string");
            } else if (const size_t length = characterLength()) {
                text.append(at_, length);
                at_ += length;
            } else {
                return failed("ill-formed UTF-8 inside a string");
            }
        }
    }

    // Kept for `failed`, which counts lines from here.
    const char* start_;
    const char* at_;
    const char* end_;
    /// The items and entries of the lists and maps being read, shared by all readings on a thread so that their room
    /// is made once.
    static inline thread_local std::vector<Value> items_;
    // Since a reading clears the stacks when it starts, no second one may begin on the same thread
    // while the first is under way.
    static inline thread_local Value::Map entries_;
};

void write(const Value& value, std::string& out) {
    switch (value.kind()) {
        case Value::Kind::Nil: out += "null"; return;
        case Value::Kind::Bool:
        case Value::Kind::Int: out += value.toString(); return;
        // Keeps reals apart from whole numbers, 2.0 being written as "2.0". Infinity and NaN,
        // which JSON cannot spell, become null.
        case Value::Kind::Real: out += Json(value.asReal()).dump(); return;
        // Writes on one line and leaves non-ASCII characters as they are. Ill-formed UTF-8 is
        // replaced by U+FFFD, where the library's default would throw.
        case Value::Kind::Text: out += Json(value.text()).dump(-1, ' ', false, Json::error_handler_t::replace); return;
        default: break;
    }
    out += value.isList() ? '[' : '{';
    for (const Value& item : value.items()) {
        write(item, out);
        out += ',';
    }
    for (const auto& [key, entry] : value.entries()) {
        // A key is written as a text whatever its kind, so the number 5 becomes "5"; `fromValue`
        // turns it back for a map with number keys.
        write(key.toString(), out);
        out += ':';
        write(entry, out);
        out += ',';
    }
    // Removes the comma after the last item. In an empty list or map the last character is the
    // opening bracket, which has to stay.
    if (value.size() > 0) out.pop_back();
    out += value.isList() ? ']' : '}';
}

}  // namespace

Value parseJson(std::string_view text) {
    Reader reader(text);
    Value result;
    // The message carries the line and column at which the reading stopped.
    if (!reader.read(result)) throw Error(reader.problem);
    return result;
}

std::optional<Value> tryParseJson(std::string_view text) {
    Reader reader(text);
    Value result;
    if (!reader.read(result)) return std::nullopt;
    return result;
}

bool readJsonInto(std::string_view text, const TypeInfo& type, void* object) {
    // On false the object may be partly filled, so the caller has to start from a fresh one.
    return Reader(text).readInto(type, object);
}

std::string_view spellingOfField(std::string_view text, std::string_view name) {
    // The result points into `text` and is valid for as long as that is.
    return Reader(text).spellingOf(name);
}

std::string toJson(const Value& value) {
    std::string out;
    write(value, out);
    return out;
}

std::optional<std::vector<std::pair<std::string, std::string_view>>> jsonParts(std::string_view text, bool list) {
    std::vector<std::pair<std::string, std::string_view>> parts;
    // Parts found before a failure are dropped with the vector, so the caller gets either all of
    // them or none.
    if (!Reader(text).partsOf(list, parts)) return std::nullopt;
    return parts;
}
