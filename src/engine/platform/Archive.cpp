/*
 * Unpacks zip archives over a folder in two phases, packs them in memory and clears away abandoned
 * staging folders. Both ways of unpacking end in unpack(), which runs an Unpacker and turns its
 * exceptions into the error of an UnpackResult. The Unpacker first checks and stages all entries,
 * and only then begins to rename them into the folder. A lock on the staging folder links it to
 * removeStaleStaging, which deletes only folders whose lock it can take.
 */
#include "engine/platform/Archive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/platform/Io.h"

namespace fs = std::filesystem;

namespace {

// Two GiB for all entries of an archive together. The operand is widened before the shift, because
// 2 << 30 does not fit a 32-bit int.
constexpr uint64_t kUnpackedSizeLimit = uint64_t(2) << 30;
// A fixed time for each packed entry, so that the clock does not change the bytes of an archive.
constexpr time_t kEntryTime = 1'000'000'000;
// Unpacker names its folders with this and removeStaleStaging finds them by it, so both have to
// use the same prefix.
constexpr std::string_view kStagingPrefix = ".unpacking-";

using Zip = std::unique_ptr<zip_t, void (*)(zip_t*)>;

/// Thrown where a test cuts an unpacking off.
struct CutOff : std::runtime_error {
    CutOff() : std::runtime_error("cut off") {}
};

/// A folder's entries reach the disk, so that what moved into it stays there after a crash.
void syncFolderOrFail(const fs::path& path) {
    if (!syncFolder(path.string())) fail("cannot sync %s", path.string());
}

/// Unpacks into a staging folder, and moves the files into place only when all of them are sound and on disk. The
/// staging folder is locked for as long as the unpacking lives, which tells it from one that a kill left behind.
class Unpacker {
public:
    Unpacker(const std::string& archive, const fs::path& folder, const MoveRound& roundOf, std::optional<size_t> cutOff)
        : zip_(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr), zip_discard),
          folder_(folder),
          roundOf_(roundOf),
          cutOff_(cutOff) {
        if (!zip_) fail("not a readable archive");
        fs::create_directories(folder);
        // The staging folder lies inside the target folder, so that the later moves can be renames
        // within one file system. mkdtemp replaces the X characters in the string itself, which is
        // why it is not const.
        std::string staging = folder / (std::string(kStagingPrefix) + "XXXXXX");
        if (!mkdtemp(staging.data())) fail("cannot write into %s", folder.string());
        staging_ = staging;
        // The lock belongs to this descriptor and ends when it is closed, or when the process
        // dies, so a kill needs no cleanup to release it.
        lock_ = open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lock_ < 0 || flock(lock_, LOCK_EX | LOCK_NB) != 0) fail("cannot lock %s", staging);
    }

    ~Unpacker() {
        // A cut-off unpacking leaves its staging folder as a kill does.
        if (!cutShort_) {
            std::error_code ignored;
            // Removed while the lock is still held, so no other process takes the folder for a
            // stale one meanwhile. The error is dropped because a destructor must not throw.
            fs::remove_all(staging_, ignored);
        }
        if (lock_ >= 0) close(lock_);
    }

    std::vector<std::string> run() {
        std::vector<std::string> names;
        // The first phase touches only the staging folder. A bad entry, even the last one, throws
        // before anything has moved.
        for (zip_int64_t index = 0; index < zip_get_num_entries(zip_.get(), 0); ++index) {
            const std::string name = checkedName(index);
            // Folder entries are skipped: folders are made as files need them, so an empty folder
            // in the archive does not appear.
            if (name.ends_with('/')) continue;
            checkTarget(name);
            stage(index, name);
            names.push_back(name);
        }
        // The map sorts the rounds upwards, and each list keeps the archive's order. If a and c
        // are in round 0 and b in round 1, the files move as a, c, b, and names is rebuilt in that
        // order.
        std::map<int, std::vector<std::string>> rounds;
        for (const std::string& name : names) rounds[roundOf_ ? roundOf_(name) : 0].push_back(name);
        names.clear();
        for (const auto& [round, moving] : rounds) {
            std::set<fs::path> touched;
            for (const std::string& name : moving) move(name, touched);
            for (const fs::path& each : touched) syncFolderOrFail(each);
            names.insert(names.end(), moving.begin(), moving.end());
        }
        return names;
    }

