#pragma once

#include <string>
#include <vector>

#include "config/ConfigEntry.h"
#include "engine/core/Fields.h"
#include "types/Code.h"

/// The part of a table that does not depend on its row type.
class TableBase : public ConfigEntry {
public:
    const std::string& name() const { return name_; }

protected:
    /// The rows' ids, ascending, in the list of their type.
    struct Index : Content {
        std::vector<int> numbers;
        std::vector<std::string> texts;
    };

    TableBase(std::string name, bool readsOtherEntries);

    /// Fills `rows`, a vector of the given type, in the order of the ids.
    void parse(const std::optional<std::string>& text, const TypeInfo& rowsType, void* rows, Index& index) const;
    const Index& index() const { return static_cast<const Index&>(content()); }
    /// -1 when there is no such row.
    int positionOf(Code id) const;
    int positionOf(std::string_view id) const;
    void reportMissing(const Value& id) const;
    [[noreturn]] void failMissing(const Value& id) const;

private:
    std::string name_;
};

/// The rows of `res/config/<name>.jsonl`. The row type's first field is the id. A table is declared in one line:
///
///     inline const ConfigTable<MsgRow> MsgConfig{"MsgConfig"};
template <class Row, class Id = int>
class ConfigTable : public TableBase {
public:
    using Key = std::conditional_t<std::is_same_v<Id, int>, Code, std::string_view>;
    /// Changes freshly read rows in place, once. It may read other tables, and leaves ids and order alone.
    using Preparation = void (*)(std::vector<Row>& rows);

    explicit ConfigTable(std::string name, Preparation prepare = nullptr)
        : TableBase(std::move(name), prepare != nullptr), prepare_(prepare) {}

    /// Null when there is no such row; for when that is expected.
    const Row* find(Key id) const {
        const int position = positionOf(id);
        return position < 0 ? nullptr : rows().data() + position;
    }
    bool contains(Key id) const { return positionOf(id) >= 0; }

    /// Logs a missing row and gives a blank one; for ids from outside, where the screen shows what it gets.
    const Row& get(Key id) const {
        if (const Row* row = find(id)) return *row;
        reportMissing(Id(id));
        return storage().blank;
    }

    /// Throws when there is no such row; for ids that the code or another table vouches for.
    const Row& at(Key id) const {
        if (const Row* row = find(id)) return *row;
        failMissing(Id(id));
    }

    /// One of the row's resource paths, or "" without a row: `ItemConfig.path(tid, &ItemRow::iconPath)`.
    std::string path(Key id, std::string (Row::*accessor)() const) const {
        const Row* row = find(id);
        return row ? (row->*accessor)() : std::string();
    }

    /// Ascending.
    const std::vector<Id>& getIds() const {
        if constexpr (std::is_same_v<Id, int>) {
            return index().numbers;
        } else {
            return index().texts;
        }
    }

    /// In the order of their ids.
    const std::vector<Row>& rows() const { return storage().rows; }
    auto begin() const { return rows().begin(); }
    auto end() const { return rows().end(); }
    size_t size() const { return rows().size(); }

private:
    struct Storage final : Index {
        std::vector<Row> rows;
        Row blank{};
    };

    const Storage& storage() const { return static_cast<const Storage&>(content()); }

    Content* build(const std::optional<std::string>& text) const override {
        Storage fresh;
        parse(text, typeOf<std::vector<Row>>(), &fresh.rows, fresh);
        if (prepare_) prepare_(fresh.rows);
        return new Storage(std::move(fresh));
    }

    Preparation prepare_;
};

/// A value that is computed from tables, once for each loading of them:
///
///     inline const Derived<std::map<int, std::vector<int>>> GuideConfigMap{groupGuidesByBelong};
template <class T>
class Derived : public ConfigEntry {
public:
    explicit Derived(T (*derive)()) : ConfigEntry("", true), derive_(derive) {}

    const T& operator*() const { return static_cast<const Holder<T>&>(content()).value; }
    const T* operator->() const { return &**this; }

    /// Of a map: the entry's value, or null.
    template <class Key>
    const auto* find(const Key& key) const {
        const auto entry = (*this)->find(key);
        return entry == (*this)->end() ? nullptr : &entry->second;
    }

private:
    Content* build(const std::optional<std::string>&) const override { return new Holder<T>(derive_()); }

    T (*derive_)();
};
