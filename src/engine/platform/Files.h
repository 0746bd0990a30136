#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Callback.h"

/// Finds, reads and writes files. A relative path is read from the first search path that has it and written into the
/// writable folder; an absolute one stands for itself. Folder paths that it returns end in "/". Main thread only.
class Files {
public:
    /// Searches the installed `res/` folder, then the folder that holds it.
    Files();

    /// The nearest folder at or above the executable's that holds `res/`.
    const std::string& getInstallPath() const { return installPath_; }
    /// The user's data folder for this game, made on first use.
    const std::string& getWritablePath();
    void setWritablePath(std::string_view folder);

    /// A relative search path starts at the install path.
    void addSearchPath(std::string_view folder, bool front = false);
    void setSearchPaths(const std::vector<std::string>& folders);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    /// Forgets where files were found. Needed only after changes that did not go through this class.
    void purgeCachedEntries() { found_.clear(); }

    /// Where the real file is; empty when there is none.
    std::string fullPathForFilename(std::string_view path) const;
    /// A real file, or a path that a provider stands in for.
    bool isFileExist(std::string_view path) const;
    bool isRealFile(std::string_view path) const { return !fullPathForFilename(path).empty(); }
    bool isDirectoryExist(std::string_view path) const;
    /// Lets paths without a file count as existing, for as long as the provider's owner lives.
    void addProvider(Callback<bool(std::string_view path)> provides);

    std::optional<std::string> read(std::string_view path) const;
    std::optional<int64_t> getFileSize(std::string_view path) const;
    /// The files under a folder on every search path, sorted, each once, spelt as `read` takes them ("art/ui.xml").
    std::vector<std::string> listFiles(std::string_view folder, std::string_view suffix = "",
                                       bool recursive = true) const;

    /// Replaces the file whole or not at all, and makes the folders it needs.
    bool write(std::string_view path, std::string_view bytes);
    bool createDirectory(std::string_view path);
    bool renameFile(std::string_view from, std::string_view to);
    bool removeFile(std::string_view path);
    bool removeDirectory(std::string_view path);

private:
    std::string writtenPath(std::string_view path);
    std::vector<std::string> candidatesFor(std::string_view path) const;

    std::string installPath_;
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
    std::vector<Callback<bool(std::string_view)>> providers_;
    mutable std::unordered_map<std::string, std::string> found_;
};

Files& files();

// These take paths as the system does, and may be called from any thread.

std::optional<std::string> readWholeFile(const std::string& path);
/// Writes a new file, syncs it, renames it over the old one and syncs the folder, so that once it answers true the
/// new bytes survive a crash or a power cut, and until then the old file stands whole.
bool writeFileAtomically(const std::string& path, std::string_view bytes);
/// Adds the bytes at the end of a file that exists and syncs it, so that once it answers true they survive a crash or
/// a power cut. A failure may leave a part of them.
bool appendToFileDurably(const std::string& path, std::string_view bytes);
/// Syncs a folder's entries, so that what was renamed or made in it stays after a crash.
bool syncFolder(const std::string& path);
/// Logs it, and renames the file to a name that is not taken.
void setDamagedFileAside(const std::string& path);
/// Writes a copy of a damaged file's bytes beside it, under the name that `setDamagedFileAside` would give, and gives
/// that name: for a file that is still read in part, and is to be written anew.
std::string keepDamagedCopy(const std::string& path, std::string_view bytes);

/// Whether a path from outside stays below the folder it is joined to: not empty, not absolute, and without "..".
bool isContainedPath(std::string_view path);
