#include "server/StateStore.h"

#include <mutex>
#include <unordered_map>

#include "server/StateEntries.h"

#include "engine/core/Error.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Json.h"
#include "engine/core/JsonRecords.h"
#include "engine/platform/Crypto.h"

namespace server {
namespace {

/// The bare names of the types of the records made so far, each worked out once (a world's load makes a record of
/// each type for each player), and the operations of each name.
struct RecordNames {
    std::mutex guard;
    std::unordered_map<const void*, std::string> ofOperations;
    std::unordered_map<std::string_view, const void*> operationsOf;
};

RecordNames& recordNames() {
    static RecordNames names;
    return names;
}

/// Reads a record from its saved text straight where it reads simply, else leniently through the tree of its values.
void readSaved(std::string_view text, const TypeInfo& type, void* record, FunctionRef<void*()> remake) {
    if (!readJsonInto(text, type, record)) fromValue(parseJson(text), type, remake(), Reading::Lenient);
}

}  // namespace

SavedRecords savedRecordsOf(const Value& records) {
    SavedRecords saved;
    for (const auto& [name, record] : records.entries()) saved.emplace_back(name.text(), toJson(record));
    return saved;
}

Value valueOfRecords(const SavedRecords& records) {
    Value value = Value::map();
    for (const auto& [name, text] : records) value.set(name, parseJson(text));
    return value;
}

SavedWorld::SavedWorld(const Value& saved) : world(savedRecordsOf(saved["world"])) {
    for (const Value& each : saved["players"].items()) players.push_back(savedRecordsOf(each));
}

Value SavedWorld::toValue() const {
    Value list = Value::list();
    for (const SavedRecords& each : players) list.push(valueOfRecords(each));
    return Value::map({{"world", valueOfRecords(world)}, {"players", list}});
}

std::string_view StateStore::nameOf(const Operations& operations) {
    RecordNames& names = recordNames();
    const std::scoped_lock lock(names.guard);
    auto [known, added] = names.ofOperations.try_emplace(&operations);
    if (added) {
        const std::string name = typeName(*operations.type().id);
        known->second = name.substr(name.rfind(':') + 1);
        // Two types of one name, in stores of their own, leave the name to no type.
        const auto [named, first] = names.operationsOf.try_emplace(known->second, &operations);
        if (!first) named->second = nullptr;
    }
    return known->second;
}

const StateStore::Operations* StateStore::operationsNamed(std::string_view name) {
    RecordNames& names = recordNames();
    const std::scoped_lock lock(names.guard);
    const auto known = names.operationsOf.find(name);
    return known == names.operationsOf.end() ? nullptr : static_cast<const Operations*>(known->second);
}

StateStore::Digest StateStore::digestOf(std::string_view text) {
    const crypto::Sha256 whole = crypto::sha256(text);
    Digest digest;
    std::copy_n(whole.begin(), digest.size(), digest.begin());
    return digest;
}

StateStore::Digest StateStore::freshDigestOf(const Operations& operations) {
    static std::mutex guard;
    static std::unordered_map<const Operations*, Digest> known;
    {
        const std::scoped_lock lock(guard);
        if (const auto found = known.find(&operations); found != known.end()) return found->second;
    }
    const std::shared_ptr<void> fresh(operations.create(), operations.destroy);
    const Digest digest = digestOf(toJson(toValue(operations.type(), fresh.get())));
    const std::scoped_lock lock(guard);
    return known.try_emplace(&operations, digest).first->second;
}

void entries::addEntry(std::string& into, const std::string& field, const Value* key, const std::string& text) {
    if (!into.empty()) into += ',';
    into += '[' + toJson(Value(field));
    // As the saved map spells its key.
    if (key) into += ',' + toJson(Value(key->toString()));
    into += ',' + text + ']';
}

void StateStore::load(SavedRecords saved) {
    unread_ = std::move(saved);
    std::ranges::stable_sort(unread_, {}, [](const auto& record) -> const std::string& { return record.first; });
}

void* StateStore::open(const Operations& operations, bool forChanging) const {
    ++opened_;
    const auto create = [&] { return std::shared_ptr<void>(operations.create(), operations.destroy); };
    if (!entries_.contains(&operations)) {
        Entry entry{&operations, nameOf(operations), create(), {}, this};
        for (const auto& [_, other] : entries_) {
            if (other.name == entry.name) fail("two saved records are named %s", entry.name);
        }
        const auto saved =
            std::ranges::find(unread_, entry.name, [](const auto& record) -> std::string_view { return record.first; });
        if (saved != unread_.end()) {
            readSaved(saved->second, operations.type(), entry.record.get(), [&] {
                entry.record = create();
                return entry.record.get();
            });
            entry.written = digestOf(saved->second);
            unread_.erase(saved);
        } else {
            // A record that its save did not hold reads as one made anew, and is on disk as that absence: it is written
            // once it differs from it.
            entry.written = freshDigestOf(operations);
            entry.absent = true;
        }
        bindEntryFields(entry);
        entries_.emplace(&operations, std::move(entry));
    }
    Entry& entry = entries_.at(&operations);
    // A record saved by its entries is followed entry by entry, as they are handed out for changing.
    if (!entry.fields.empty()) return entry.record.get();
    if (forChanging) {
        changing();
        touch(entry);
    }
    const size_t depth = changes_.marks_.size();
    if (forChanging && depth > 0 && (entry.before.empty() || entry.before.back().first < depth)) {
        std::shared_ptr<void> before = create();
        operations.assign(before.get(), entry.record.get());
        entry.before.emplace_back(depth, std::move(before));
        changes_.joined_.push_back(&entry);
    }
    return entry.record.get();
}

void StateStore::touch(Entry& entry) const {
    if (entry.touched) return;
    entry.touched = true;
    listTouched();
    touched_.push_back(&entry);
}

void StateStore::listTouched() const {
    if (touched_.empty() && touchedFields_.empty()) changes_.touched_.push_back(const_cast<StateStore*>(this));
}

void StateStore::bindEntryFields(Entry& entry) const {
    entry.operations->entryFields(entry.record.get(), entry.fields);
    const std::vector<FieldInfo>& names = entry.operations->type().fields;
    for (size_t i = 0; i < entry.fields.size(); ++i) {
        entry.fields[i]->store_ = this;
        entry.fields[i]->record_ = entry.name;
        entry.fields[i]->name_ = names[i].name;
    }
}

std::optional<size_t> EntryField::changing() {
    if (!store_) return std::nullopt;
    store_->changing();
    if (!touched_) {
        touched_ = true;
        store_->listTouched();
        store_->touchedFields_.push_back(this);
    }
    return store_->changes_.marks_.size();
}

void EntryField::join(std::unique_ptr<Undo> undo) {
    store_->changes_.undos_.push_back(std::move(undo));
}

std::string StateStore::takeEntries() {
    std::map<std::string, std::string> byRecord;
    for (EntryField* field : std::exchange(touchedFields_, {})) {
        field->touched_ = false;
        field->takeChanges(byRecord[field->record_]);
    }
    std::string entries;
    for (const auto& [name, changed] : byRecord) {
        if (changed.empty()) continue;
        if (!entries.empty()) entries += ',';
        entries += toJson(Value(name)) + ":[" + changed + "]";
    }
    return entries;
}

std::vector<std::pair<std::string, std::string>> StateStore::takeChanges() {
    std::vector<std::pair<std::string, std::string>> changed;
    taken_.clear();
    for (Entry* entry : std::exchange(touched_, {})) {
        entry->touched = false;
        std::string text = toJson(toValue(entry->operations->type(), entry->record.get()));
        const Digest digest = digestOf(text);
        if (digest == entry->written) continue;
        taken_.emplace_back(entry, digest);
        changed.emplace_back(entry->name, std::move(text));
    }
    return changed;
}

void StateStore::takeWhole(std::string& out) {
    taken_.clear();
    for (Entry* entry : std::exchange(touched_, {})) entry->touched = false;
    // The entries that changed are in the records that hold them.
    for (EntryField* field : std::exchange(touchedFields_, {})) {
        field->touched_ = false;
        field->letChangesGo();
    }
    std::vector<std::pair<std::string_view, Entry*>> records;
    records.reserve(entries_.size());
    for (auto& [_, entry] : entries_) records.emplace_back(entry.name, &entry);
    std::ranges::sort(records);
    out += '{';
    // The records asked for and those not yet, each in order of names, merged.
    auto unread = unread_.begin();
    const auto add = [&](std::string_view name) {
        if (out.back() != '{') out += ',';
        out += toJson(Value(name));
        out += ':';
    };
    for (const auto& [name, entry] : records) {
        for (; unread != unread_.end() && unread->first < name; ++unread) {
            add(unread->first);
            out += unread->second;
        }
        std::string text = toJson(toValue(entry->operations->type(), entry->record.get()));
        const Digest digest = digestOf(text);
        // One that is on disk as its absence and still reads as made anew stays so, as `save()` gives it.
        if (entry->absent && digest == entry->written) continue;
        add(name);
        out += text;
        taken_.emplace_back(entry, digest);
    }
    for (; unread != unread_.end(); ++unread) {
        add(unread->first);
        out += unread->second;
    }
    out += '}';
}

void StateStore::changesWritten(bool written) {
    for (auto& [entry, digest] : std::exchange(taken_, {})) {
        if (written) {
            entry->written = digest;
            entry->absent = false;
        } else {
            touch(*entry);
        }
    }
}

void StateStore::Changes::end(bool keep) {
    const size_t depth = marks_.size();
    if (depth == 0) fail("no transaction runs");
    endEntries(keep, depth);
    const auto first = joined_.begin() + std::ptrdiff_t(marks_.back());
    const std::vector<Entry*> joined(first, joined_.end());
    joined_.erase(first, joined_.end());
    marks_.pop_back();
    for (Entry* entry : joined) {
        std::shared_ptr<void> before = std::move(entry->before.back().second);
        entry->before.pop_back();
        if (!keep) {
            entry->operations->assign(entry->record.get(), before.get());
            // What it was put back from may have been written meanwhile: the next save compares it afresh.
            entry->store->touch(*entry);
        } else if (depth > 1 && (entry->before.empty() || entry->before.back().first < depth - 1)) {
            // The transaction around it had not changed the record: it puts it back to how it looked then.
            entry->before.emplace_back(depth - 1, std::move(before));
            joined_.push_back(entry);
        }
    }
}

void StateStore::Changes::endEntries(bool keep, size_t depth) {
    const auto first = undos_.begin() + std::ptrdiff_t(undoMarks_.back());
    std::vector<std::unique_ptr<EntryField::Undo>> ended(std::make_move_iterator(first),
                                                         std::make_move_iterator(undos_.end()));
    undos_.erase(first, undos_.end());
    undoMarks_.pop_back();
    for (std::unique_ptr<EntryField::Undo>& undo : ended) {
        if (undo->end(keep, depth)) undos_.push_back(std::move(undo));
    }
}

Value StateStore::save() const {
    std::map<std::string, Value> byName;
    for (const auto& [name, text] : unread_) {
        // As a record of its type would give it, where that is known, so that a record reads alike asked for or not.
        const Operations* operations = operationsNamed(name);
        if (!operations) {
            byName[name] = parseJson(text);
            continue;
        }
        std::shared_ptr<void> record;
        const auto remake = [&] {
            record = std::shared_ptr<void>(operations->create(), operations->destroy);
            return record.get();
        };
        readSaved(text, operations->type(), remake(), remake);
        byName[name] = toValue(operations->type(), record.get());
    }
    for (const auto& [operations, entry] : entries_) {
        Value value = toValue(operations->type(), entry.record.get());
        if (entry.absent && digestOf(toJson(value)) == entry.written) continue;
        byName[std::string(entry.name)] = std::move(value);
    }
    return Value::Map(byName.begin(), byName.end());
}

}  // namespace server
