// The battle controller's rules: who may speed up or skip a fight, the saved speed and barrage choice, and the
// comments that feed the barrage.
#include <cctype>
#include <charconv>

#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/GameSystemConfig.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "data/LocalDB.h"
#include "data/LogicCom.h"
#include "engine/core/Findings.h"
#include "engine/core/Format.h"
#include "engine/widget/CheckBox.h"
#include "protocol/battle.h"
#include "types/BattleType.h"
#include "types/GlobalEvent.h"
#include "ui/battle/BarrageElement.h"
#include "ui/battle/BattleBarrage.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleDeployData.h"
#include "ui/battle/BattleView.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/dungeon/DungeonDB.h"
#include "ui/role/PlayerDB.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

// Base of the per-player key: initLocalValue appends the uid, so uid 42 gives
// "LOC_BattleSpeed_42". Changing this text makes speeds already saved unreachable.
constexpr std::string_view kSpeedKey = "LOC_BattleSpeed";
constexpr std::string_view kBarrageKey = "LOC_BattleBarrage";
/// The functions whose opening allows ×2 and ×3, and the VIP levels that allow them anyway.
constexpr int kSpeedUpSystem = 41;
constexpr int kSpeedThreeSystem = 42;
constexpr int kSpeedUpVip = 1;
constexpr int kSpeedThreeVip = 5;
/// Seconds that a refusal stays.
constexpr double kTipSeconds = 2.5;

/// A barrage line's budget, and the sizes it is measured and drawn at.
constexpr double kLineBudget = 1500;
// Characters are measured at 26 but drawn at 20, so kLineBudget counts measured units, not the
// width the line takes on screen.
constexpr double kMeasureFontSize = 26;
constexpr int kNameFontSize = 24;
constexpr int kTextFontSize = 20;
constexpr double kEmojiWidth = 50;

void forcedTip(const std::string& text) {
    Game.tipMsg(text, kTipSeconds, {}, true);
}

/// The dungeon type of a scene; absent when the scene has no row.
std::optional<EBatDungeonType> dungeonTypeOf(int scene) {
    const DungeonRow* row = DungeonConfig.find(scene);
    if (!row) return std::nullopt;
    return EBatDungeonType(row->type);
}

}  // namespace

// ---- Speed

bool BattleCom::checkCanSpeedUp(double speed, bool showTip) {
    // The override comes before the speed is looked at, so it also accepts values that the next
    // check would refuse.
    if (alwaysSpeedUp_) return true;
    const bool three = speed == BatSpeed::SpeedThree;
    // Exact comparison, so pass the BatSpeed constants themselves. Another value is refused
    // without a tip, whatever showTip says.
    if (speed != BatSpeed::SpeedUp && !three) return false;
    const int vip = Game.playerDB->getVip();
    const int current = Game.dungeonCom->getDB().getCurSectionId();
    const GameSystemRow* system = GameSystemConfig.find(three ? kSpeedThreeSystem : kSpeedUpSystem);
    // No row, or a row without a condition, means the speed is open to everyone.
    if (!system || system->condition.empty()) return true;
    // The condition is the section to have reached.
    const int needed = int(system->condition.front().num);
    // Reaching the section is enough, it need not be passed: with needed 1005, a current section
    // of 1005 is allowed. Failing that, VIP 1 opens ×2 and VIP 5 opens ×3, so VIP 4 is still
    // refused ×3.
    if (needed <= current || vip >= (three ? kSpeedThreeVip : kSpeedUpVip)) return true;
    if (!showTip) return false;
    const DungeonRow* section = DungeonConfig.find(needed);
    const std::string name = section ? section->name : std::string();
    if (!three) {
        forcedTip(stringCfgCom.contentfmt("bat_speedup_tip", name));
    } else if (!speedThreeTipShowed_.value_or(false)) {
        // Every other refusal says why, so that pressing on goes back to normal speed.
        speedThreeTipShowed_ = true;
        forcedTip(stringCfgCom.contentfmt("bat_speedThree_tip", name));
    } else {
        // The silent refusal rearms the tip: the first refusal shows it, the second does not, the
        // third does again. Only calls with showTip move this flag, because the others have
        // already returned.
        speedThreeTipShowed_ = false;
    }
    return false;
}

// ---- Skipping

bool BattleCom::checkCanTiaoguo(bool showTip) {
    // With the override set, checkSkipCondition is not run at all, so none of its tips can appear.
    return alwaysSkipBat_ || checkSkipCondition(showTip);
}

