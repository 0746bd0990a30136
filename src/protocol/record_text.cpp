/*
 * Reads and writes values as Lua table text. Reading is a recursive descent in `Parser`, which
 * hands each table's fields to a `TableBuilder`; that decides at the end whether they make a list
 * or a map. Malformed text throws `Unreadable`, which the two unserialize functions catch and turn
 * into an absent value. Writing recurses over the value, either in a compact form or in a full one
 * with every key in brackets.
 */
#include "protocol/record_text.h"

#include <charconv>
#include <map>
#include <unordered_map>

#include "engine/core/Format.h"

namespace common_util {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
/// A letter, a digit or "_" of ASCII.
bool isNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
}
bool isKeyword(std::string_view word) {
    return word == "true" || word == "false" || word == "nil";
}

// The writer and the reader share this test, so a key written bare can be read bare. "hp_1"
// passes; "1hp", "true" and an empty word do not.
bool isName(std::string_view word) {
    return !word.empty() && !isDigit(word[0]) && !isKeyword(word) && std::ranges::all_of(word, isNameByte);
}

/// The key as a whole number, when it is one.
std::optional<int64_t> wholeNumberOf(const Value& key) {
    if (key.kind() == Value::Kind::Int) return key.asInt64();
    // A real that equals its whole part counts, so 2.0 and 2 name the same field, while 2.5 is no
    // whole number.
    if (key.isNumber() && key == key.asInt64()) return key.asInt64();
    return std::nullopt;
}

/// Collects a table's fields; those that continue the list part are kept apart, so that long lists stay cheap. The
/// others of a large table are found through an index by their number or text, so that a table of many keyed rows is
/// read in linear time; those of a small one, as most are, by looking through them.
class TableBuilder {
public:
    void set(const Value& key, Value value) {
        const int64_t position = wholeNumberOf(key).value_or(0);
        if (position >= 1 && position <= std::ssize(items_)) {
            items_[position - 1] = std::move(value);
        } else if (position == std::ssize(items_) + 1) {
            // The later assignment holds: in {[2]="x","a","b"} the "x" waits among the others
            // until "b" takes place 2, and must then go.
            setOther(key, {});
            items_.push_back(std::move(value));
        } else {
            setOther(key, std::move(value));
        }
    }

    Value finish() {
        while (!items_.empty() && items_.back().isNil()) items_.pop_back();
        // Keys given out of order join the list here: for {[2]="b",[1]="a"} it holds only "a" so
        // far, then finds 2 among the others. `set` also clears the entry there, so that
        // `noOthers` can hold.
        for (Value next; !(next = other(int64_t(items_.size() + 1))).isNil();) set(int64_t(items_.size() + 1), next);
        const bool noOthers = std::ranges::all_of(others_, [](const auto& entry) { return entry.second.isNil(); });
        if (noOthers && std::ranges::none_of(items_, &Value::isNil)) return std::move(items_);
        // A gap makes the table a map: {1,nil,3} becomes entries for 1 and 3, while {1,2,nil} has
        // lost its end above and stays a list.
        Value::Map entries;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i].isNil()) entries.emplace_back(i + 1, std::move(items_[i]));
        }
        for (auto& [key, value] : others_) {
            if (!value.isNil()) entries.emplace_back(std::move(key), std::move(value));
        }
        return entries;
    }

