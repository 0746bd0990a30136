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

/// Sets each record of the line over the world's, and then each entry; false, with nothing set, for a line that the
/// journal's writer does not write: one whose parts are not maps, whose entries are not such, or that names a player by
/// anything but its place in the list, which the line may extend by the players that it names.
bool applyLine(const Value& line, WorldRecords& world, Value::List& players) {
    const auto isMapOrAbsent = [](const Value& part) { return part.isMap() || part.isNil(); };
    if (!isMapOrAbsent(line["world"]) || !isMapOrAbsent(line["entries"]) || !isMapOrAbsent(line["players"]))
        return false;
    for (const auto& [name, entries] : line["entries"].entries()) {
        if (!name.isText() || !entries.isList() || !std::ranges::all_of(entries.items(), &WorldRecords::isEntry))
            return false;
    }
    std::vector<size_t> places;
    for (const auto& [place, records] : line["players"].entries()) {
        const std::string& spelt = place.text();
        size_t index = 0;
        const auto [end, error] = std::from_chars(spelt.data(), spelt.data() + spelt.size(), index);
        if (spelt.empty() || error != std::errc() || end != spelt.data() + spelt.size() || !records.isMap() ||
            index >= players.size() + line["players"].size()) {
            return false;
        }
        places.push_back(index);
    }
    for (const auto& [name, record] : line["world"].entries()) world.set(name, record);
    for (const auto& [name, entries] : line["entries"].entries()) {
        for (const Value& entry : entries.items()) world.setEntry(name.text(), entry);
    }
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i] >= players.size()) players.resize(places[i] + 1, Value::map());
        for (const auto& [name, record] : line["players"].entries()[i].second.entries()) players[places[i]].set(name, record);
    }
    return true;
}

}  // namespace

Value Journal::read(const std::string& savePath) {
    if (savePath.empty() || !files().isRealFile(savePath)) return {};
    const std::optional<Value> saved = tryParseJson(files().read(savePath).value_or(""));
    if (!saved || !(*saved)["players"].isList()) {
        setDamagedFileAside(savePath);
        return {};
    }
    const Value& name = (*saved)[kNameKey];
    if (!name.isText()) return *saved;
    const std::string journal = readWholeFile(pathOf(savePath)).value_or("");
    if (!journal.starts_with(headerOf(name.text()))) return *saved;

    WorldRecords world((*saved)["world"]);
    Value::List players = (*saved)["players"].items();
    for (size_t at = headerOf(name.text()).size(); at < journal.size();) {
        const size_t end = journal.find('\n', at);
        // A line that was being written as the server stopped was confirmed to no one.
        if (end == std::string::npos) break;
        const std::optional<Value> line = tryParseJson(std::string_view(journal).substr(at, end - at));
        if (!line || !line->isMap() || !applyLine(*line, world, players)) {
            // The start writes the world anew with what was read: the journal is kept aside for what follows.
            printError("%s is damaged at byte %d: what follows is not read, and the journal is kept as %s",
                       pathOf(savePath), at, keepDamagedCopy(pathOf(savePath), journal));
            break;
        }
        at = end + 1;
    }
    return Value::map({{"world", std::move(world).take()}, {"players", Value(std::move(players))}});
}

bool Journal::rewrite(Value world) {
    if (savePath_.empty()) return true;
    const std::string name = newJournalName();
    world.set(kNameKey, name);
    const std::string text = toJson(world);
    if (!writeFileAtomically(savePath_, text) || !writeFileAtomically(pathOf(savePath_), headerOf(name))) return false;
    wholeBytes_ = text.size();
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
