/*
 * Shows an opponent in one panel, whichever source it comes from. The constructor picks the source
 * by battle type: showPlayer takes a record fetched from the server, and showNpc takes a monster
 * row from the config. Both fill name, upper hand, cards and talismans, and both end up in
 * showHalo and showFigure. Cards and talisman slots start hidden in bindWidgets and are revealed
 * one by one as they are filled, so a missing opponent leaves them hidden.
 */
#include "ui/deploy/SpyUI.h"

#include "Game.h"
#include "config/DailyDungeonConfig.h"
#include "config/DungeonConfig.h"
#include "config/EffMgrConfig.h"
#include "config/MonsterConfig.h"
#include "config/RoleResConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/TalismanConfig.h"
#include "engine/core/Log.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/bow/BowDB.h"
#include "ui/common/Actor.h"
#include "ui/common/text_ext.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/DeployDB.h"
#include "ui/lingshan/LingShanCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/team/CCTeamCom.h"

namespace {

constexpr int kCardCount = 5;
constexpr int kRaceCount = 5;
/// The main-dungeon section a player must have passed for others to see the halo of its line-up.
constexpr int kHaloShownParam = 80;
constexpr int kUnknownBeatDup = 9999;
constexpr int kNoHaloCount = 3;
/// The co-op mate's figure by gender.
constexpr int kMaleMateFigure = 6001;
constexpr int kFemaleMateFigure = 6002;
constexpr double kFigureScale = 0.5;
/// A talisman's figure stands a picture's height above its feet; in a slot it stands on the slot's figure panel,
/// shrunk to that panel's height.
constexpr double kTalismanFigureHeight = 184;
constexpr double kFigureDrop = -50;
constexpr double kFigureSettleDelay = 0.001;

/// The star at which a talisman has that skill; 1 when no star row names it.
int starOfSkill(int skill) {
    const auto found = TalismanSkillStarMap->find(skill);
    return found == TalismanSkillStarMap->end() ? 1 : found->second.star;
}

}  // namespace

SpyUI::SpyUI(BaseCom* ctrler, DeployParamsRef params) : UIer(ctrler), m_params(std::move(params)) {
    // Replaces null params with default ones, so the reads below and in the constructor's switch
    // need no null check.
    if (!m_params) m_params = std::make_shared<deployParams>();
    m_battle_type = m_params->battleType();
    m_dup_id = m_params->dup_id.value_or(0);
    m_monster_id = m_params->monster_id.value_or(0);
    loadLayout("ui/deploy/spyUI", ViewType::partScr);
    // Has to run before the switch, because it hides the very parts that the show functions then
    // reveal.
    bindWidgets();

    switch (m_battle_type) {
        case E_BATTLE_TYPE::BOW_ATK: showArenaMatch(Game.bowDB->getMatchData()); break;
        case E_BATTLE_TYPE::DAILY_DUP: {
            const DailyDungeonRow* group = DailyDungeonConfig.find(m_dup_id);
            // The difficulty counts from 1 and defaults to 1. An unknown group or a number beyond
            // its list leaves the panel without an opponent.
            const int index = m_params->hard_idx.value_or(1);
            if (group && index >= 1 && index <= int(group->dup_id_list.size())) {
                const int section = group->dup_id_list[size_t(index - 1)];
                showNpc(section, DungeonConfig.get(section).monster_id, false);
            }
            break;
        }
        case E_BATTLE_TYPE::BOW_SS_ATK:
        case E_BATTLE_TYPE::BOW_SS_SIMULATE:
            // A player id of 0, or none, means the place is held by a monster, which is then
            // described by the dungeon and monster ids in the params.
            if (m_params->player_id.value_or(0) == 0) {
                showNpc(m_dup_id, m_monster_id, true);
            } else {
                showPlayer(Game.bowDB->getBowSsOtherData());
            }
            break;
        case E_BATTLE_TYPE::LING_SHAN: showPlayer(Game.lingshanCom->GetBattleOtherInfo()); break;
        case E_BATTLE_TYPE::SLG_TEAM: showCoopMate(Game.teamCom->getCurLookTroopInfo()); break;
        default: showNpc(m_dup_id, DungeonConfig.get(m_dup_id).monster_id, false); break;
    }
    at<ImageView>("panMain/img_font")
        .loadTexture(m_battle_type == E_BATTLE_TYPE::SLG_TEAM ? "uires/fonts/word/font_kz01.png"
                                                              : "uires/fonts/word/font_dfzr_1.png");
}

