#include "server/StateStore.h"

#include "engine/core/Error.h"

namespace server {
namespace {

std::string bareName(const TypeInfo& type) {
    const std::string name = typeName(*type.id);
    return name.substr(name.rfind(':') + 1);
}

}  // namespace

void* StateStore::open(const Operations& operations, bool forChanging) const {
    const auto create = [&] { return std::shared_ptr<void>(operations.create(), operations.destroy); };
    if (!entries_.contains(&operations)) {
        Entry entry{&operations, bareName(operations.type()), create()};
        for (const auto& [_, other] : entries_) {
            if (other.name == entry.name) fail("two saved records are named %s", entry.name);
        }
        fromValue(unread_[entry.name], operations.type(), entry.record.get(), Reading::Lenient);
        entries_.emplace(&operations, std::move(entry));
    }
    Entry& entry = entries_.at(&operations);
    if (forChanging && changes_.running_ && !entry.before) {
        entry.before = create();
        operations.assign(entry.before.get(), entry.record.get());
        changes_.joined_.push_back(&entry);
    }
    return entry.record.get();
}

void StateStore::Changes::begin() {
    if (running_) fail("a transaction begins inside another");
    running_ = true;
}

void StateStore::Changes::end(bool keep) {
    running_ = false;
    for (Entry* entry : std::exchange(joined_, {})) {
        if (!keep) entry->operations->assign(entry->record.get(), entry->before.get());
        entry->before.reset();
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
