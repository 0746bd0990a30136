#pragma once

#include <array>
#include <memory>

#include "engine/core/Fields.h"

namespace server {

/// The saved records of a player or of the world: at most one of each type, made on first use and saved under the
/// type's bare name. A record stays at its address for as long as the store lives.
class StateStore {
    struct Operations;
    struct Entry;

public:
    /// A transaction over the stores that share it. While it runs, a record joins it as it is first handed out for
    /// changing, with a copy of how it looked; its end keeps or puts back those records alone, so that its cost follows
    /// what it changed and not how many stores there are. One begun inside another is put back alone when refused, and
    /// what it keeps is kept or put back with the one around it.
    class Changes {
    public:
        Changes() = default;
        Changes(const Changes&) = delete;

        void begin() { marks_.push_back(joined_.size()); }
        /// Ends the innermost: keeps every change, or puts each record that joined it back as it was.
        void end(bool keep);
        bool isRunning() const { return !marks_.empty(); }

    private:
        friend class StateStore;
        /// Where the records of each running transaction begin in `joined_`, the outermost first.
        std::vector<size_t> marks_;
        std::vector<Entry*> joined_;
        /// The stores with a record handed out for changing since their changes were last taken, each once.
        std::vector<StateStore*> touched_;
    };

    /// Its records join the transactions of `changes`, which must outlive it.
    explicit StateStore(Changes& changes) : changes_(changes) {}
    StateStore(const StateStore&) = delete;
    virtual ~StateStore() = default;

    template <Record T>
    T& state() {
        return *static_cast<T*>(open(kOperations<T>, true));
    }
    template <Record T>
    const T& state() const {
        return *static_cast<const T*>(open(kOperations<T>, false));
    }

    Value save() const;
    /// Before any record is used. Saved records that no feature asks for are kept as they are.
    void load(const Value& saved) { unread_ = saved; }

    /// Each record that may have changed since the changes were last taken or let go: one handed out for changing, in
    /// a transaction or outside one, made anew, or put back by a refusal. It gives those whose JSON text differs from
    /// the one known to be on disk, by name; they are on disk once `changesWritten` says so.
    std::vector<std::pair<std::string, std::string>> takeChanges();
    /// After the changes last taken were written, or failed to be: what failed is taken again at the next save.
    void changesWritten(bool written);
    /// After the whole store was saved: what changed until now is on disk, and what changes next is taken again.
    void letChangesGo();
    /// The stores sharing `changes` that have a record to take, each once, in the order they were first touched;
    /// it is empty afterwards, until a record is touched again.
    static std::vector<StateStore*> takeTouched(Changes& changes) { return std::exchange(changes.touched_, {}); }

private:
    /// Of a record's JSON text: as good as the text itself to tell whether the text changed, at a small part of its
    /// room.
    using Digest = std::array<uint8_t, 16>;
    static Digest digestOf(std::string_view text);

    struct Operations {
        TypeGetter type;
        void* (*create)();
        void (*assign)(void* to, const void* from);
        void (*destroy)(void* record);
    };
    template <class T>
    static constexpr Operations kOperations{
        &typeOf<T>, []() -> void* { return new T{}; },
        [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
        [](void* record) { delete static_cast<T*>(record); }};

    struct Entry {
        const Operations* operations;
        std::string name;
        std::shared_ptr<void> record;
        /// How the record looked as it joined each running transaction that it has joined, with the transaction's
        /// depth from 1, the outermost first.
        std::vector<std::pair<size_t, std::shared_ptr<void>>> before;
        /// The store that holds it.
        const StateStore* store;
        /// Whether it is among the records to take.
        bool touched = false;
        /// Whether its text on disk is known, and the digest of that text.
        bool known = false;
        Digest written = {};
    };

    void* open(const Operations& operations, bool forChanging) const;
    /// Each time a record is handed out for changing, in a transaction or not.
    virtual void changing() const {}
    void touch(Entry& entry) const;

    Changes& changes_;
    mutable std::map<const Operations*, Entry> entries_;
    Value unread_;
    /// The records to take, each once.
    mutable std::vector<Entry*> touched_;
    /// Those taken last that changed, with the digest of the text given for each.
    std::vector<std::pair<Entry*, Digest>> taken_;
};

}  // namespace server