void SpyUI::bindWidgets() {
    onClick("panMain/btnClose", [this] { onClose(); });
    for (int i = 1; i <= kCardCount; ++i) {
        Node& card = at("panMain/panDetail").at("panItem_" + std::to_string(i));
        card.at("panShow").setVisible(false);
        card.at("panSkill").setVisible(false);
    }
    for (int slot = 1; slot <= kDeployTalismanNum; ++slot)
        at("panMain/panTalismanView").at("itemTalisman_" + std::to_string(slot)).at("panShow").setVisible(false);
    at("panMain/panSoldier").setVisible(false);
}

// The index counts from 1, as in the widget names. The result is null when the layout has no such
// card, and callers check for that.
Node* SpyUI::cardAt(size_t index) const {
    return find("panMain/panDetail")->find("panItem_" + std::to_string(index));
}

void SpyUI::showPlayer(const std::optional<rec_fight_opponent>& opponent, std::optional<std::string> figure) {
    if (!opponent) return;
    auto& name = at<Text>("panMain/txtName");
    name.setString(opponent->nick);
    changeColor(name, Game.playerDB->getDHNameColor(opponent->dh), ColorScheme::C2);
    at("panMain/panPower").setVisible(opponent->fightPower() > 0);
    at<Text>("panMain/panPower/labPower").setString(std::to_string(opponent->fightPower()));
    at<Text>("panMain/panHand/labUpperHand").setString(std::to_string(opponent->uphand));
    std::vector<int> tids;
    // Fills tids, which the halo on the next line is counted from, so the two calls cannot change
    // places.
    showCards(*opponent, tids);
    showHalo(DeployDB::getHaloList(tids), opponent->beat_dup);
    showTalismans(*opponent);
    // Only a co-op mate brings its own figure; for others it is looked up from the figure and skin
    // ids.
    showFigure(figure ? *figure : Game.playerDB->getFigureSpine(opponent->figureId(), opponent->skin_id));
}

void SpyUI::showCoopMate(const std::optional<rec_fight_opponent>& mate) {
    if (!mate) return;
    const int figureId = mate->sex == 1 ? kMaleMateFigure : kFemaleMateFigure;
    showPlayer(mate, EffMgrConfig.file_name(RoleResConfig.get(figureId).spine_path));
}

void SpyUI::showArenaMatch(const std::optional<rec_fight_opponent>& match) {
    // A monster match shows nothing but the title, and the arena's power panel is never hidden.
    if (!match || match->is_monster != 0) return;
    showPlayer(match);
    // Must follow showPlayer, which hides this panel when the power is 0.
    at("panMain/panPower").setVisible(true);
}

void SpyUI::showCards(const rec_fight_opponent& opponent, std::vector<int>& tids) {
    for (size_t i = 0; i < opponent.att_queue.size(); ++i) {
        const rec_opponent_att& entry = opponent.att_queue[i];
        // Empty places are pushed as 0 too. That does no harm to the halo, as getHaloList skips
        // ids that are not positive.
        tids.push_back(entry.att_id);
        if (Node* card = cardAt(i + 1))
            showAttendantCard(*card, entry.att_id, entry.lv, entry.star, entry.breach, int(i + 1));
    }
}

void SpyUI::showTalismans(const rec_fight_opponent& opponent) {
    for (const rec_opponent_tal& entry : opponent.tal_info) {
        TalismanData talisman =
            Game.talismanDB->parseTalismanData({.tid = entry.tid, .level = entry.level, .star = entry.star});
        // A skill sent by the server takes the place of the one parseTalismanData chose; 0 keeps
        // the parsed one.
        if (entry.skill != 0) talisman.skill = entry.skill;
        // The slot comes from the talisman's own pos, not from its order in the list, so two
        // talismans with the same pos would draw into the same slot.
        if (Node* item = find("panMain/panTalismanView")->find("itemTalisman_" + std::to_string(talisman.pos)))
            showTalisman(*item, talisman);
    }
}

