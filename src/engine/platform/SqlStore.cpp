/*
 * Opens a keyed SQLite database and runs single statements on it, turning `Value` parameters into
 * bindings and result columns back into `Value` rows. The constructor tries `open` twice at most,
 * the second time after moving an unreadable file aside. If that fails too, `database_` stays null
 * and every query returns nothing.
 */
#include "engine/platform/SqlStore.h"

// Must precede the header, which declares `sqlite3_key` only when this is defined.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {

// The pass phrase is installed with the game, so stretching it further would only slow the start.
constexpr const char* kKeyStretching = "PRAGMA kdf_iter = 256";

int bind(sqlite3_stmt* statement, int position, const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Nil: return sqlite3_bind_null(statement, position);
        case Value::Kind::Bool: return sqlite3_bind_int(statement, position, value.asBool());
        case Value::Kind::Int: return sqlite3_bind_int64(statement, position, value.asInt64());
        case Value::Kind::Real: return sqlite3_bind_double(statement, position, value.asReal());
        case Value::Kind::Text:
            // `SQLITE_STATIC` makes no copy, so the text must outlive the statement; the
            // parameters of `query` do.
            return sqlite3_bind_text(statement, position, value.text().data(), value.text().size(), SQLITE_STATIC);
        // Kinds without a column type, such as maps, make the query fail.
        default: return SQLITE_MISMATCH;
    }
}

Value column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return sqlite3_column_int64(statement, index);
        case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
        default: {
            // The text is fetched before its length, as fetching may convert the value and change
            // its size.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            return std::string_view(text, sqlite3_column_bytes(statement, index));
        }
    }
}

}  // namespace

SqlStore::SqlStore(const std::string& fullPath, std::string_view passPhrase) {
    int result = open(fullPath, passPhrase);
    if (result == SQLITE_NOTADB || result == SQLITE_CORRUPT) {
        setDamagedFileAside(fullPath);
        result = open(fullPath, passPhrase);
    }
    if (result != SQLITE_OK) printError("cannot open %s: %s", fullPath, sqlite3_errstr(result));
}

SqlStore::~SqlStore() {
    sqlite3_close(database_);
}

int SqlStore::open(const std::string& path, std::string_view passPhrase) {
    int result = sqlite3_open(path.c_str(), &database_);
    if (result == SQLITE_OK) result = sqlite3_key(database_, passPhrase.data(), passPhrase.size());
    // `sqlite3_key` does not check the phrase; the first read does, so a wrong one shows up at the
    // SELECT. The stretching must be set between the two, before the key is derived.
    for (const char* sql : {kKeyStretching, "SELECT count(*) FROM sqlite_master"}) {
        if (result == SQLITE_OK) result = sqlite3_exec(database_, sql, nullptr, nullptr, nullptr);
    }
    // SQLite usually hands out a handle even when opening fails, and it has to be closed as well.
    if (result != SQLITE_OK) sqlite3_close(std::exchange(database_, nullptr));
    return result;
}

std::optional<std::vector<SqlStore::Row>> SqlStore::query(std::string_view sql,
                                                          std::initializer_list<Value> parameters) {
    sqlite3_stmt* statement = nullptr;
    if (!database_ || sqlite3_prepare_v2(database_, sql.data(), sql.size(), &statement, nullptr) != SQLITE_OK)
        return std::nullopt;
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);

    int position = 0;
    for (const Value& parameter : parameters) {
        // SQLite counts parameters from 1, hence the increment before use.
        if (bind(statement, ++position, parameter) != SQLITE_OK) return std::nullopt;
    }
    std::vector<Row> rows;
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(statement); ++i) row.push_back(column(statement, i));
    }
    // An error midway discards the rows gathered so far; success without rows gives an empty
    // vector.
    return result == SQLITE_DONE ? std::optional(std::move(rows)) : std::nullopt;
}