// Decides in three stages: the debug switch, then the battle type from the deployment rules, then
// the dungeon type of the scene for battle types the switch leaves open.
bool BattleCom::checkSkipCondition(bool showTip) {
    if (settings().DebugCfg.DUP_PASS) {
        printLog("BATTLE", "Windows Default Open Skip Battle. Is Not a BUG!!!");
        return true;
    }
    const std::shared_ptr<BattleDeployData>& deployData = Game.battleDB->getDeployData();
    if (!deployData || !deployData->deployDelegate) return false;
    const delegateDeploy& rules = *deployData->deployDelegate;
    const int scene = Game.battleDB->getSceneId();
    const auto vipCheck = [&] {
        // A refusal that brings its own text is shown as it is; otherwise the general tip is
        // filled with the condition from the answer.
        const DeploySkipAnswer answer = rules.isVipOrDonfuSkip(scene);
        if (answer.allowed) return true;
        if (showTip) {
            forcedTip(answer.refusal ? *answer.refusal
                                     : stringCfgCom.contentfmt("bat_eliteAfterPass_can_tiaoguo", answer.condition));
        }
        return false;
    };
    switch (rules.getBattleType()) {
        case E_BATTLE_TYPE::NORMAL_DUP: {
            // dungenSectionId_ takes precedence over the stored progress when it is set. The
            // comparison below is strict: with progress 1010, scene 1009 may be skipped, while
            // 1010 itself still needs vipCheck.
            const int progress = dungenSectionId_.value_or(Game.dungeonCom->getDB().getSectionId());
            // A section already passed may always be skipped.
            return scene < progress || vipCheck();
        }
        case E_BATTLE_TYPE::DAILY_DUP:
        case E_BATTLE_TYPE::MONSTER_II_DUP:
        case E_BATTLE_TYPE::LING_SHAN:
        case E_BATTLE_TYPE::GHOST_DUP: return vipCheck();
        case E_BATTLE_TYPE::MYSTERY_DUP: forcedTip(stringCfgCom.content("mystery_dup_tips9")); return false;
        case E_BATTLE_TYPE::SLG_TREASURE: return true;
        default: break;
    }
    // A scene without a row leaves this empty. It then equals none of the types below and ends at
    // the general refusal, unless its id is BatSceneID::DFT.
    const std::optional<EBatDungeonType> type = dungeonTypeOf(scene);
    if (scene == BatSceneID::DFT || type == EBatDungeonType::DFT) return true;
    if (type == EBatDungeonType::MAIN_LINE || type == EBatDungeonType::ELITE) {
        if (showTip) forcedTip(stringCfgCom.content("bat_main_line_cannot_tiaoguo"));
        return false;
    }
    if (showTip) forcedTip(stringCfgCom.content("dups_cannot_tiaoguo"));
    return false;
}

void BattleCom::battleEnd(double delay) {
    stopPlaybackActions();
    onGameFinish(delay);
}

void BattleCom::checkSkipBattle(bool skip, Task then, int cmd) {
    if (skip) {
        // The first callback tells whether the game has left the battle scene, the second sends
        // the notification. cmd is captured by value because the callbacks must not depend on this
        // call's frame. Both are handed over before then() runs, and then() runs whether or not
        // the battle is skipped.
        Game.logicCom->addCmd({this, [] { return Game.getScenceIdx() != SCENCE_ID::BATTLE; }},
                              {this, [cmd] { Game.notify(cmd); }});
    }
    then();
}

// ---- Saved settings

void BattleCom::initLocalValue() {
    const DebugSwitches& debug = settings().DebugCfg;
    // The test switches run without a player.
    if (debug.USE_BATTLE_TEST || debug.USE_SKILL_TEST) {
        speedKey_ = std::string(kSpeedKey);
        barrageKey_ = std::string(kBarrageKey);
        return;
    }
    // Without a player or a uid, the keys end in "_0".
    const int64_t uid = Game.playerDB ? Game.playerDB->getPlayerUid().value_or(0) : 0;
    speedKey_ = formatText("%s_%s", kSpeedKey, uid);
    barrageKey_ = formatText("%s_%s", kBarrageKey, uid);
}

std::string BattleCom::speedKey() {
    // The keys are rebuilt on every access, so a change of player or of the test switches is
    // picked up at once. Read the key through this method rather than from speedKey_, which may
    // still belong to the previous player.
    initLocalValue();
    return speedKey_;
}

std::string BattleCom::barrageKey() {
    initLocalValue();
    return barrageKey_;
}

std::optional<double> BattleCom::getSavedSpeed() {
    const std::optional<std::string> saved = Game.localDB->getUsrValue(speedKey());
    if (!saved) return std::nullopt;
    double speed = 0;
    const auto [end, error] = std::from_chars(saved->data(), saved->data() + saved->size(), speed);
    // Text that does not start with a number, an empty string included, counts as no saved speed.
    if (error != std::errc()) return std::nullopt;
    return speed;
}

void BattleCom::saveSpeed(double speed) {
    Game.localDB->insertUsrValue(speedKey(), formatText("%s", speed));
}

