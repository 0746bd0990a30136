#pragma once

#include "config/ConfigEntry.h"
#include "engine/core/Format.h"

/// The display texts of `res/lang/Lang.txt`, a line each: the key, a comma, the text.
class StringTable : public ConfigEntry {
public:
    StringTable();

    /// Reads the file again if it has changed; false when it is missing or has a line without a comma.
    bool reload() const;

    /// The text, with each backslash and "n" turned into a line break; empty for an unknown key.
    std::string content(std::string_view key) const;
    /// The given text, or the key's when it is empty: the default of a text that a caller may leave out.
    std::string contentOr(const std::string& given, std::string_view key) const;
    bool contains(std::string_view key) const;

    /// The text as a `formatText` pattern, filled with the values.
    template <class... Args>
    std::string contentfmt(std::string_view key, const Args&... values) const {
        return formatText(content(key), values...);
    }

private:
    struct Texts;

    const Texts& texts() const;
    Content* build(const std::optional<std::string>& text) const override;
};

extern const StringTable stringCfgCom;
