#pragma once

#include <array>
#include <memory>

#include "engine/core/Fields.h"

namespace server {

/// A store's saved records as its save spells them: each record's name with its JSON text.
using SavedRecords = std::vector<std::pair<std::string, std::string>>;

/// Of a map of records, and back.
SavedRecords savedRecordsOf(const Value& records);
Value valueOfRecords(const SavedRecords& records);

/// What a saved world holds, each record as its text, as `World` starts from it.
struct SavedWorld {
    SavedRecords world;
    std::vector<SavedRecords> players;

    SavedWorld() = default;
    /// From what `World::save` gave.
    SavedWorld(const Value& saved);
    /// As `World::save` gives it.
    Value toValue() const;
};

class StateStore;

/// A field of a record that is saved and put back entry by entry (`EntryMap`, `EntryValue`, server/StateEntries.h). A
/// record whose fields are all such is handed out for changing at no cost: each of its entries joins the running
/// transaction, with a copy of how it looked, as it is first handed out for changing, and the next save writes each
/// entry that changed, alone, and no other.
class EntryField {
public:
    /// How an entry looked as it joined one running transaction.
    struct Undo {
        virtual ~Undo() = default;
        /// At the end of the transaction at `depth` (from 1): puts the entry back, or gives whether the copy passes to
        /// the transaction around it, which had not changed the entry yet.
        virtual bool end(bool keep, size_t depth) = 0;
    };

    EntryField() = default;
    EntryField(const EntryField&) = delete;
    virtual ~EntryField() = default;

    /// Before an entry is handed out for changing: the store lists the field among those to take, and this gives the
    /// depth of the running transaction, 0 for none; nothing for a field that no store keeps, such as a copy's.
    std::optional<size_t> changing();
    /// Into the running transaction.
    void join(std::unique_ptr<Undo> undo);
    const std::string& name() const { return name_; }

private:
    friend class StateStore;
    /// Each entry that changed since the changes were last taken, as `[field,key,text]`, or `[field,text]` for a
    /// field that is one entry, after a comma unless it is the first; an entry that is gone has the text `null`.
    virtual void takeChanges(std::string& into) = 0;
    /// After the whole record was saved.
    virtual void letChangesGo() = 0;

    const StateStore* store_ = nullptr;
    /// Of the record, and its own.
    std::string record_, name_;
    /// Whether the store lists it among those to take.
    bool touched_ = false;
};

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

        void begin() {
            marks_.push_back(joined_.size());
            undoMarks_.push_back(undos_.size());
        }
        /// Ends the innermost: keeps every change, or puts each record that joined it back as it was.
        void end(bool keep);
        bool isRunning() const { return !marks_.empty(); }

    private:
        friend class StateStore;
        friend class EntryField;
        /// Puts back or passes on the entries that joined the innermost.
        void endEntries(bool keep, size_t depth);
        /// Where the records of each running transaction begin in `joined_`, the outermost first.
        std::vector<size_t> marks_;
        std::vector<Entry*> joined_;
        /// The stores with a record handed out for changing since their changes were last taken, each once.
        std::vector<StateStore*> touched_;
        /// The copies of the entries that joined the running transactions, and where each transaction's begin.
        std::vector<std::unique_ptr<EntryField::Undo>> undos_;
        std::vector<size_t> undoMarks_;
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

    /// Every record, by name, as it is on disk once saved: one that its save did not hold and that still reads as made
    /// anew is left out, as its absence.
    Value save() const;
    /// Before any record is used. A saved record is kept as its text until a feature asks for it, and counts as on
    /// disk as it was read; one that no feature asks for is saved as it was.
    void load(SavedRecords saved);
    /// Every record as one JSON map, by name in order, at the end of `out`; each is known to be on disk as written
    /// there once `changesWritten` says so.
    void takeWhole(std::string& out);