void SpyUI::showNpc(int section, int monsterId, bool playerStyleFigure) {
    const MonsterRow* monster = MonsterConfig.find(monsterId);
    // Written before the null check, so the recommended power shows even when the monster has no
    // row.
    at<Text>("panMain/panPower/labPower").setString(std::to_string(DungeonConfig.get(section).commend_power));
    if (!monster) return;
    // The tens give the race and the last digit the count: 23 means race 2 with three attendants,
    // the same form as the row ids in getHaloDataList. For race 0 the digit is ignored and the
    // count is 3, the value that stands for no resonance.
    int race = monster->restrain_id / 10;
    const int count = race == 0 ? kNoHaloCount : monster->restrain_id % 10;
    std::map<int, int> counts;
    for (int r = 0; r < kRaceCount; ++r) counts[r] = 0;
    counts[race] = count;
    showHalo(counts);
    auto& name = at<Text>("panMain/txtName");
    name.setString(monster->name);
    changeColor(name, name.getTextColor(), ColorScheme::C2);
    at<Text>("panMain/panHand/labUpperHand").setString(std::to_string(monster->uphand));
    for (size_t i = 0; i < monster->battle_unit.size(); ++i) {
        // Monster units are shown by their skill only, so they use the skill side of the card and
        // not the attendant side.
        if (Node* card = cardAt(i + 1)) showSkillCard(*card, monster->battle_unit[i].skill, int(i + 1));
    }
    // A monster has no empty places: the row closes up around the skills it fights with.
    for (size_t i = monster->battle_unit.size() + 1; i <= kCardCount; ++i) {
        if (Node* card = cardAt(i)) card->setVisible(false);
    }
    for (const MonsterTalisman& entry : monster->talisman) {
        // Monster talismans carry a skill but no star, so the star is found backwards from the
        // skill, with 1 as the fallback.
        TalismanData talisman =
            Game.talismanDB->parseTalismanData({.tid = entry.tid, .star = starOfSkill(entry.skill)});
        if (Node* item = find("panMain/panTalismanView")->find("itemTalisman_" + std::to_string(talisman.pos)))
            showTalisman(*item, talisman);
    }
    at("panMain/panTalismanView").setVisible(!monster->talisman.empty());
    // The player-style path resolves the figure through PlayerDB, as for a real opponent;
    // otherwise the monster's own file is used.
    showFigure(playerStyleFigure ? Game.playerDB->getFigureSpine(monster->spine_ani) : monster->spinePath());
}

void SpyUI::showHalo(const std::map<int, int>& counts, std::optional<int> beatDup) {
    Node& row = at("panMain/panHalo");
    // 80 is the key of the parameter, not the section itself. If the parameter were 500, a beatDup
    // of 499 would hide the row and 500 would show it. Monsters pass no beatDup and get 9999
    // instead.
    const bool shown = systemParam<int>(kHaloShownParam) <= beatDup.value_or(kUnknownBeatDup);
    row.setVisible(shown);
    if (!shown) return;
    for (int race = 0; race < kRaceCount; ++race) {
        const auto found = counts.find(race);
        // Counts from getHaloList hold just the races present, so a race that is missing reads as
        // 0 and still gets its icon.
        const int count = found == counts.end() ? 0 : found->second;
        auto& image = row.at<ImageView>("imgHalo_" + std::to_string(race));
        image.loadTexture(DeployDB::getHaloIcon(race, count));
        image.at("panHaloSpine").setVisible(false);
        image.setTag(count);
        image.setTouchEnabled(true);
        // The pair is passed on unchanged, so race 0 must arrive with 3 or 0 here, as HaloUI
        // subtracts 3 from it.
        onClick(image, [race, count] { Game.deployCom->openHaloUI(race, count); });
    }
}

