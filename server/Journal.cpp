#include "server/Journal.h"

#include <fmt/core.h>

#include <charconv>
#include <random>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace server {
namespace {

constexpr const char* kNameKey = "journal";

/// Of a journal that is read only over the file that names it, so that no journal of a former world or file is read
/// over a new one.
std::string newJournalName() {
    std::random_device device;
    return fmt::format("{:08x}{:08x}", device(), device());
}

std::string headerOf(const std::string& name) {
    return toJson(Value::map({{kNameKey, name}})) + "\n";
}

/// The world's records as the lines set them. The fields that lines change entry by entry are taken out of the world
/// once, and put back at the end, so that each entry costs what it holds and not what its record does.
class WorldRecords {
public:
    explicit WorldRecords(Value world) : world_(std::move(world)) {}

    void set(const Value& name, const Value& record) {
        std::erase_if(changed_, [&](const auto& field) { return field.first.first == name.text(); });
        world_.set(name, record);
    }
    /// `[field,key,text]` sets an entry of a field (`null` drops it), `[field,text]` a field that is one entry.
    static bool isEntry(const Value& entry) {
        const size_t size = entry.size();
        return entry.isList() && (size == 2 || size == 3) && entry[0].isText() && (size == 2 || entry[1].isText());
    }
    void setEntry(const std::string& record, const Value& entry) {
        const auto [field, added] = changed_.try_emplace({record, entry[0].text()});
        if (added) field->second = world_[record][entry[0]];
        if (entry.size() == 2) {
            field->second = entry[1];
        } else {
            field->second.set(entry[1], entry[2]);
        }
    }
    Value take() && {
        std::string name;
        Value record;
        for (auto& [where, field] : changed_) {
            if (where.first != name) {
                if (!name.empty()) world_.set(name, std::move(record));
                name = where.first;
                record = world_[name];
            }
            record.set(where.second, std::move(field));
        }
        if (!name.empty()) world_.set(name, std::move(record));
        return std::move(world_);
    }

private:
    Value world_;
    /// By record and field.
    std::map<std::pair<std::string, std::string>, Value> changed_;
};

/// The records of a map as it spells them, each checked to be well formed; absent for anything else.
std::optional<SavedRecords> recordsIn(std::string_view spelling) {
    auto parts = jsonParts(spelling);
    if (!parts) return std::nullopt;
    SavedRecords records;
    records.reserve(parts->size());
    for (auto& [name, record] : *parts) {
        if (!tryParseJson(record)) return std::nullopt;
        records.emplace_back(std::move(name), std::string(record));
    }
    return records;
}

/// Sets the record as the later one.
void setOver(SavedRecords& records, std::string name, std::string text) {
    const auto known = std::ranges::find(records, name, &std::pair<std::string, std::string>::first);
    if (known != records.end()) {
        known->second = std::move(text);
    } else {
        records.emplace_back(std::move(name), std::move(text));
    }
}

/// Sets each record of the line over the saved world's, and then each entry; false, with nothing set, for a line that
/// the journal's writer does not write: one that is not a map of maps of records, whose entries are not such, or that
/// names a player by anything but its place in the list, which the line may extend by the players that it names.
bool applyLine(std::string_view line, WorldRecords& world, std::vector<SavedRecords>& saved) {
    const auto parts = jsonParts(line);
    if (!parts) return false;
    Value worldRecords = Value::map(), entries = Value::map();
    std::vector<std::pair<size_t, SavedRecords>> players;
    for (const auto& [key, spelling] : *parts) {
        if (key == "world") {
            const std::optional<Value> records = tryParseJson(spelling);
            if (!records || !records->isMap()) return false;
            worldRecords = *records;
        } else if (key == "entries") {
            const std::optional<Value> read = tryParseJson(spelling);
            if (!read || !read->isMap()) return false;
            for (const auto& [name, each] : read->entries()) {
                if (!each.isList() || !std::ranges::all_of(each.items(), &WorldRecords::isEntry)) return false;
            }
            entries = *read;
        } else if (key == "players") {
            const auto places = jsonParts(spelling);
            if (!places) return false;
            for (const auto& [place, records] : *places) {
                size_t index = 0;
                const auto [end, error] = std::from_chars(place.data(), place.data() + place.size(), index);
                std::optional<SavedRecords> read = recordsIn(records);
                if (place.empty() || error != std::errc() || end != place.data() + place.size() || !read ||
                    index >= saved.size() + places->size()) {
                    return false;
                }
                players.emplace_back(index, std::move(*read));
            }
        }
    }
    for (const auto& [name, record] : worldRecords.entries()) world.set(name, record);
    for (const auto& [name, each] : entries.entries()) {
        for (const Value& entry : each.items()) world.setEntry(name.text(), entry);
    }
    for (auto& [index, records] : players) {
        if (index >= saved.size()) saved.resize(index + 1);
        for (auto& [name, text] : records) setOver(saved[index], std::move(name), std::move(text));
    }
    return true;
}

/// The world's file as its parts spell them, and the name of its journal; absent when it is not a saved world.
std::optional<SavedWorld> readFile(std::string_view file, std::string& journalName) {
    const auto parts = jsonParts(file);
    if (!parts) return std::nullopt;
    SavedWorld saved;
    bool hasPlayers = false;
    for (const auto& [key, spelling] : *parts) {
        if (key == "world") {
            std::optional<SavedRecords> records = recordsIn(spelling);
            if (!records) return std::nullopt;
            saved.world = std::move(*records);
        } else if (key == "players") {
            const auto players = jsonParts(spelling, true);
            if (!players) return std::nullopt;
            hasPlayers = true;
            saved.players.reserve(players->size());
            for (const auto& [_, player] : *players) {
                std::optional<SavedRecords> records = recordsIn(player);
                if (!records) return std::nullopt;
                saved.players.push_back(std::move(*records));
            }
        } else if (key == kNameKey) {
            const std::optional<Value> name = tryParseJson(spelling);
            if (!name) return std::nullopt;
            journalName = name->text();
        } else if (!tryParseJson(spelling)) {
            return std::nullopt;
        }
    }
    if (!hasPlayers) return std::nullopt;
    return saved;
}

}  // namespace

