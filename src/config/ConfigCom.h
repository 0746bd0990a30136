#pragma once

#include <map>
#include <memory>
#include <vector>

#include "config/ConfigEntry.h"

/// Loads the tables and what is derived from them, and keeps them in step with their files.
class ConfigCom {
public:
    /// Loads the few tables that the entry screen needs.
    static void PreInit();
    /// Loads every table and runs every derivation step, so that damaged content stops the start and not a later
    /// screen. What is loaded already is kept if its files are unchanged.
    static void InitAll();
    /// Drops what was built from files that have changed since, and everything derived. References to the old rows
    /// stay valid until the services shut down.
    static void dropChanged();
    /// Drops everything, so that the next use parses it again.
    static void dropAll();

    /// Every table and derived value that is linked into the program.
    static std::vector<const ConfigEntry*>& entries();

    /// A content file that is no table, such as one record of a file of its own ("config/mystery/x.json"): a test's
    /// stand-in, else the file on the search path, else nothing.
    static std::optional<std::string> readFile(const std::string& file);
    /// Stands `text` in for the file until the services shut down; for tests and tools.
    static void substituteFile(const std::string& file, std::string text);

    ConfigCom();

private:
    friend class ConfigEntry;

    std::optional<std::string> read(const ConfigEntry& entry) const;
    void build(const ConfigEntry& entry);
    void substitute(const std::string& file, std::string text);
    void compareWithFiles();
    void drop(const ConfigEntry& entry);

    std::map<std::string, std::string> substitutes_;
    std::vector<std::unique_ptr<ConfigEntry::Content>> dropped_;
};