private:
    /// Fewer other fields than these are looked through.
    static constexpr size_t kIndexedFrom = 16;

    /// Where the entry of `key` lies in `others_`, or nullptr when the key has none. Of the entries of one key, one
    /// that was removed and those set after it, the last.
    size_t* slotOf(const Value& key) {
        const auto number = wholeNumberOf(key);
        if (!indexed_ && (number || key.isText())) {
            // From the back, so that an entry set again after its removal is found before the
            // absent one it left behind.
            for (size_t place = others_.size(); place-- > 0;) {
                const Value& known = others_[place].first;
                if (number ? wholeNumberOf(known) == number : known.isText() && known.text() == key.text()) {
                    // The returned pointer holds only until the next call, which may overwrite
                    // this place.
                    unindexed_ = place;
                    return &unindexed_;
                }
            }
            return nullptr;
        }
        if (number) {
            const auto found = byNumber_.find(*number);
            return found == byNumber_.end() ? nullptr : &found->second;
        }
        if (key.isText()) {
            const auto found = byText_.find(key.text());
            return found == byText_.end() ? nullptr : &found->second;
        }
        // Other keys, such as true or 1.5, are never indexed and are looked through at any size.
        // Absent entries must be skipped, as this search runs from the front.
        const auto found = std::ranges::find_if(
            others_, [&](const auto& entry) { return !entry.second.isNil() && entry.first == key; });
        if (found == others_.end()) return nullptr;
        unindexed_ = size_t(found - others_.begin());
        return &unindexed_;
    }

    Value other(const Value& key) {
        const size_t* slot = slotOf(key);
        return slot ? others_[*slot].second : Value();
    }

    /// As `Value::set`: an absent value removes the entry, and an entry set anew after its removal goes last. A removed
    /// entry stays behind as an absent value, so that the index keeps its places.
    void setOther(const Value& key, Value value) {
        size_t* slot = slotOf(key);
        // An entry that was removed is not refilled, as that would give the new value its old
        // place in the order.
        if (slot && !others_[*slot].second.isNil()) {
            others_[*slot].second = std::move(value);
            return;
        }
        if (value.isNil()) return;
        others_.emplace_back(key, std::move(value));
        if (indexed_) {
            index(others_.size() - 1);
        } else if (others_.size() == kIndexedFrom) {
            // Later entries of a key come after its earlier ones, and take their place in the index.
            for (size_t place = 0; place < others_.size(); ++place) index(place);
            indexed_ = true;
        }
    }

    void index(size_t place) {
        const Value& key = others_[place].first;
        if (const auto number = wholeNumberOf(key)) {
            byNumber_[*number] = place;
        } else if (key.isText()) {
            byText_[key.text()] = place;
        }
    }

    Value::List items_;
    Value::Map others_;
    std::unordered_map<int64_t, size_t> byNumber_;
    std::unordered_map<std::string, size_t> byText_;
    bool indexed_ = false;
    size_t unindexed_ = 0;
};

// Consumes the text from the front: `rest_` is a view of what is still unread, so the text must
// outlive the parser. At the end of the text `peek` gives '\0' and `take` throws, so neither reads
// past it.
class Parser {
public:
    struct Unreadable {};

    explicit Parser(std::string_view text) : rest_(text) {}

    Value readWhole() {
        Value value = readValue(0);
        skipBlanks();
        require(rest_.empty());
        return value;
    }

    /// `local M = {...}`, then `M.name = value` or `M[key] = value` lines, and `return M`: assignments only.
    Value readModule() {
        std::map<std::string, TableBuilder, std::less<>> locals;
        // Ends only by `return` or by throwing: at the end of the text `takeName` finds no name.
        for (;;) {
            skipBlanks();
            const std::string_view word = takeName();
            if (word == "return") {
                skipBlanks();
                const auto returned = locals.find(takeName());
                require(returned != locals.end());
                skipBlanks();
                require(rest_.empty());
                return returned->second.finish();
            }
            if (word == "local") {
                skipBlanks();
                const std::string name(takeName());
                require(accept('='));
                const Value table = readValue(0);
                require(table.isList() || table.isMap());
                // The finished table goes back into a builder so that later lines can add to it; a
                // second `local` of the same name starts afresh.
                TableBuilder& builder = locals[name] = TableBuilder();
                for (size_t i = 0; i < table.items().size(); ++i) builder.set(int64_t(i + 1), table.items()[i]);
                for (const auto& [key, value] : table.entries()) builder.set(key, value);
                continue;
            }
            const auto target = locals.find(word);
            require(target != locals.end());
            Value key;
            if (accept('.')) {
                skipBlanks();
                key = std::string(takeName());
            } else {
                require(accept('['));
                key = readValue(0);
                require(!key.isNil() && accept(']'));
            }
            require(accept('='));
            target->second.set(key, readValue(0));
        }
    }

private:
    // Bounds the recursion, whose depth the text decides. The outermost value is at depth 0, so a
    // value inside 63 tables is read and one inside 64 is not.
    static constexpr int kDeepest = 64;

