#include "server/StateStore.h"

#include "server/StateEntries.h"

#include "engine/core/Error.h"
#include "engine/core/Json.h"
#include "engine/platform/Crypto.h"

namespace server {
namespace {

std::string bareName(const TypeInfo& type) {
    const std::string name = typeName(*type.id);
    return name.substr(name.rfind(':') + 1);
}

}  // namespace

StateStore::Digest StateStore::digestOf(std::string_view text) {
    const crypto::Sha256 whole = crypto::sha256(text);
    Digest digest;
    std::copy_n(whole.begin(), digest.size(), digest.begin());
    return digest;
}

void entries::addEntry(std::string& into, const std::string& field, const Value* key, const std::string& text) {
    if (!into.empty()) into += ',';
    into += '[' + toJson(Value(field));
    // As the saved map spells its key.
    if (key) into += ',' + toJson(Value(key->toString()));
    into += ',' + text + ']';
}

void* StateStore::open(const Operations& operations, bool forChanging) const {
    const auto create = [&] { return std::shared_ptr<void>(operations.create(), operations.destroy); };
    if (!entries_.contains(&operations)) {
        Entry entry{&operations, bareName(operations.type()), create(), {}, this};
        for (const auto& [_, other] : entries_) {
            if (other.name == entry.name) fail("two saved records are named %s", entry.name);
        }
        const bool saved = !unread_[entry.name].isNil();
        fromValue(unread_[entry.name], operations.type(), entry.record.get(), Reading::Lenient);
        bindEntryFields(entry);
        Entry& made = entries_.emplace(&operations, std::move(entry)).first->second;
        // A record that its save did not hold is saved from now on, as it is.
        if (!saved) touch(made);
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
        if (entry->known && digest == entry->written) continue;
        taken_.emplace_back(entry, digest);
        changed.emplace_back(entry->name, std::move(text));
    }
    return changed;
}

void StateStore::changesWritten(bool written) {
    for (auto& [entry, digest] : std::exchange(taken_, {})) {
        if (written) {
            entry->known = true;
            entry->written = digest;
        } else {
            touch(*entry);
        }
    }
}

void StateStore::letChangesGo() {
    taken_.clear();
    for (Entry* entry : std::exchange(touched_, {})) {
        entry->touched = false;
        entry->known = false;
    }
    for (EntryField* field : std::exchange(touchedFields_, {})) {
        field->touched_ = false;
        field->letChangesGo();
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
    for (const auto& [name, record] : unread_.entries()) byName[name.text()] = record;
    for (const auto& [operations, entry] : entries_)
        byName[entry.name] = toValue(operations->type(), entry.record.get());
    return Value::Map(byName.begin(), byName.end());
}

}  // namespace server