private:
    std::string checkedName(zip_int64_t index) const {
        const char* name = zip_get_name(zip_.get(), index, 0);
        if (!name || !isContainedPath(name)) fail("entry %s leaves the folder", name ? name : "");
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // For an entry made on Unix the upper 16 bits hold the file mode. A link with mode 0120777
        // has 0xA1FF there, which S_ISLNK recognises.
        zip_file_get_external_attributes(zip_.get(), index, 0, &system, &attributes);
        if (system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16)) fail("entry %s is a link", name);
        return name;
    }

    void checkTarget(const std::string& name) const {
        fs::path path = folder_;
        for (const fs::path& part : fs::path(name).parent_path()) {
            // symlink_status does not follow links, so a link to a folder is refused as well. For
            // "a/b/c.txt" the folders a and a/b are looked at, and a missing one is fine, since
            // move() makes it.
            const auto status = fs::symlink_status(path /= part);
            if (fs::exists(status) && !fs::is_directory(status)) fail("entry %s passes through a link or file", name);
        }
        // An existing file may be replaced, but a folder in its place would make the rename fail
        // halfway through the moves. A name already staged means that the archive holds it twice.
        if (fs::is_directory(folder_ / name) || fs::exists(staging_ / name))
            fail("the place of entry %s is taken", name);
    }

    void stage(zip_int64_t index, const std::string& name) {
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen_index(zip_.get(), index, 0),
                                                                      zip_fclose);
        if (!entry) fail("cannot open entry %s", name);
        fs::create_directories((staging_ / name).parent_path());
        const fs::path path = staging_ / name;
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file < 0) fail("cannot write %s", name);
        bool written = true;
        char chunk[64 * 1024];
        for (zip_int64_t count; written && (count = zip_fread(entry.get(), chunk, sizeof chunk)) != 0;) {
            // The descriptor is a plain int and fail() throws, so it is closed first. A negative
            // count is caught before it could be added to the total, which counts the bytes really
            // unpacked.
            if (count < 0 || (unpacked_ += count) > kUnpackedSizeLimit) close(file);
            if (count < 0) fail("entry %s is damaged", name);
            if (unpacked_ > kUnpackedSizeLimit) fail("too large when unpacked");
            written = writeAll(file, {chunk, size_t(count)});
        }
        // The contents have to be on disk before the rename, or a crash could leave the final name
        // with missing data.
        const bool synced = written && fsync(file) == 0;
        // close() comes first in the condition, so the file is closed even when writing or syncing
        // failed.
        if (close(file) != 0 || !synced) fail("cannot write %s", name);
    }

    static bool writeAll(int file, std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(file, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR) return false;
            // A short write leaves the rest for the next turn: of 10 bytes with 4 written, 6
            // remain. An interrupted call returns -1, which counts as 0, so the same bytes are
            // tried again.
            bytes.remove_prefix(size_t(std::max<ssize_t>(written, 0)));
        }
        return true;
    }

    /// Moves a staged file into place, and notes the folders whose entries changed: the file's own and those made
    /// for it, up to the folder.
    void move(const std::string& name, std::set<fs::path>& touched) {
        // Checked before the move, so a value of 2 lets two files through and stops at the third.
        if (cutOff_ && moved_ == *cutOff_) {
            cutShort_ = true;
            throw CutOff();
        }
        const fs::path target = folder_ / name;
        fs::create_directories(target.parent_path());
        fs::rename(staging_ / name, target);
        ++moved_;
        fs::path each = folder_;
        touched.insert(each);
        // For "a/b/c.txt" this notes the folder, a and a/b, since each may have gained an entry.
        for (const fs::path& part : fs::path(name).parent_path()) touched.insert(each /= part);
    }

    Zip zip_;
    fs::path folder_;
    fs::path staging_;
    MoveRound roundOf_;
    std::optional<size_t> cutOff_;
    int lock_ = -1;
    size_t moved_ = 0;
    bool cutShort_ = false;
    // Runs on over all entries, so many small files count against the limit as one large file
    // does.
    uint64_t unpacked_ = 0;
};

