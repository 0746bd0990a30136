// The battle controller's rules: who may speed up or skip a fight, the saved speed and barrage choice, and the
// comments that feed the barrage.
#include <cctype>

#include "Game.h"
#include "config/Settings.h"
#include "data/LocalDB.h"
#include "engine/core/Findings.h"
#include "engine/core/Format.h"
#include "ui/battle/BattleCom.h"
#include "ui/role/PlayerDB.h"

namespace {

constexpr std::string_view kSpeedKey = "LOC_BattleSpeed";
constexpr std::string_view kBarrageKey = "LOC_BattleBarrage";

}  // namespace

void BattleCom::initLocalValue() {
    const DebugSwitches& debug = settings().DebugCfg;
    // The test switches run without a player.
    if (debug.USE_BATTLE_TEST || debug.USE_SKILL_TEST) {
        speedKey_ = std::string(kSpeedKey);
        barrageKey_ = std::string(kBarrageKey);
        return;
    }
    const int64_t uid = Game.playerDB ? Game.playerDB->getPlayerUid().value_or(0) : 0;
    speedKey_ = formatText("%s_%s", kSpeedKey, uid);
    barrageKey_ = formatText("%s_%s", kBarrageKey, uid);
}

std::string BattleCom::speedKey() {
    initLocalValue();
    return speedKey_;
}

std::string BattleCom::barrageKey() {
    initLocalValue();
    return barrageKey_;
}

bool BattleCom::checkIsEmoji(std::string_view text) {
    return text.size() == 3 && text[0] == '0' && std::isdigit(static_cast<unsigned char>(text[1])) &&
           std::isdigit(static_cast<unsigned char>(text[2]));
}

std::vector<std::string> BattleCom::splitContentToTable(std::string_view text) {
    std::string marked;
    for (const char c : text) {
        if (c == '[' || c == ']') {
            marked += "##";
        } else {
            marked += c;
        }
    }
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t found = marked.find("##", start);
        pieces.push_back(marked.substr(start, found == std::string::npos ? std::string::npos : found - start));
        if (found == std::string::npos) break;
        start = found + 2;
    }
    return pieces;
}
