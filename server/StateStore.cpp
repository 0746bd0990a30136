#include "server/StateStore.h"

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

void* StateStore::open(const Operations& operations, bool forChanging) const {
    const auto create = [&] { return std::shared_ptr<void>(operations.create(), operations.destroy); };
    if (!entries_.contains(&operations)) {
        Entry entry{&operations, bareName(operations.type()), create(), {}, this};
        for (const auto& [_, other] : entries_) {
            if (other.name == entry.name) fail("two saved records are named %s", entry.name);
        }
        const bool saved = !unread_[entry.name].isNil();
        fromValue(unread_[entry.name], operations.type(), entry.record.get(), Reading::Lenient);
        Entry& made = entries_.emplace(&operations, std::move(entry)).first->second;
        // A record that its save did not hold is saved from now on, as it is.
        if (!saved) touch(made);
    }
    Entry& entry = entries_.at(&operations);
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
    if (touched_.empty()) changes_.touched_.push_back(const_cast<StateStore*>(this));
    touched_.push_back(&entry);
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
}

void StateStore::Changes::end(bool keep) {
    const size_t depth = marks_.size();
    if (depth == 0) fail("no transaction runs");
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

Value StateStore::save() const {
    std::map<std::string, Value> byName;
    for (const auto& [name, record] : unread_.entries()) byName[name.text()] = record;
    for (const auto& [operations, entry] : entries_)
        byName[entry.name] = toValue(operations->type(), entry.record.get());
    return Value::Map(byName.begin(), byName.end());
}

}  // namespace server
