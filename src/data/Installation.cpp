/*
 * Sets up the update folder and finds out which resource version is installed. prepareFolders must
 * run before readVersion, which builds the path of Version.txt from the UPDATE_FULL_PATH set
 * there.
 */
#include "data/Installation.h"

#include "config/Settings.h"
#include "engine/core/Services.h"
#include "engine/platform/Archive.h"
#include "engine/platform/Files.h"

namespace {

std::string withPlainSlashes(std::string path) {
    // Replacing comes first so that a mixed pair collapses too: a\/b becomes a//b and then a/b.
    std::ranges::replace(path, '\\', '/');
    const auto doubled = std::ranges::unique(path, [](char a, char b) { return a == '/' && b == '/'; });
    path.erase(doubled.begin(), doubled.end());
    return path;
}

/// What stands between the quotes of a version file.
std::optional<std::string> unquote(std::string text) {
    // For blank text the search gives npos, and adding 1 wraps to 0, so everything is erased and
    // the length test below rejects it.
    text.erase(text.find_last_not_of(" \r\n") + 1);
    if (text.size() < 3 || text.front() != text.back() || (text.front() != '"' && text.front() != '\''))
        return std::nullopt;
    return text.substr(1, text.size() - 2);
}

}  // namespace

Installation& installation() {
    return service<Installation>();
}

void Installation::prepareFolders() {
    UPDATE_FULL_PATH = files().getWritablePath() + settings().updateFolderName + "/";
    for (const char* folder : {"", "src/", "res/"}) {
        files().createDirectory(UPDATE_FULL_PATH + folder);
        files().addSearchPath(UPDATE_FULL_PATH + folder, true);
    }
    // Nothing unpacks yet: what an unpacking cut off by a kill left behind goes, so that its files are fetched anew.
    removeStaleStaging(UPDATE_FULL_PATH);
    CAPTURE_IMAGE_PATH = withPlainSlashes(UPDATE_FULL_PATH + "capture/");
    printRelease("snapshoot path : %s", CAPTURE_IMAGE_PATH);
    files().createDirectory(CAPTURE_IMAGE_PATH);
}

void Installation::readVersion() {
    gClientVersion = ClientAppVersion = settings().appVersion;
    const std::string path = UPDATE_FULL_PATH + "Version.txt";
    if (const auto text = readWholeFile(path)) {
        const auto version = unquote(*text);
        if (!version) printError("%s holds no quoted version", path);
        gClientVersion = version.value_or(ClientAppVersion);
    }
    // Set only while empty, so a later call after a hot reload keeps the starting version.
    if (gOldClientVersion.empty()) gOldClientVersion = gClientVersion;
}
