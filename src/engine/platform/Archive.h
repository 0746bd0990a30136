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

/// Tells in which round an entry moves into the folder: 0 for a plain one, more for one whose presence vouches that
/// entries of lower rounds are in place. A round begins once every entry of the rounds below has moved and their
/// folders are synced, so that no kill leaves an entry without what it vouches for.
using MoveRound = std::function<int(std::string_view entry)>;

/// Unpacks a zip archive over a folder; both paths are full ones. An archive that is damaged or too large, or has an
/// entry that is a link, passes through one or leaves the folder, changes no file. The entries are written to a
/// staging folder inside the folder and synced, then moved into place round by round (`roundOf`; all in one round
/// without it), each in the archive's order, the folders that a round moved into synced before the next.
UnpackResult unpackArchive(const std::string& archive, const std::string& folder, const MoveRound& roundOf = {});
void unpackArchiveInBackground(const std::string& archive, const std::string& folder,
                               const Callback<void(const UnpackResult&)>& done, MoveRound roundOf = {});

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