void BattleCom::refreshIsOpenBarrage() {
    const std::optional<std::string> saved = Game.localDB->getUsrValue(barrageKey());
    if (!saved) {
        // Unset means the player has never chosen, which is different from off:
        // applyBarrageAtLoadingFinish treats it as on.
        isOpenBarrage_.reset();
    } else {
        isOpenBarrage_ = *saved == "1";
    }
}

void BattleCom::setOpenBarrageValue(bool on) {
    Game.localDB->insertUsrValue(barrageKey(), on ? "1" : "0");
    // The value is stored in any case, but the event goes out only on a change. An unset choice
    // equals neither true nor false, so the first choice is always announced. The member is
    // updated before the dispatch so that listeners reading it see the new value.
    if (isOpenBarrage_ == on) return;
    isOpenBarrage_ = on;
    Game.dispatchCustomEvent(GlobalEvent::BATTLE_BARRAGE, on);
}

void BattleCom::setIsOpenBarrage(bool on) {
    setOpenBarrageValue(on);
    if (BattleBarrage* barrage = getBarrage()) barrage->onBarrage(on);
}

// Finds or builds the barrage on first use. Returns null while the view or its comment panel is
// absent; nothing is cached then, so a later call tries again. Callers must check the result.
BattleBarrage* BattleCom::getBarrage() {
    if (barrage_) return barrage_.get();
    BattleView* view = getBattleView();
    if (!view) return nullptr;
    // The screen may have made its own.
    if (auto* made = dynamic_cast<BattleBarrage*>(view->find("barrage"))) {
        barrage_ = made;
        return made;
    }
    Node* panel = view->findWidget("Panel_comment");
    if (!panel) return nullptr;
    Ref<BattleBarrage> barrage = make<BattleBarrage>(*panel, dynamic_cast<CheckBox*>(view->findWidget("btnBarrage")),
                                                     view->findWidget("BarrageImg"), view->findWidget("noBarrageImg"));
    // Stored before it is attached and initialised, so that a nested getBarrage call finds this
    // one instead of building a second.
    barrage_ = barrage;
    panel->addChild(barrage);
    barrage->initBarrage();
    return barrage.get();
}

void BattleCom::applyBarrageAtLoadingFinish() {
    BattleBarrage* barrage = getBarrage();
    if (!barrage) return;
    // Set before onBarrage, so that the switch is applied with loading already marked as finished.
    barrage->setLoadingFinished(true);
    barrage->onBarrage(isOpenBarrage_.value_or(true));
}

// ---- Comments

int BattleCom::commentSceneId() const {
    return Game.battleDB->getSceneId();
}

bool BattleCom::commentsAllowed() const {
    // A scene without a row has no type, which differs from DFT, so comments are allowed there.
    return dungeonTypeOf(commentSceneId()) != EBatDungeonType::DFT;
}

void BattleCom::queryCommentShortInfo() {
    // Cleared even when comments are not allowed, so that ids from an earlier scene are not left
    // for queryNextCommentDetail.
    Game.battleDB->clearCommentShorts();
    if (commentsAllowed()) request(cmd::BattleCommentShorts, {0, commentSceneId()});
}

void BattleCom::onCommentShorts(const s2c_battle_comments& reply) {
    Game.battleDB->onRecvCommentShorts(reply.content);
}

void BattleCom::queryNextCommentDetail() {
    if (!hasShowSysMsg_) {
        // Set before the lookup, so the dungeon's message is tried only once. If there is a text,
        // this call shows it and requests nothing; if not, the same call goes on to the first
        // player comment.
        hasShowSysMsg_ = true;
        const DungeonRow* row = DungeonConfig.find(commentSceneId());
        const std::string text =
            row && row->danmu != 0 ? stringCfgCom.content(formatText("dungeon_danmu_%s", row->danmu)) : std::string();
        if (!text.empty()) {
            showComment({.isSysMsg = true, .content = text});
            return;
        }
    }
    const std::optional<int64_t> next = Game.battleDB->getNextCid();
    if (!next || !commentsAllowed()) return;
    request(cmd::BattleCommentDetail, {0, commentSceneId(), *next});
}

void BattleCom::onCommentDetail(const s2c_battle_comments& reply) {
    // A late reply may not come before the dungeon's own message.
    if (!hasShowSysMsg_ || reply.content.empty()) return;
    Game.battleDB->onRecvCommentDetail(reply.content);
    // The whole reply goes to the battle data, but only its first comment is shown.
    const rec_comment& comment = reply.content.front();
    showComment(
        {.isSysMsg = false, .content = comment.content, .nick = comment.nick, .dh = comment.dh, .id = comment.id});
}

void BattleCom::showComment(const BarrageMessage& comment) {
    if (BattleBarrage* barrage = getBarrage()) barrage->addComment(comment);
}

