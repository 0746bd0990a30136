#pragma once

// What the chat and the web API's voice folder share: a recording lives as long as a kept chat line names it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "server/World.h"

namespace server {

/// The recordings that listeners may fetch; a record of the world. An upload carries no account (its ticket permits
/// any name), so those that no kept chat line names are bounded as a whole, the newest kept; one that a kept line
/// names is kept while any such line is, and forgotten with the last.
struct VoiceRecordings {
    /// The paths of the recordings kept ("/voice/..."), oldest first.
    std::vector<std::string> paths;
    /// Of the paths that kept chat lines name, how many lines name each, whether or not it is kept.
    std::map<std::string, int64_t> named;
    /// Recordings forgotten whose files the web API has yet to remove.
    std::vector<std::string> forgotten;
    FIELDS(paths, named, forgotten)
};

/// Of the recordings that no kept chat line names, the newest that are kept.
inline constexpr size_t kMostUnnamedRecordings = 200;

/// Whether the address is a file of the web API's own voice folder, which every listener's device may fetch.
bool isOwnRecording(const World& world, std::string_view address);
/// The path of the voice folder's file that an address names, whatever host it was said under; none for any other.
std::optional<std::string> recordingPathOf(std::string_view address);
/// Whether the address names a recording that listeners can fetch now: one that an upload left and the server has not
/// forgotten, or the fixed test recording that the desktop sends in place of a microphone's.
bool isKeptRecording(const World& world, std::string_view address);
/// A chat line that names the address is kept, or has left its log.
void nameRecording(World& world, std::string_view address);
void unnameRecording(World& world, std::string_view address);

}  // namespace server
