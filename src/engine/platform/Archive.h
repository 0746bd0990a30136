#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"

/// How unpacking ended.
struct UnpackResult {
    /// Empty on success.
    std::string error;
    /// The files written, relative to the folder.
    std::vector<std::string> files;

    explicit operator bool() const { return error.empty(); }
};

/// Unpacks a zip archive over a folder; both paths are full ones. An archive that is damaged or too large, or has an
/// entry that is a link, passes through one or leaves the folder, changes no file.
UnpackResult unpackArchive(const std::string& archive, const std::string& folder);
void unpackArchiveInBackground(const std::string& archive, const std::string& folder,
                               const Callback<void(const UnpackResult&)>& done);

struct ArchiveEntry {
    std::string name;
    std::string bytes;
};

/// The bytes of a zip archive of these entries, the same each time.
std::string packArchive(const std::vector<ArchiveEntry>& entries);
