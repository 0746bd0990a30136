/*
 * Maps relative paths to real files and carries out reads, writes and renames on them. Lookups go
 * through fullPathForFilename, which tries the search paths in order and remembers the answer, a
 * miss included, in found_. Changes made through Files pass through writtenPath, which empties
 * that memory and puts relative paths under the writable folder. The free functions take system
 * paths, share no state and move the bytes, with syncs ordered so that a finished write outlasts a
 * crash.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Services.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFolderName = "cloudroad";

bool isAbsolute(std::string_view path) {
    return path.starts_with('/');
}

// An empty path stays empty instead of turning into "/", so the search path "" can stand for the
// install folder itself.
std::string asFolder(std::string_view path) {
    return std::string(path) + (path.empty() || path.ends_with('/') ? "" : "/");
}

// The system call would stop at an embedded zero byte and test a shorter path, so such names are
// refused first. Symbolic links are followed; folders and devices do not count.
bool isFile(const std::string& path) {
    struct stat status;
    return path.find('\0') == path.npos && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string findInstallPath() {
    // Climbs from the executable's folder and stops before the root, which has no relative part.
    // If the link cannot be read, the path is empty, the loop is skipped and the current folder is
    // used.
    std::error_code error;
    for (fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path(); folder.has_relative_path();
         folder = folder.parent_path()) {
        if (fs::is_directory(folder / "res", error)) return asFolder(folder.string());
    }
    return asFolder(fs::current_path(error).string());
}

std::string userDataFolder() {
    // A relative XDG_DATA_HOME is ignored, as the XDG standard asks, and the default under HOME is
    // used.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && isAbsolute(data)) return asFolder(data);
    const char* home = std::getenv("HOME");
    return asFolder(home ? home : fs::current_path().string()) + ".local/share/";
}

bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        // A write may take only part of the bytes, so the loop goes on with the rest. An
        // interrupted call gives -1, which counts here as 0 bytes, and is tried again.
        bytes.remove_prefix(std::max<ssize_t>(written, 0));
    }
    return true;
}

}  // namespace

Files& files() {
    return service<Files>();
}

// installPath_ has to be set before the body runs, since relative search paths are built on it.
// With an install path of "/opt/game/" the list becomes "/opt/game/res/", "/opt/game/". The
// writable folder is not in it: a relative read finds what was written there only once that folder
// is a search path too.
Files::Files() : installPath_(findInstallPath()) {
    setSearchPaths({"res", ""});
}

const std::string& Files::getWritablePath() {
    if (writablePath_.empty()) setWritablePath(userDataFolder() + kDataFolderName);
    return writablePath_;
}

void Files::setWritablePath(std::string_view folder) {
    // Stored before the folder is made. As the path is now absolute, createDirectory uses it as it
    // is and does not come back here through getWritablePath.
    writablePath_ = asFolder(fs::absolute(folder).string());
    createDirectory(writablePath_);
}

void Files::addSearchPath(std::string_view folder, bool front) {
    const std::string path = (isAbsolute(folder) ? "" : installPath_) + asFolder(folder);
    // A folder that is already listed moves to its new place instead of being searched twice. The
    // order decides which file wins, so remembered finds are dropped as well.
    std::erase(searchPaths_, path);
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), path);
    purgeCachedEntries();
}

void Files::setSearchPaths(const std::vector<std::string>& folders) {
    const std::vector<std::string> wanted = folders;  // The caller may have passed our own list.
    searchPaths_.clear();
    purgeCachedEntries();
    for (const std::string& folder : wanted) addSearchPath(folder);
}

std::vector<std::string> Files::candidatesFor(std::string_view path) const {
    if (isAbsolute(path)) return {std::string(path)};
    std::vector<std::string> candidates = searchPaths_;
    for (std::string& candidate : candidates) candidate += path;
    return candidates;
}

// Absolute paths are tested on the disk at each call; relative ones only the first time. A new
// entry starts as an empty string and stays so when no candidate is a file, so a file that
// something else creates later remains unseen until purgeCachedEntries.
std::string Files::fullPathForFilename(std::string_view path) const {
    std::string name(path);
    if (isAbsolute(path)) return isFile(name) ? name : "";
    const auto [entry, isNew] = found_.try_emplace(std::move(name));
    if (isNew) {
        const auto candidates = candidatesFor(path);
        if (const auto first = std::ranges::find_if(candidates, isFile); first != candidates.end())
            entry->second = *first;
    }
    return entry->second;
}

bool Files::isFileExist(std::string_view path) const {
    return isRealFile(path) || std::ranges::any_of(providers_, [&](const auto& provides) { return provides(path); });
}

bool Files::isDirectoryExist(std::string_view path) const {
    std::error_code error;
    return std::ranges::any_of(candidatesFor(path), [&](const auto& full) { return fs::is_directory(full, error); });
}

void Files::addProvider(Callback<bool(std::string_view)> provides) {
    std::erase_if(providers_, [](const auto& provider) { return provider.isExpired(); });
    providers_.push_back(provides);
}

// A missing file resolves to an empty path, which the system cannot open, so the answer is
// nullopt. An empty file gives an empty string instead.
std::optional<std::string> Files::read(std::string_view path) const {
    return readWholeFile(fullPathForFilename(path));
}

std::optional<int64_t> Files::getFileSize(std::string_view path) const {
    std::error_code error;
    const auto size = fs::file_size(fullPathForFilename(path), error);
    return error ? std::nullopt : std::optional<int64_t>(size);
}

std::vector<std::string> Files::listFiles(std::string_view folder, std::string_view suffix, bool recursive) const {
    const std::string prefix = asFolder(folder);
    std::set<std::string> names;
    // Each root is a search path plus the prefix, and cutting it off leaves a name that can be
    // read again: for "art", root "/opt/game/res/art/" turns "/opt/game/res/art/ui.xml" into
    // "art/ui.xml". The set merges names found under several roots. A root that does not exist
    // sets the error and is passed over.
    for (const std::string& root : candidatesFor(prefix)) {
        std::error_code error;
        for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
            if (!recursive) entry.disable_recursion_pending();
            const std::string& path = entry->path().native();
            if (path.ends_with(suffix) && isFile(path)) names.insert(prefix + path.substr(root.size()));
        }
    }
    return {names.begin(), names.end()};
}

// Each change calls this first. Emptying the memory before the change is enough, because no lookup
// runs between the two on the one thread that uses this class.
std::string Files::writtenPath(std::string_view path) {
    purgeCachedEntries();
    return (isAbsolute(path) ? "" : getWritablePath()) + std::string(path);
}

bool Files::write(std::string_view path, std::string_view bytes) {
    return writeFileAtomically(writtenPath(path), bytes);
}

bool Files::createDirectory(std::string_view path) {
    std::error_code error;
    fs::create_directories(writtenPath(path), error);
    // Judged by the error and not by the result of create_directories, which is false when the
    // folder was already there.
    return !error;
}

bool Files::renameFile(std::string_view from, std::string_view to) {
    const fs::path target = writtenPath(to);
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    fs::rename(writtenPath(from), target, error);
    return !error;
}

bool Files::removeFile(std::string_view path) {
    return unlink(writtenPath(path).c_str()) == 0;
}

bool Files::removeDirectory(std::string_view path) {
    // An empty path would resolve to the writable folder itself and delete all the user's data.
    if (path.empty()) return false;
    std::error_code error;
    fs::remove_all(writtenPath(path), error);
    return !error;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    std::string bytes;
    char chunk[64 * 1024];
    ssize_t count;
    while ((count = ::read(file, chunk, sizeof chunk)) > 0) bytes.append(chunk, count);
    close(file);
    // The last count tells the end of the file (0) from a failed read (negative). After a failure
    // the bytes read so far are dropped, so a caller does not take a part for the whole.
    return count < 0 ? std::nullopt : std::optional(std::move(bytes));
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    // The draft lies in the target's own folder because rename can replace a file in one step only
    // within one file system. mkostemp overwrites the six X's in place, so draft then holds the
    // real name.
    std::string draft = path + ".XXXXXX";
    const int file = mkostemp(draft.data(), O_CLOEXEC);
    if (file < 0) return false;
    // The bytes must reach the disk before the rename does; otherwise a power cut could leave the
    // new name on an empty or partial file.
    const bool stored = writeAll(file, bytes) && fdatasync(file) == 0;
    // close stands first so that it runs even when storing failed.
    if (close(file) == 0 && stored && rename(draft.c_str(), path.c_str()) == 0) {
        const fs::path folder = fs::path(path).parent_path();
        // A bare file name has an empty parent, which cannot be opened, so "." stands for the
        // current folder.
        return syncFolder(folder.empty() ? std::string(".") : folder.string());
    }
    unlink(draft.c_str());
    return false;
}

bool appendToFileDurably(const std::string& path, std::string_view bytes) {
    // Without O_CREAT a missing file is a failure, not a new file, whose folder entry would need a
    // sync of its own.
    const int file = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (file < 0) return false;
    const bool stored = writeAll(file, bytes) && fdatasync(file) == 0;
    return close(file) == 0 && stored;
}

bool syncFolder(const std::string& path) {
    const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = folder >= 0 && fsync(folder) == 0;
    if (folder >= 0) close(folder);
    return synced;
}

namespace {

// For "save.dat" the names tried are "save.dat.damaged", "save.dat.damaged2", "save.dat.damaged3"
// and so on, so earlier damaged files are kept.
std::string damagedNameFor(const std::string& path) {
    std::string aside = path + ".damaged";
    for (int number = 2; isFile(aside); ++number) aside = path + ".damaged" + std::to_string(number);
    return aside;
}

}  // namespace

void setDamagedFileAside(const std::string& path) {
    const std::string aside = damagedNameFor(path);
    rename(path.c_str(), aside.c_str());
    printError("%s is damaged and has been set aside as %s", path, aside);
}

std::string keepDamagedCopy(const std::string& path, std::string_view bytes) {
    const std::string aside = damagedNameFor(path);
    if (!writeFileAtomically(aside, bytes)) printError("cannot keep a copy of %s as %s", path, aside);
    return aside;
}

bool isContainedPath(std::string_view path) {
    // The explicit length 3 keeps the zero byte in the set; a plain string literal would end
    // before it.
    if (path.empty() || isAbsolute(path) || path.find_first_of(std::string_view("\\:\0", 3)) != path.npos) return false;
    // With a slash at both ends, one search finds ".." as the first, middle or last part: "a/.."
    // becomes "/a/../" and is refused, while "a..b" passes.
    return ("/" + std::string(path) + "/").find("/../") == std::string::npos;
}