    static void require(bool holds) {
        if (!holds) throw Unreadable();
    }

    char peek() const { return rest_.empty() ? '\0' : rest_[0]; }

    std::string_view take(size_t count) {
        require(count <= rest_.size());
        return std::exchange(rest_, rest_.substr(count)).substr(0, count);
    }

    void skipBlanks() {
        for (;;) {
            size_t blanks = 0;
            while (blanks < rest_.size() && isBlank(rest_[blanks])) ++blanks;
            rest_.remove_prefix(blanks);
            if (!rest_.starts_with("--")) return;
            rest_.remove_prefix(std::min(rest_.find('\n'), rest_.size()));
        }
    }

    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // Skips blanks even when the symbol is not there, so that a `peek` after a failed call sees
    // the next meaningful character. `readValue` and `readTable` count on this.
    bool accept(char symbol) {
        skipBlanks();
        if (peek() != symbol) return false;
        take(1);
        return true;
    }

    std::string_view peekWord() const { return {rest_.begin(), std::ranges::find_if_not(rest_, isNameByte)}; }

    std::string_view takeName() {
        const std::string_view word = peekWord();
        require(isName(word) || word == "return" || word == "local");
        return take(word.size());
    }

    Value readValue(int depth) {
        require(depth < kDeepest);
        if (accept('{')) return readTable(depth + 1);
        if (peek() == '"' || peek() == '\'') return readText();
        if (!isKeyword(peekWord())) return readNumber();
        const std::string_view keyword = take(peekWord().size());
        return keyword == "nil" ? Value() : Value(keyword == "true");
    }

    Value readTable(int depth) {
        TableBuilder table;
        // Only fields without a key advance the position: in {"a",x=1,"b"} the "b" gets 2. Looking
        // for "}" before each field allows an empty table and a comma after the last field.
        for (int64_t position = 0; !accept('}');) {
            Value key;
            if (accept('[')) {
                key = readValue(depth);
                require(!key.isNil() && accept(']') && accept('='));
            } else if (isName(peekWord())) {
                key = take(peekWord().size());
                require(accept('='));
            } else {
                key = ++position;
            }
            table.set(key, readValue(depth));
            require(accept(',') || accept(';') || peek() == '}');
        }
        return table.finish();
    }

    Value readText() {
        const char quote = take(1)[0];
        std::string text;
        for (;;) {
            // The plain characters up to the next that means something, at once.
            size_t plain = 0;
            while (plain < rest_.size() && rest_[plain] != quote && rest_[plain] != '\\' && rest_[plain] != '\n' &&
                   rest_[plain] != '\r')
                ++plain;
            text += take(plain);
            const char c = take(1)[0];
            if (c == quote) return text;
            require(c == '\\');
            text += readEscape();
        }
    }

    char readEscape() {
        if (isDigit(peek())) {
            int byte = 0;
            // At most three digits belong to the byte: \0651 is byte 65, an "A", and then the
            // character 1.
            for (int digits = 0; digits < 3 && isDigit(peek()); ++digits) byte = byte * 10 + (take(1)[0] - '0');
            require(byte <= 255);
            return char(byte);
        }
        // The two strings pair up by index. A backslash before a real line break means that break,
        // which is how `quote` writes a line feed in its full form.
        constexpr std::string_view kLetters = "nrt\\\"'\n\r", kMeanings = "\n\r\t\\\"'\n\r";
        const size_t index = kLetters.find(take(1)[0]);
        require(index != kLetters.npos);
        return kMeanings[index];
    }