void SpyUI::showAttendantCard(Node& card, int tid, int level, int star, int breach, int index) {
    // An empty place returns before anything is revealed, so the card stays blank as bindWidgets
    // left it.
    if (tid == 0) return;
    Node& show = card.at("panShow");
    show.setVisible(true);
    card.at("panSkill").setVisible(false);
    const AttendantData attendant = AttendantDB::getAttendantInitDataByTid(tid, level, star, breach);
    AttendantCom::updateCardWidget(show, attendant);
    // The card itself shows the rank and the breakthrough; the plate beside it shows how far it is raised.
    show.at("bar").at<Text>("labLevel").setString(stringCfgCom.contentfmt("common_lv3", attendant.level));
    // The twin panel is optional: a card without it is logged and otherwise shown as usual.
    if (Node* twin = card.find("panDouble")) {
        twin->setVisible(false);
    } else {
        printLog("ERROR", "%s___找不到这个控件", "panDouble");
    }
    card.setTag(index);
}

void SpyUI::showSkillCard(Node& card, int skillId, int index) {
    // The two sides of a card exclude each other: this one hides panShow and reveals panSkill, and
    // showAttendantCard does the opposite.
    card.at("panShow").setVisible(false);
    Node& skill = card.at("panSkill");
    skill.setVisible(true);
    AttendantCom::updateSkillCardWidget(skill, skillId);
    if (Node* level = skill.find("imgbglv")) level->setVisible(false);
    onClick(skill, [skillId] { Game.attendantCom->openSkillDescUI(skillId); });
    card.setTag(index);
}

void SpyUI::showTalisman(Node& item, const TalismanData& talisman) {
    Node& show = item.at("panShow");
    show.setVisible(true);
    // Without a talisman the slot gets the figure for tid 0 and returns early, so its name is not
    // set and no click is bound.
    if (talisman.tid == 0) {
        TalismanCom::createTalismanSpine(&show.at("panTalisman"), 0);
        return;
    }
    auto& name = show.at<Text>("labName");
    changeColor(name, Game.talismanDB->getTalismanNameColor(int(talisman.quality)));
    name.setString(talisman.name);
    // The skill id is copied into the handler because the talisman is a local of the calling loop
    // and is gone by the time of a click.
    onClick(item, [skill = talisman.skill] { Game.attendantCom->openSkillDescUI(skill); });
    Node& panel = show.at("panTalisman");
    const TalismanSpines made = TalismanCom::createTalismanSpine(&panel, talisman.tid, talisman.star);
    // A panel 92 high gives 92 / 184 = 0.5. The same scale goes to the main, front and back
    // figures so that they stay aligned, and those that were not made are null and skipped.
    const double scale = panel.getContentHeight() / kTalismanFigureHeight;
    for (Actor* figure : {made.main, made.front, made.back})
        if (figure) figure->setScale(scale);
}

// Places the figure in two steps. It is first created at a provisional spot with its display
// hidden, then moved and revealed a moment later, so the jump between the two spots is not seen.
void SpyUI::showFigure(const std::string& file) {
    Node& holder = at("panMain/panSpine");
    Actor& figure = holder.emplace<Actor>(file, ActorParams{.ani = "idle", .scale = kFigureScale});
    figure.setPosition({holder.getContentSize().width / 2, kFigureDrop});
    if (Node* display = figure.getDisplayNode()) display->setVisible(false);
    // The delayed step holds plain references, so both the figure and its holder must still exist
    // when it runs.
    doSthDelay(
        [&figure, &holder] {
            figure.setAnchorPoint({0.5, 0.5});
            Node* display = figure.getDisplayNode();
            // If there is still no display node by now, the figure keeps its provisional position.
            if (!display) return;
            display->setVisible(true);
            Vec2 place{holder.getContentSize().width / 2, holder.getContentSize().height / 2};
            // A skeleton is shifted by the position of its half_body bone: in a 200 by 300 holder
            // with the bone at (0, 120), the centre (100, 150) becomes (100, 30). Other kinds of
            // display are put at the centre as they are.
            if (auto* skeleton = dynamic_cast<SkeletonNode*>(display))
                place = place - skeleton->getBonePosition("half_body");
            figure.setPosition(place);
        },
        kFigureSettleDelay);
}
