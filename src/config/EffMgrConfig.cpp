/*
 * Finds an effect by its key or, failing that, by its file name, through a file-to-key map derived
 * from the table.
 */
#include "config/EffMgrConfig.h"

const EffectTable EffMgrConfig{"EffMgrConfig"};

namespace {

using KeysByFile = std::map<std::string, std::string, std::less<>>;

KeysByFile collectKeysByFile() {
    KeysByFile keys;
    // `emplace` keeps the first key when several rows share a file.
    for (const EffMgrRow& row : EffMgrConfig) keys.emplace(row.file_name, row.key);
    return keys;
}

const Derived<KeysByFile> keysByFile{collectKeysByFile};

}  // namespace

const EffMgrRow* EffectTable::find(std::string_view keyOrFile) const {
    if (const EffMgrRow* row = ConfigTable::find(keyOrFile)) return row;
    const std::string* key = keysByFile.find(keyOrFile);
    return key ? ConfigTable::find(*key) : nullptr;
}

const EffMgrRow& EffectTable::get(std::string_view keyOrFile) const {
    const EffMgrRow* row = find(keyOrFile);
    // The base misses again, logs it and gives its blank row.
    return row ? *row : ConfigTable::get(keyOrFile);
}
