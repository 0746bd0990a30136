/*
 * Keeps a JSON map in memory: the constructor loads it, typed getters read it through `find`, and
 * each setter goes through `set`, which rewrites the whole file.
 */
#include "engine/platform/KeyValueStore.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"

KeyValueStore& keyValueStore() {
    return service<KeyValueStore>();
}

KeyValueStore::KeyValueStore() : path_(files().getWritablePath() + kFileName) {
    if (!files().isRealFile(path_)) return;
    if (const auto stored = tryParseJson(files().read(path_).value_or("")); stored && stored->isMap()) {
        values_ = *stored;
    } else {
        setDamagedFileAside(path_);
    }
}

const Value& KeyValueStore::find(std::string_view key) const {
    // The returned reference points into `values_` or at this shared nil, so a caller should not
    // hold it across a `set`.
    static const Value kAbsent;
    for (const auto& [name, value] : values_.entries()) {
        if (name.isText() && name.text() == key) return value;
    }
    return kAbsent;
}

std::string KeyValueStore::getStringForKey(std::string_view key, std::string_view fallback) const {
    const Value& value = find(key);
    return value.isNil() ? std::string(fallback) : value.toString();
}

void KeyValueStore::set(std::string_view key, const Value& value) {
    // An unchanged value costs no write, nor does deleting a key that is absent.
    if (find(key) == value) return;
    values_.set(key, value);
    if (!files().write(path_, toJson(values_))) printError("cannot write %s", path_);
}