UnpackResult unpack(const std::string& archive, const std::string& folder, const MoveRound& roundOf,
                    std::optional<size_t> cutOff) {
    try {
        return {"", Unpacker(archive, folder, roundOf, cutOff).run()};
    } catch (const std::exception& error) {
        // The Unpacker has already been destroyed here, and its staging folder with it unless the
        // run was cut off. The text is never empty, so the result reads as failed.
        return {archive + ": " + error.what(), {}};
    }
}

std::optional<size_t> cutOffNow() {
    return service<UnpackCutOff>().afterMoves;
}

}  // namespace

UnpackResult unpackArchive(const std::string& archive, const std::string& folder, const MoveRound& roundOf) {
    files().purgeCachedEntries();
    return unpack(archive, folder, roundOf, cutOffNow());
}

void unpackArchiveInBackground(const std::string& archive, const std::string& folder,
                               const Callback<void(const UnpackResult&)>& done, MoveRound roundOf) {
    // The background work fills the result and the completion reads it; shared ownership keeps it
    // alive between the two.
    const auto result = std::make_shared<UnpackResult>();
    // Read on the calling thread, so the background work does not have to ask for the service.
    const std::optional<size_t> cutOff = cutOffNow();
    io().runInBackground([=, roundOf = std::move(roundOf)] { *result = unpack(archive, folder, roundOf, cutOff); },
                         {&io(), [=] {
                              files().purgeCachedEntries();
                              done(*result);
                          }});
}

void removeStaleStaging(const std::string& folder) {
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty loop rather than
    // an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!entry.path().filename().string().starts_with(kStagingPrefix)) continue;
        if (!entry.is_directory(error) || entry.is_symlink(error)) continue;
        const int lock = open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (lock < 0) continue;
        // Getting the lock proves that no unpacking holds the folder any more. If it is refused,
        // the folder is in use and stays.
        if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
            printRelease("removing %s, left by an unpacking that was cut off", entry.path().string());
            fs::remove_all(entry.path(), error);
        }
        close(lock);
    }
}

std::string packArchive(const std::vector<ArchiveEntry>& entries) {
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    // The zip handle takes over one reference to the source and drops it on closing. This second
    // one keeps the buffer readable afterwards.
    zip_source_keep(buffer.get());
    Zip zip(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr), zip_discard);
    for (const auto& [name, bytes] : entries) {
        // The bytes are not copied, so the entries have to stay unchanged until zip_close has
        // written them.
        zip_source_t* content = zip_source_buffer(zip.get(), bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(zip.get(), name.c_str(), content, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // Only a successful zip_file_add takes over the content, so it is freed here on
            // failure.
            zip_source_free(content);
            fail("cannot pack %s: %s", name, zip_strerror(zip.get()));
        }
        zip_file_set_mtime(zip.get(), index, kEntryTime, 0);
    }
    if (zip_close(zip.get()) != 0) fail("cannot pack an archive: %s", zip_strerror(zip.get()));
    // A successful zip_close has freed the handle, so the pointer must let go of it or zip_discard
    // would free it again. After a failure it still owns the handle.
    zip.release();

    std::string archive;
    char chunk[64 * 1024];
    zip_source_open(buffer.get());
    for (zip_int64_t count; (count = zip_source_read(buffer.get(), chunk, sizeof chunk)) > 0;)
        archive.append(chunk, count);
    zip_source_close(buffer.get());
    return archive;
}