    /// Each record that may have changed since the changes or the whole were last taken: one handed out for changing,
    /// in a transaction or outside one, or put back by a refusal. It gives those whose JSON text differs
    /// from the one known to be on disk, by name; they are on disk once `changesWritten` says so.
    std::vector<std::pair<std::string, std::string>> takeChanges();
    /// After the changes or the whole last taken were written, or failed to be: what failed is taken again at the
    /// next save.
    void changesWritten(bool written);
    /// Of the records saved by their entries: the entries that changed since they were last taken, or the whole,
    /// each record's as `"name":[entry,...]`, after a comma but for the first; empty when none did.
    std::string takeEntries();
    /// How many times a record was handed out, to read or to change: a request that leaves it as it was has not
    /// visited the store.
    size_t opened() const { return opened_; }
    /// Whether a record waits for `takeChanges`: one handed out for changing since they were last taken.
    bool hasChangesToTake() const { return !touched_.empty(); }
    /// The stores sharing `changes` that have a record to take, each once, in the order they were first touched;
    /// it is empty afterwards, until a record is touched again.
    static std::vector<StateStore*> takeTouched(Changes& changes) { return std::exchange(changes.touched_, {}); }

    /// Of a record's or an entry's JSON text: as good as the text itself to tell whether the text changed, at a small
    /// part of its room.
    using Digest = std::array<uint8_t, 16>;
    static Digest digestOf(std::string_view text);

private:

    struct Operations {
        TypeGetter type;
        void* (*create)();
        void (*assign)(void* to, const void* from);
        void (*destroy)(void* record);
        /// The fields of a record saved by its entries; none for one saved whole.
        void (*entryFields)(void* record, std::vector<EntryField*>& into);
    };
    template <class T>
    static void entryFieldsOf(void* record, std::vector<EntryField*>& into) {
        static_cast<T*>(record)->visitFields([&]<class... Field>(Field&... field) {
            constexpr bool byEntries = sizeof...(Field) > 0 && (requires { typename Field::EntryOf; } && ...);
            static_assert(byEntries || !(requires { typename Field::EntryOf; } || ...),
                          "a record is saved by its entries in all of its fields, or in none");
            if constexpr (byEntries) (into.push_back(&field.entryField()), ...);
        });
    }
    /// None for a record that is not copied whole, as one saved by its entries is not.
    template <class T>
    static constexpr void (*kAssign)(void*, const void*) = [] {
        if constexpr (std::is_copy_assignable_v<T>) {
            return +[](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
        } else {
            return static_cast<void (*)(void*, const void*)>(nullptr);
        }
    }();
    template <class T>
    static constexpr Operations kOperations{&typeOf<T>, []() -> void* { return new T{}; }, kAssign<T>,
                                            [](void* record) { delete static_cast<T*>(record); }, &entryFieldsOf<T>};

    struct Entry {
        const Operations* operations;
        std::string_view name;
        std::shared_ptr<void> record;
        /// How the record looked as it joined each running transaction that it has joined, with the transaction's
        /// depth from 1, the outermost first.
        std::vector<std::pair<size_t, std::shared_ptr<void>>> before;
        /// The store that holds it.
        const StateStore* store;
        /// Whether it is among the records to take.
        bool touched = false;
        /// The digest of its text on disk, or of a record made anew for one that is on disk as its absence.
        Digest written = {};
        /// Whether it is on disk as its absence: its save did not hold it, and nothing has written it since.
        bool absent = false;
        /// Of a record saved by its entries; none for one saved whole.
        std::vector<EntryField*> fields;
    };

    /// The type's bare name, which its records are saved under.
    static std::string_view nameOf(const Operations& operations);
    /// Of the text of a record made anew, which is what a record that its save does not hold reads as; worked out
    /// once for each type.
    static Digest freshDigestOf(const Operations& operations);
    /// Of the records of that name, once one has been made.
    static const Operations* operationsNamed(std::string_view name);
    void* open(const Operations& operations, bool forChanging) const;
    /// Each time a record is handed out for changing, in a transaction or not.
    virtual void changing() const {}
    void touch(Entry& entry) const;
    /// Tells the fields of a record saved by its entries what they are and which store keeps them.
    void bindEntryFields(Entry& entry) const;
    /// Lists the store among those with a record to take, once.
    void listTouched() const;
    friend class EntryField;

    Changes& changes_;
    mutable std::map<const Operations*, Entry> entries_;
    mutable size_t opened_ = 0;
    /// The saved records that no feature has asked for yet, in order of names.
    mutable SavedRecords unread_;
    /// The records to take, each once.
    mutable std::vector<Entry*> touched_;
    /// Those taken last that changed, with the digest of the text given for each.
    std::vector<std::pair<Entry*, Digest>> taken_;
    /// The fields of records saved by their entries that have entries to take, each once.
    mutable std::vector<EntryField*> touchedFields_;
};

}  // namespace server
