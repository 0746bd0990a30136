#include "engine/platform/Archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/platform/Files.h"
#include "engine/platform/Io.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kUnpackedSizeLimit = uint64_t(2) << 30;
constexpr time_t kEntryTime = 1'000'000'000;

using Zip = std::unique_ptr<zip_t, void (*)(zip_t*)>;

/// Unpacks into a staging folder, and moves the files into place only when all of them are sound.
class Unpacker {
public:
    Unpacker(const std::string& archive, const fs::path& folder)
        : zip_(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr), zip_discard), folder_(folder) {
        if (!zip_) fail("not a readable archive");
        fs::create_directories(folder);
        std::string staging = folder / ".unpacking-XXXXXX";
        if (!mkdtemp(staging.data())) fail("cannot write into %s", folder.string());
        staging_ = staging;
    }

    ~Unpacker() {
        std::error_code ignored;
        fs::remove_all(staging_, ignored);
    }

    std::vector<std::string> run() {
        std::vector<std::string> names;
        for (zip_int64_t index = 0; index < zip_get_num_entries(zip_.get(), 0); ++index) {
            const std::string name = checkedName(index);
            if (name.ends_with('/')) continue;
            checkTarget(name);
            stage(index, name);
            names.push_back(name);
        }
        for (const std::string& name : names) {
            fs::create_directories((folder_ / name).parent_path());
            fs::rename(staging_ / name, folder_ / name);
        }
        return names;
    }

private:
    std::string checkedName(zip_int64_t index) const {
        const char* name = zip_get_name(zip_.get(), index, 0);
        if (!name || !isContainedPath(name)) fail("entry %s leaves the folder", name ? name : "");
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(zip_.get(), index, 0, &system, &attributes);
        if (system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16)) fail("entry %s is a link", name);
        return name;
    }

    void checkTarget(const std::string& name) const {
        fs::path path = folder_;
        for (const fs::path& part : fs::path(name).parent_path()) {
            const auto status = fs::symlink_status(path /= part);
            if (fs::exists(status) && !fs::is_directory(status)) fail("entry %s passes through a link or file", name);
        }
        if (fs::is_directory(folder_ / name) || fs::exists(staging_ / name))
            fail("the place of entry %s is taken", name);
    }

    void stage(zip_int64_t index, const std::string& name) {
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen_index(zip_.get(), index, 0),
                                                                      zip_fclose);
        if (!entry) fail("cannot open entry %s", name);
        fs::create_directories((staging_ / name).parent_path());
        std::ofstream file(staging_ / name, std::ios::binary);
        char chunk[64 * 1024];
        for (zip_int64_t count; (count = zip_fread(entry.get(), chunk, sizeof chunk)) != 0;) {
            if (count < 0) fail("entry %s is damaged", name);
            if ((unpacked_ += count) > kUnpackedSizeLimit) fail("too large when unpacked");
            file.write(chunk, count);
        }
        if (!file.flush()) fail("cannot write %s", name);
    }

    Zip zip_;
    fs::path folder_;
    fs::path staging_;
    uint64_t unpacked_ = 0;
};

UnpackResult unpack(const std::string& archive, const std::string& folder) {
    try {
        return {"", Unpacker(archive, folder).run()};
    } catch (const std::exception& error) {
        return {archive + ": " + error.what(), {}};
    }
}

}  // namespace

UnpackResult unpackArchive(const std::string& archive, const std::string& folder) {
    files().purgeCachedEntries();
    return unpack(archive, folder);
}

void unpackArchiveInBackground(const std::string& archive, const std::string& folder,
                               const Callback<void(const UnpackResult&)>& done) {
    const auto result = std::make_shared<UnpackResult>();
    io().runInBackground([=] { *result = unpack(archive, folder); }, {&io(), [=] {
                                                                          files().purgeCachedEntries();
                                                                          done(*result);
                                                                      }});
}

std::string packArchive(const std::vector<ArchiveEntry>& entries) {
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_source_keep(buffer.get());
    Zip zip(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr), zip_discard);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* content = zip_source_buffer(zip.get(), bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(zip.get(), name.c_str(), content, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(content);
            fail("cannot pack %s: %s", name, zip_strerror(zip.get()));
        }
        zip_file_set_mtime(zip.get(), index, kEntryTime, 0);
    }
    if (zip_close(zip.get()) != 0) fail("cannot pack an archive: %s", zip_strerror(zip.get()));
    zip.release();

    std::string archive;
    char chunk[64 * 1024];
    zip_source_open(buffer.get());
    for (zip_int64_t count; (count = zip_source_read(buffer.get(), chunk, sizeof chunk)) > 0;)
        archive.append(chunk, count);
    zip_source_close(buffer.get());
    return archive;
}
