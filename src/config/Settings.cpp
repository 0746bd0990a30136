/*
 * Reads settings.json from the install path, checks it and holds it twice: as shipped, and as the
 * current values that the game may change. `resetSwitches` copies back from the first to the
 * second.
 */
#include "config/Settings.h"

#include "engine/core/Error.h"
#include "engine/core/Json.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"

namespace {

constexpr const char* kSettingsFile = "settings.json";

struct LoadedSettings {
    const Settings shipped = Settings::read(files().getInstallPath() + kSettingsFile);
    // Must stay below `shipped`: members are initialised in the order of their declaration, and
    // this one copies the other.
    Settings current = shipped;
};

void checkKey(const char* name, const std::string& key) {
    if (!isSigningKey(key)) fail("%s must be %d ASCII letters and digits", name, kSigningKeyLength);
}

}  // namespace

bool isSigningKey(std::string_view key) {
    // Plain ranges keep the test to ASCII, whereas `std::isalnum` follows the locale.
    return key.size() == kSigningKeyLength && std::ranges::all_of(key, [](const char letter) {
               return (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'z') ||
                      (letter >= 'A' && letter <= 'Z');
           });
}

Settings Settings::read(const std::string& path) {
    const std::optional<std::string> text = readWholeFile(path);
    if (!text) fail("%s: cannot be read", path);
    // The checks stand inside the try, so that their errors too leave with the path in front.
    try {
        auto loaded = fromValue<Settings>(parseJson(*text));
        if (loaded.apiHosts.empty()) fail("apiHosts is empty");
        if (loaded.story_char_velo <= 0) fail("story_char_velo must be above 0");
        checkKey("signingKey", loaded.signingKey);
        checkKey("trackingKey", loaded.trackingKey);
        if (loaded.signingKey == loaded.trackingKey) fail("signingKey and trackingKey must differ");
        return loaded;
    } catch (const Error& error) {
        fail("%s: %s", path, error.what());
    }
}

void Settings::resetSwitches() {
    const Settings& shipped = service<LoadedSettings>().shipped;
    AUTO_LOGIN = shipped.AUTO_LOGIN;
    // Copies the whole struct, `DUP_PASS` included.
    DebugCfg = shipped.DebugCfg;
}

Settings& settings() {
    return service<LoadedSettings>().current;
}
