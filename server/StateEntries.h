#pragma once

// The fields of a record that is saved and put back entry by entry. A record of the world that holds many things that
// change one at a time (the map's castles by big grid, the chat's conversations) is made of these alone; the store
// then hands the record out for changing at no cost, and what changes is what joins a transaction and what the save
// writes. A field is sent, saved and read as the value it holds, so a saved world reads the same whichever way its
// records are kept.

#include <map>

#include "engine/core/Json.h"
#include "server/StateStore.h"

namespace server {
namespace entries {

/// The digest of an entry's text, to tell whether it changed since it was last taken, as a whole record's is; none
/// for an entry that is not.
template <class T>
std::optional<StateStore::Digest> hashOf(const T* entry) {
    if (!entry) return std::nullopt;
    return StateStore::digestOf(toJson(toValue(*entry)));
}

/// `[field,key,text]` or, without a key, `[field,text]`, after a comma unless it is the first.
void addEntry(std::string& into, const std::string& field, const Value* key, const std::string& text);

/// Of one entry: the depths of the running transactions it has joined, the outermost first, and whether it changed
/// since its changes were last taken, with the digest of its text then.
struct EntryLog {
    std::vector<size_t> joinedAt;
    std::optional<std::optional<StateStore::Digest>> takenAs;

    /// Whether the entry joins the transaction at `depth` now, which it does once.
    bool joins(size_t depth) {
        if (depth == 0 || (!joinedAt.empty() && joinedAt.back() == depth)) return false;
        joinedAt.push_back(depth);
        return true;
    }
    /// At the end of the transaction at `depth` that it joined: whether its copy passes to the one around it.
    bool passes(bool keep, size_t depth) {
        joinedAt.pop_back();
        if (!keep || depth == 1 || (!joinedAt.empty() && joinedAt.back() == depth - 1)) return false;
        joinedAt.push_back(depth - 1);
        return true;
    }
    /// As a refusal puts the entry back from how it stands now: a save may have taken it meanwhile, so it is
    /// compared again at the next, with what that one took.
    template <class T>
    void putBack(EntryField& field, const T* now) {
        field.changing();
        if (!takenAs) takenAs = hashOf(now);
    }
    bool isIdle() const { return joinedAt.empty() && !takenAs; }
};

}  // namespace entries

/// A map whose every key is an entry. It reads as a map does; it changes only through `change`, `set` and `erase`.
template <class Key, class T>
class EntryMap {
public:
    using SavedAs = std::map<Key, T>;
    using EntryOf = T;
    using key_type = Key;
    using mapped_type = T;
    using const_iterator = typename SavedAs::const_iterator;
    using iterator = const_iterator;

    EntryMap() = default;
    /// A copy is no store's, and follows nothing.
    EntryMap(const EntryMap& other) : map_(other.map_) {}
    EntryMap& operator=(const EntryMap&) = delete;

    const_iterator begin() const { return map_.begin(); }
    const_iterator end() const { return map_.end(); }
    const_iterator find(const Key& key) const { return map_.find(key); }
    bool contains(const Key& key) const { return map_.contains(key); }
    size_t count(const Key& key) const { return map_.count(key); }
    const T& at(const Key& key) const { return map_.at(key); }
    size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    /// Null when there is none.
    const T* findEntry(const Key& key) const {
        const auto found = map_.find(key);
        return found == map_.end() ? nullptr : &found->second;
    }

    /// The entry for changing, made when there is none.
    T& change(const Key& key) {
        changing(key);
        return map_[key];
    }
    /// The entry for changing; null, and nothing changes, when there is none.
    T* changeIfAny(const Key& key) { return map_.contains(key) ? &change(key) : nullptr; }
    T& set(const Key& key, T value) { return change(key) = std::move(value); }
    /// Whether there was one.
    bool erase(const Key& key) {
        if (!map_.contains(key)) return false;
        changing(key);
        map_.erase(key);
        return true;
    }
    void clear() {
        while (!map_.empty()) erase(map_.begin()->first);
    }
    /// Each entry as the other's, each that differs changed alone.
    void assign(const SavedAs& other) {
        std::vector<Key> gone;
        for (const auto& [key, entry] : map_) {
            if (!other.contains(key)) gone.push_back(key);
        }
        for (const Key& key : gone) erase(key);
        for (const auto& [key, entry] : other) {
            if (!map_.contains(key) || toValue(map_.at(key)) != toValue(entry)) set(key, entry);
        }
    }
    const SavedAs& entries() const { return map_; }

private:
    friend class StateStore;
    using Log = entries::EntryLog;

