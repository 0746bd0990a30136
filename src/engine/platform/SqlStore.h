#pragma once

#include "engine/core/Value.h"

struct sqlite3;

/// An encrypted SQL database in one file. A file that the pass phrase does not open is set aside and begun anew.
class SqlStore {
public:
    using Row = std::vector<Value>;

    SqlStore(const std::string& fullPath, std::string_view passPhrase);
    SqlStore(const SqlStore&) = delete;
    ~SqlStore();

    /// While false, every statement fails.
    bool isOpen() const { return database_ != nullptr; }
    /// Runs one statement with its `?` bound to the parameters; absent when it fails.
    std::optional<std::vector<Row>> query(std::string_view sql, std::initializer_list<Value> parameters = {});
    bool execute(std::string_view sql, std::initializer_list<Value> parameters = {}) {
        return query(sql, parameters).has_value();
    }

private:
    int open(const std::string& path, std::string_view passPhrase);

    sqlite3* database_ = nullptr;
};
