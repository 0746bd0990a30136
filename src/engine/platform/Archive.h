#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

/// Tells the entries whose presence vouches that the rest of their archive is in place. Such entries move into the
/// folder last, once everything else is on disk, so that no kill leaves one without what it vouches for.
using MarkerTest = std::function<bool(std::string_view entry)>;

/// Unpacks a zip archive over a folder; both paths are full ones. An archive that is damaged or too large, or has an
/// entry that is a link, passes through one or leaves the folder, changes no file. The entries are written to a
/// staging folder inside the folder and synced, then moved into place: first those that `isMarker` does not name,
/// then, once the folders that they moved into are synced, the markers.
UnpackResult unpackArchive(const std::string& archive, const std::string& folder, const MarkerTest& isMarker = {});
void unpackArchiveInBackground(const std::string& archive, const std::string& folder,
                               const Callback<void(const UnpackResult&)>& done, MarkerTest isMarker = {});

/// Removes what an unpacking that a kill cut off left behind in the folder: its staging folder, with whatever had not
/// moved yet. One that an unpacking of this or another process still uses stays. Called once as the client starts,
/// before it unpacks anything.
void removeStaleStaging(const std::string& folder);

/// Lets a test cut an unpacking off as a kill would: after that many moves into the folder it stops, leaving the
/// staging folder and the moves so far, and reports an error.
struct UnpackCutOff {
    std::optional<size_t> afterMoves;
};

struct ArchiveEntry {
    std::string name;
    std::string bytes;
};

/// The bytes of a zip archive of these entries, the same each time.
std::string packArchive(const std::vector<ArchiveEntry>& entries);