    struct Field final : EntryField {
        explicit Field(EntryMap& owner) : owner(owner) {}
        void takeChanges(std::string& into) override {
            for (auto log = owner.logs_.begin(); log != owner.logs_.end();) {
                if (log->second.takenAs) {
                    const auto found = owner.map_.find(log->first);
                    const T* entry = found == owner.map_.end() ? nullptr : &found->second;
                    if (entries::hashOf(entry) != *std::exchange(log->second.takenAs, std::nullopt)) {
                        const Value key = toValue(log->first);
                        entries::addEntry(into, name(), &key, entry ? toJson(toValue(*entry)) : "null");
                    }
                }
                log = log->second.isIdle() ? owner.logs_.erase(log) : std::next(log);
            }
        }
        void letChangesGo() override {
            for (auto log = owner.logs_.begin(); log != owner.logs_.end();) {
                log->second.takenAs.reset();
                log = log->second.isIdle() ? owner.logs_.erase(log) : std::next(log);
            }
        }
        EntryMap& owner;
    };

    struct Undo final : EntryField::Undo {
        Undo(EntryMap& owner, Key key, std::optional<T> before)
            : owner(owner), key(std::move(key)), before(std::move(before)) {}
        bool end(bool keep, size_t depth) override {
            const auto log = owner.logs_.find(key);
            const bool passes = log->second.passes(keep, depth);
            if (!keep) {
                const auto found = owner.map_.find(key);
                log->second.putBack(owner.field_, found == owner.map_.end() ? nullptr : &found->second);
                if (before) owner.map_.insert_or_assign(key, std::move(*before));
                if (!before) owner.map_.erase(key);
            }
            if (log->second.isIdle()) owner.logs_.erase(log);
            return passes;
        }
        EntryMap& owner;
        Key key;
        std::optional<T> before;
    };

    EntryField& entryField() { return field_; }

    void changing(const Key& key) {
        const std::optional<size_t> depth = field_.changing();
        if (!depth) return;
        Log& log = logs_[key];
        const auto found = map_.find(key);
        const T* entry = found == map_.end() ? nullptr : &found->second;
        if (!log.takenAs) log.takenAs = entries::hashOf(entry);
        if (log.joins(*depth))
            field_.join(std::make_unique<Undo>(*this, key, entry ? std::optional<T>(*entry) : std::nullopt));
    }

    /// First, since it is saved as this.
    SavedAs map_;
    Field field_{*this};
    /// Of each entry that changed since its changes were last taken, or that a running transaction holds a copy of.
    std::map<Key, Log> logs_;
};

/// A field that is one entry. It reads as the value it holds; it changes only through `change`.
template <class T>
class EntryValue {
public:
    using SavedAs = T;
    using EntryOf = T;

    EntryValue() = default;
    EntryValue(const EntryValue& other) : value_(other.value_) {}
    EntryValue& operator=(const EntryValue&) = delete;

    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

    T& change() {
        if (const std::optional<size_t> depth = field_.changing()) {
            if (!log_.takenAs) log_.takenAs = entries::hashOf(&value_);
            if (log_.joins(*depth)) field_.join(std::make_unique<Undo>(*this, value_));
        }
        return value_;
    }

private:
    friend class StateStore;

    struct Field final : EntryField {
        explicit Field(EntryValue& owner) : owner(owner) {}
        void takeChanges(std::string& into) override {
            if (!owner.log_.takenAs) return;
            if (entries::hashOf(&owner.value_) != *std::exchange(owner.log_.takenAs, std::nullopt))
                entries::addEntry(into, name(), nullptr, toJson(toValue(owner.value_)));
        }
        void letChangesGo() override { owner.log_.takenAs.reset(); }
        EntryValue& owner;
    };

    struct Undo final : EntryField::Undo {
        Undo(EntryValue& owner, T before) : owner(owner), before(std::move(before)) {}
        bool end(bool keep, size_t depth) override {
            const bool passes = owner.log_.passes(keep, depth);
            if (!keep) {
                owner.log_.putBack(owner.field_, &owner.value_);
                owner.value_ = std::move(before);
            }
            return passes;
        }
        EntryValue& owner;
        T before;
    };

    EntryField& entryField() { return field_; }

    /// First, since it is saved as this.
    T value_{};
    Field field_{*this};
    entries::EntryLog log_;
};

}  // namespace server
