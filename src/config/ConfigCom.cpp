/*
 * Builds the registered entries on demand and discards them when their files change. Each built
 * entry keeps a hash of the text it came from; a comparison reads the text again and drops the
 * entries whose hash differs. A dropped entry is built anew at its next use, while its old content
 * is kept here for those who still refer to it. Substituted texts take precedence over files in
 * both reading and comparing.
 */
#include "config/ConfigCom.h"

#include <algorithm>
#include <array>

#include "engine/core/Error.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"

namespace {

constexpr std::array kEntryScreenTables = {"config/EffMgrConfig.jsonl", "config/SoundConfig.jsonl",
                                           "config/GmCmdConfig.jsonl", "config/SystemParamConfig.jsonl",
                                           "config/DeviceModelConfig.jsonl"};

size_t fingerprintOf(const std::optional<std::string>& text) {
    return text ? std::hash<std::string>()(*text) : 0;
}

}  // namespace

ConfigCom::ConfigCom() {
    // The entries are globals and may still hold content from an earlier service, so they are
    // checked before this one serves them.
    compareWithFiles();
}

std::vector<const ConfigEntry*>& ConfigCom::entries() {
    static std::vector<const ConfigEntry*> registered;
    return registered;
}

void ConfigCom::PreInit() {
    dropChanged();
    // Runs over a copy, so that an entry which registers during a load cannot invalidate the loop.
    for (const ConfigEntry* entry : std::vector(entries())) {
        if (std::ranges::count(kEntryScreenTables, entry->file()) > 0) entry->load();
    }
}

void ConfigCom::InitAll() {
    dropChanged();
    for (const ConfigEntry* entry : std::vector(entries())) entry->load();
}

void ConfigCom::dropChanged() {
    files().purgeCachedEntries();
    if (ConfigCom* config = findService<ConfigCom>()) {
        config->compareWithFiles();
    } else {
        // Creating the service is enough, since its constructor makes the comparison.
        service<ConfigCom>();
    }
}

void ConfigCom::dropAll() {
    for (const ConfigEntry* entry : entries()) service<ConfigCom>().drop(*entry);
}

std::optional<std::string> ConfigCom::read(const ConfigEntry& entry) const {
    if (entry.file_.empty()) return std::nullopt;
    const auto substitute = substitutes_.find(entry.file_);
    return substitute != substitutes_.end() ? substitute->second : files().read(entry.file_);
}

std::optional<std::string> ConfigCom::readFile(const std::string& file) {
    const ConfigCom& config = service<ConfigCom>();
    const auto substitute = config.substitutes_.find(file);
    return substitute != config.substitutes_.end() ? substitute->second : files().read(file);
}

void ConfigCom::substituteFile(const std::string& file, std::string text) {
    service<ConfigCom>().substitute(file, std::move(text));
}

void ConfigCom::build(const ConfigEntry& entry) {
    // A derived entry that asks for itself while being built comes back here with the flag still
    // set; without this check it would recurse without end.
    if (entry.building_) fail("configuration that is derived from itself: %s", typeName(typeid(entry)));
    const std::optional<std::string> text = read(entry);
    entry.building_ = true;
    try {
        entry.content_ = entry.build(text);
    } catch (...) {
        // The content is still null here, so clearing the flag lets the next use try again.
        entry.building_ = false;
        throw;
    }
    entry.building_ = false;
    entry.fingerprint_ = fingerprintOf(text);
}

void ConfigCom::substitute(const std::string& file, std::string text) {
    substitutes_[file] = std::move(text);
    compareWithFiles();
}

void ConfigCom::compareWithFiles() {
    bool changed = false;
    for (const ConfigEntry* entry : entries()) {
        if (!entry->isLoaded() || entry->fingerprint_ == fingerprintOf(read(*entry))) continue;
        drop(*entry);
        changed = true;
    }
    // Derived entries without a file hash to 0 both times and never look changed themselves. Which
    // tables they read is not recorded, so a single change drops them all.
    for (const ConfigEntry* entry : entries()) {
        if (changed && entry->readsOtherEntries_) drop(*entry);
    }
}

void ConfigCom::drop(const ConfigEntry& entry) {
    // Moved aside instead of deleted, as callers may hold references to its rows.
    if (entry.content_) dropped_.emplace_back(std::exchange(entry.content_, nullptr));
}
