/*
 * Parses the language file into a map from key to text and serves lookups from it. `build` makes
 * the map together with the reason why reading stopped, `texts` gives the lookups access to it,
 * and `reload` reports that reason.
 */
#include "config/StringTable.h"

#include <map>
#include <memory>

#include "config/ConfigCom.h"
#include "engine/core/Findings.h"
#include "engine/core/Log.h"

const StringTable stringCfgCom;

struct StringTable::Texts final : Content {
    std::map<std::string, std::string, std::less<>> byKey;
    /// Why reading stopped; empty when it did not.
    std::string problem;
};

StringTable::StringTable() : ConfigEntry("lang/Lang.txt", false) {}

const StringTable::Texts& StringTable::texts() const {
    // The cast holds because `build` creates nothing but `Texts`.
    return static_cast<const Texts&>(ConfigEntry::content());
}

ConfigEntry::Content* StringTable::build(const std::optional<std::string>& text) const {
    auto texts = std::make_unique<Texts>();
    if (!text) texts->problem = file() + " is missing";
    std::string_view rest = text ? std::string_view(*text) : "";
    for (int number = 0; !rest.empty() && texts->problem.empty();) {
        const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
        // The extra 1 drops the line break; the minimum covers a last line without one.
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        // A "\r\n" leaves an empty piece between its two characters, so `number` counts only lines
        // with text.
        if (line.empty()) continue;
        ++number;
        if (const size_t comma = line.find(','); comma != line.npos) {
            // Only the first comma splits: "a,b,c" gives key "a" and text "b,c". A repeated key
            // keeps its last text.
            texts->byKey[std::string(line.substr(0, comma))] = line.substr(comma + 1);
        } else {
            texts->problem = formatText("Lang.txt Format Error at line = %d", number);
        }
    }
    return texts.release();
}

bool StringTable::reload() const {
    ConfigCom::dropChanged();
    if (!texts().problem.empty()) printError("%s", texts().problem);
    return texts().problem.empty();
}

bool StringTable::contains(std::string_view key) const {
    return texts().byKey.contains(key);
}

std::string StringTable::contentOr(const std::string& given, std::string_view key) const {
    return given.empty() ? content(key) : given;
}

std::string StringTable::content(std::string_view key) const {
    const auto entry = texts().byKey.find(key);
    if (entry == texts().byKey.end()) {
        noteFinding("unresolved string", key);
        return "";
    }
    std::string text = entry->second;
    // `at` need not move past the replacement, which holds no backslash to match again.
    for (size_t at = 0; (at = text.find("\\n", at)) != text.npos;) text.replace(at, 2, "\n\r");
    return text;
}
