/*
 * Splits the debug panel's text into commands and runs them in order, collecting one sentence for
 * each that fails. `run` cuts at ";", wordsOf cuts a command into words, and runOne matches the
 * first word together with the word count before handing the work to a game service. A failed
 * command does not stop the ones after it.
 */
#include "ui/debugger/DebugCommands.h"

#include <charconv>
#include <optional>

#include "Game.h"
#include "config/Settings.h"
#include "data/TransSceneCom.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Scheduler.h"
#include "ui/common/UIManager.h"
#include "ui/gm/DelegateGm.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/movie/MovieCom.h"

namespace {

// Ceiling for `speed`: 40 runs as 12, and 0 or a negative number runs as 1.
constexpr double kFastest = 12;

// Runs of blanks count as one separator, so "  set  D_RENDER on" gives three words. After the last
// word find_first_of gives npos, which the min turns into the text's end.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t begin = text.find_first_not_of(" \t", at);
        if (begin == std::string_view::npos) break;
        const size_t end = std::min(text.find_first_of(" \t", begin), text.size());
        words.emplace_back(text.substr(begin, end - begin));
        at = end;
    }
    return words;
}

// The whole word must be a number that fits an int: "12a", "+5", an empty word and an overflowing
// value all give nullopt.
std::optional<int> numberOf(std::string_view word) {
    int number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return number;
}

// Points into the live settings, so a write through the result takes effect there. An unknown name
// gives null.
bool* switchOf(std::string_view name) {
    DebugSwitches& debug = settings().DebugCfg;
    if (name == "D_RENDER") return &debug.D_RENDER;
    if (name == "D_SKELETON_SLOTS") return &debug.D_SKELETON_SLOTS;
    if (name == "D_SKELETON_BONE") return &debug.D_SKELETON_BONE;
    if (name == "SHOW_TIME_OUT") return &debug.SHOW_TIME_OUT;
    if (name == "OPEN_ALL_SYS") return &debug.OPEN_ALL_SYS;
    return nullptr;
}

std::optional<bool> flagOf(std::string_view word) {
    if (word == "on" || word == "true" || word == "1") return true;
    if (word == "off" || word == "false" || word == "0") return false;
    return std::nullopt;
}

/// The number that the command's second word must be.
std::string numbered(const std::vector<std::string>& words, const std::function<void(int)>& action) {
    // Exactly two words are required, so both "movie" and "movie 1 2" are refused before the
    // action runs.
    const std::optional<int> number = words.size() == 2 ? numberOf(words[1]) : std::nullopt;
    if (!number) return formatText("%s 需要一个数字", words[0]);
    action(*number);
    return "";
}

}  // namespace

std::vector<std::string> DebugCommands::run(std::string_view text) {
    std::vector<std::string> failures;
    size_t at = 0;
    // With `<=` an empty text makes one blank pass, and a trailing ";" leaves one blank command;
    // both are skipped because they have no words.
    while (at <= text.size()) {
        const size_t end = std::min(text.find(';', at), text.size());
        const std::string_view command = text.substr(at, end - at);
        const std::vector<std::string> words = wordsOf(command);
        if (!words.empty()) {
            // `rest` is cut from the raw command, not joined from the words, so the spacing inside
            // a GM command survives.
            const size_t restAt = command.find(words[0]) + words[0].size();
            const std::string failure = runOne(words, DelegateGm::skipBlank(command.substr(restAt)).first);
            if (!failure.empty()) failures.push_back(failure);
        }
        at = end + 1;
    }
    return failures;
}

std::string DebugCommands::runOne(const std::vector<std::string>& words, std::string_view rest) {
    const std::string& verb = words[0];
    if (verb == "views" && words.size() == 1) {
        Game.uiManager->printViewByDrawOrder();
        return "";
    }
    if (verb == "close" && words.size() == 2) {
        if (!Game.uiManager->isOpen(words[1])) return formatText("没有打开的%s", words[1]);
        Game.uiManager->closeView(words[1]);
        return "";
    }
    if (verb == "scene" && words.size() == 2) {
        if (words[1] != Place::Home && words[1] != Place::WorldMap) return formatText("没有场景%s", words[1]);
        Game.transSceneCom->transToScene(words[1]);
        return "";
    }
    if (verb == "set" && words.size() == 3) {
        bool* flag = switchOf(words[1]);
        const std::optional<bool> value = flagOf(words[2]);
        // Both lookups finish before anything is written, so a bad value leaves the switch as it
        // was.
        if (!flag || !value) return formatText("无法设置%s", words[1]);
        *flag = *value;
        return "";
    }
    if (verb == "speed") {
        return numbered(words, [](int scale) { scheduler().setTimeScale(std::clamp<double>(scale, 1, kFastest)); });
    }
    if (verb == "movie") return numbered(words, [](int row) { Game.movieCom->play(row); });
    if (verb == "story") return numbered(words, [](int story) { Game.storyCom->start(story, {}, true); });
    if (verb == "guide") return numbered(words, [](int group) { Game.guideCom->addRunningGuide(group, true); });
    if (verb == "gm" && (rest.starts_with('-') || rest.starts_with('+'))) {
        DelegateGm().sendGm(rest, rest.starts_with('-') ? DelegateGm::kServer : DelegateGm::kLocal);
        return "";
    }
    // A known verb with the wrong number of words also ends here, as "views now" does.
    return formatText("无法执行：%s", verb);
}