    // Gives an integer where one fits and a real otherwise: 5 is whole, 1e3 is the real 1000, and
    // 9223372036854775808 is a real, being one above the largest int64.
    Value readNumber() {
        const bool negative = accept('-');
        require(isDigit(peek()) || peek() == '.');
        const bool hexadecimal = rest_.starts_with("0x") || rest_.starts_with("0X");
        if (hexadecimal) take(2);
        uint64_t whole = 0;
        double real = 0;
        const auto asWhole = std::from_chars(rest_.begin(), rest_.end(), whole, hexadecimal ? 16 : 10);
        // Digits that no fraction or exponent follows read as a real no further: most numbers are whole.
        const bool wholeOnly =
            asWhole.ptr == rest_.end() || (*asWhole.ptr != '.' && *asWhole.ptr != 'e' && *asWhole.ptr != 'E');
        // A negative number may reach one further, to 2^63. Subtracting from 0 in unsigned
        // arithmetic then gives the bits of the smallest int64, where negating a signed value
        // would overflow.
        if (!hexadecimal && wholeOnly && asWhole.ec == std::errc() && whole <= uint64_t(INT64_MAX) + negative) {
            take(asWhole.ptr - rest_.begin());
            return int64_t(negative ? 0 - whole : whole);
        }
        const auto asReal = hexadecimal ? asWhole : std::from_chars(rest_.begin(), rest_.end(), real);
        require(asReal.ec == std::errc());
        take(asReal.ptr - rest_.begin());
        const bool exact =
            asWhole.ec == std::errc() && asWhole.ptr == asReal.ptr && whole <= uint64_t(INT64_MAX) + negative;
        if (exact) return int64_t(negative ? 0 - whole : whole);
        if (hexadecimal) real = double(whole);
        return negative ? -real : real;
    }

    std::string_view rest_;
};

// The compact form writes line breaks as \n and \r, which keeps the text on one line, and leaves
// other control bytes as they are. The full form puts a backslash before a real line feed and
// writes other control bytes by number.
std::string quote(std::string_view text, bool fullForm) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || (fullForm && c == '\n')) {
            quoted += {'\\', c};
        } else if (fullForm && (byte < 32 || byte == 127)) {
            // Padded to three digits so that a digit after it is not read as part of the number:
            // byte 1 before "2" becomes \0012.
            quoted += formatText("\\%03d", byte);
        } else if (c == '\n' || c == '\r') {
            quoted += c == '\n' ? "\\n" : "\\r";
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

}  // namespace

std::string tableToString(const Value& table, bool asList) {
    const auto write = [](const Value& value) {
        if (value.isList() || value.isMap()) return tableToString(value);
        return value.isText() ? quote(value.text(), false) : serialize(value);
    };
    std::string fields;
    for (const Value& item : table.items()) fields += (asList ? item.toString() : write(item)) + ",";
    for (const auto& [key, value] : table.entries()) {
        // A text key that is no name goes in brackets and quotes, as ["a b"] or ["true"]; a bare
        // true would not be read as a key.
        fields += (isName(key.text()) ? key.text() : "[" + write(key) + "]") + "=" + write(value) + ",";
    }
    if (!fields.empty()) fields.pop_back();
    return "{" + fields + "}";
}

// Only a "{" as the very first character marks a table. Anything else comes back unchanged, and a
// table that cannot be read comes back absent.
Value tableFromString(const Value& text) {
    return text.text().starts_with('{') ? unserialize(text.text()) : text;
}

std::string serialize(const Value& value) {
    if (value.isNil()) return "nil";
    if (value.isText()) return quote(value.text(), true);
    if (!value.isList() && !value.isMap()) return value.toString();
    std::string text = "{\n";
    const auto add = [&](const Value& key, const Value& entry) {
        text += "[" + serialize(key) + "]=" + serialize(entry) + ",\n";
    };
    // List places count from 1 in the text and are written out as keys; on reading, `TableBuilder`
    // gathers them into a list again.
    for (size_t i = 0; i < value.items().size(); ++i) add(i + 1, value.items()[i]);
    for (const auto& [key, entry] : value.entries()) add(key, entry);
    return text + "}";
}

// The text "nil" gives the same absent value as text that cannot be read, so the result alone does
// not tell them apart.
Value unserialize(std::string_view text) {
    try {
        return Parser(text).readWhole();
    } catch (const Parser::Unreadable&) {
        return {};
    }
}

Value unserializeModule(std::string_view text) {
    try {
        return Parser(text).readModule();
    } catch (const Parser::Unreadable&) {
        return {};
    }
}

}  // namespace common_util
