/*
 * Reads the shipped settings, swaps in one bad key at a time and expects Settings::read to throw
 * an Error naming both the file and the broken rule.
 */
#include "config/Settings.h"
#include "engine/core/Error.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"

namespace {

/// The operator's server takes only keys of its form, and tells the two apart.
TEST_F(EngineTest, SettingsRefuseASigningOrTrackingKeyOfAnotherFormAndTwoThatAreEqual) {
    const std::string shippedPath = files().getInstallPath() + "settings.json";
    const Value shipped = parseJson(readWholeFile(shippedPath).value());
    EXPECT_NO_THROW(Settings::read(shippedPath));

    const std::string path = files().getWritablePath() + "settings.json";
    // From 32 characters, substr(1) leaves 31 and adding A makes 33; the last row reuses the key
    // unchanged so that both keys are equal.
    const std::string key = shipped["signingKey"].text();
    // The rows with a dash, a space and the two bytes \xc3\xa9 are 32 bytes long, so only a check
    // of the characters can refuse them.
    const struct {
        const char* name;
        std::string value;
        const char* message;
    } cases[] = {
        {"signingKey", "", "signingKey must be 32 ASCII letters and digits"},
        {"signingKey", key.substr(1), "signingKey must be 32"},
        {"signingKey", key + "A", "signingKey must be 32"},
        {"trackingKey", key.substr(0, 31) + "-", "trackingKey must be 32"},
        {"trackingKey", key.substr(0, 30) + "\xc3\xa9", "trackingKey must be 32"},
        {"trackingKey", key.substr(0, 31) + " ", "trackingKey must be 32"},
        {"trackingKey", key, "signingKey and trackingKey must differ"},
    };
    for (const auto& [name, value, message] : cases) {
        // Each round starts from the shipped values, so one row's bad key can't cause the next
        // row's message.
        Value settings = shipped;
        settings.set(name, value);
        ASSERT_TRUE(writeFileAtomically(path, toJson(settings)));
        EXPECT_THAT([&] { Settings::read(path); }, testing::ThrowsMessage<Error>(testing::AllOf(
                                                       testing::HasSubstr(path), testing::HasSubstr(message))))
            << name << " " << value;
    }
}

}  // namespace