BarrageElement BattleCom::parseElementByType(int fontSize, int kind, std::string content, Color color) {
    BarrageElement element;
    element.type = kind;
    // The copy must come before the move on the next line; in the other order path would be taken
    // from a moved-from string.
    element.path = content;
    element.content = std::move(content);
    element.color = color;
    element.fontSize = fontSize;
    return element;
}

std::vector<BarrageElement> BattleCom::parseMsgContentForCommen(const BarrageMessage& comment) const {
    std::vector<BarrageElement> elements;
    // An empty comment yields nothing at all, not even the sender's name.
    if (comment.content.empty()) return elements;
    const auto kind = [](BAT_CONTENT_TYPE type) { return int(type); };
    if (comment.isSysMsg) {
        elements.push_back(parseElementByType(kNameFontSize, kind(BAT_CONTENT_TYPE::CHANNEL), "",
                                              E_BATTLE_NAME_COLOR(BATNameColor::COMMENT)));
        elements.push_back(parseElementByType(kNameFontSize, kind(BAT_CONTENT_TYPE::PLAYER_NAME),
                                              stringCfgCom.content("com_system") + ": ",
                                              E_BATTLE_NAME_COLOR(BATNameColor::SYSTEM_NAME)));
    } else {
        elements.push_back(parseElementByType(kNameFontSize, kind(BAT_CONTENT_TYPE::PLAYER_NAME), comment.nick + ": ",
                                              Game.playerDB->getDHNameColor(comment.dh)));
    }
    const Color textColor = E_BATTLE_NAME_COLOR(BATNameColor::COMMENT);
    // Counts the message text only; the channel and name elements above do not use up the budget.
    double width = 0;
    for (const BarragePiece& piece : splitContentToTable(comment.content)) {
        if (piece.emoji) {
            // The check comes before the addition, so the last element may overshoot: at 1490 an
            // emoji is still added and the width becomes 1540.
            if (width < kLineBudget) {
                elements.push_back(
                    parseElementByType(kTextFontSize, kind(BAT_CONTENT_TYPE::EMOJI), piece.text, textColor));
                width += kEmojiWidth;
            }
        } else {
            // Each character becomes its own element, so a long text can stop partway through a
            // piece.
            for (const std::string& character : common_util::stringSplitToTable(piece.text)) {
                if (width >= kLineBudget) break;
                elements.push_back(
                    parseElementByType(kTextFontSize, kind(BAT_CONTENT_TYPE::STRING), character, textColor));
                width += common_util::getStringPXSize(character, kMeasureFontSize).width;
            }
        }
        // Going past the budget, as 1540 does, adds the dots and drops the remaining pieces.
        if (width > kLineBudget) {
            elements.push_back(parseElementByType(kTextFontSize, kind(BAT_CONTENT_TYPE::STRING), "...", textColor));
            break;
        }
    }
    return elements;
}

bool BattleCom::checkIsEmoji(std::string_view text) {
    // Accepts "007" but not "107" or "07". The size test must stay first because it guards the
    // indexing. The casts are needed since isdigit is undefined for negative char values, which
    // bytes of non-ASCII text can be.
    return text.size() == 3 && text[0] == '0' && std::isdigit(static_cast<unsigned char>(text[1])) &&
           std::isdigit(static_cast<unsigned char>(text[2]));
}

// Splits text into plain runs and emoji codes in their original order: "hi[012]yo" gives "hi", the
// emoji "012" and "yo". The brackets are dropped from a code, while something like "[12]" stays
// plain text.
std::vector<BarragePiece> BattleCom::splitContentToTable(std::string_view text) {
    std::vector<BarragePiece> pieces;
    std::string plain;
    for (size_t i = 0; i < text.size();) {
        constexpr size_t kBracketedCode = 5;
        // The length test must come before text[i + 4], or a '[' near the end would read past the
        // text.
        const bool bracketed = text[i] == '[' && i + kBracketedCode <= text.size() && text[i + 4] == ']';
        if (bracketed && checkIsEmoji(text.substr(i + 1, 3))) {
            // Flushes the plain run before the emoji to keep the order, and the exchange leaves
            // plain empty for the next run. Adjacent emojis get no empty piece between them.
            if (!plain.empty()) pieces.push_back({std::exchange(plain, {}), false});
            pieces.push_back({std::string(text.substr(i + 1, 3)), true});
            i += kBracketedCode;
        } else {
            // Advances by one byte, so "[[012]" gives a plain "[" and then the emoji. Multi-byte
            // UTF-8 characters stay whole, because none of their bytes can equal '['.
            plain += text[i];
            ++i;
        }
    }
    if (!plain.empty()) pieces.push_back({plain, false});
    return pieces;
}