std::optional<SavedWorld> Journal::load(const std::string& savePath) {
    if (savePath.empty() || !files().isRealFile(savePath)) return std::nullopt;
    std::string name;
    std::optional<SavedWorld> saved = readFile(files().read(savePath).value_or(""), name);
    if (!saved) {
        setDamagedFileAside(savePath);
        return std::nullopt;
    }
    if (name.empty()) return saved;
    const std::string journal = readWholeFile(pathOf(savePath)).value_or("");
    if (!journal.starts_with(headerOf(name))) return saved;

    // The world's records, which lines may change entry by entry, as values while the lines are read.
    WorldRecords world(valueOfRecords(saved->world));
    for (size_t at = headerOf(name).size(); at < journal.size();) {
        const size_t end = journal.find('\n', at);
        // A line that was being written as the server stopped was confirmed to no one.
        if (end == std::string::npos) break;
        if (!applyLine(std::string_view(journal).substr(at, end - at), world, saved->players)) {
            // The start writes the world anew with what was read: the journal is kept aside for what follows.
            printError("%s is damaged at byte %d: what follows is not read, and the journal is kept as %s",
                       pathOf(savePath), at, keepDamagedCopy(pathOf(savePath), journal));
            break;
        }
        at = end + 1;
    }
    saved->world = savedRecordsOf(std::move(world).take());
    return saved;
}

Value Journal::read(const std::string& savePath) {
    const std::optional<SavedWorld> saved = load(savePath);
    return saved ? saved->toValue() : Value();
}

bool Journal::rewrite(std::string world) {
    if (savePath_.empty()) return true;
    const std::string name = newJournalName();
    if (!world.ends_with('}')) fail("the world is not one JSON map");
    world.pop_back();
    world += "," + toJson(Value(kNameKey)) + ":" + toJson(Value(name)) + "}";
    if (!writeFileAtomically(savePath_, world) || !writeFileAtomically(pathOf(savePath_), headerOf(name))) return false;
    wholeBytes_ = world.size();
    lineBytes_ = 0;
    return true;
}

bool Journal::append(std::string_view line) {
    if (savePath_.empty()) return true;
    std::string bytes(line);
    bytes += '\n';
    if (!appendToFileDurably(pathOf(savePath_), bytes)) return false;
    lineBytes_ += bytes.size();
    return true;
}

bool Journal::isFull() const {
    return lineBytes_ >= (bound_ ? bound_ : std::max(wholeBytes_, kLeastBound));
}

}  // namespace server
