#pragma once

#include <map>

#include "protocol/deploy.h"
#include "ui/common/UIer.h"
#include "ui/deploy/deployParams.h"

struct TalismanData;

/// The opponent of a fight: name, power, upper hand, five cards, talismans, halo row and figure. An opponent is a
/// player fetched from the server, or the monster side of a dungeon section.
class SpyUI : public UIer {
public:
    SpyUI(BaseCom* ctrler, DeployParamsRef params);

private:
    void bindWidgets();
    void showPlayer(const std::optional<rec_fight_opponent>& opponent, std::optional<std::string> figure = {});
    void showCoopMate(const std::optional<rec_fight_opponent>& mate);
    void showArenaMatch(const std::optional<rec_fight_opponent>& match);
    void showNpc(int section, int monsterId, bool playerStyleFigure);
    void showCards(const rec_fight_opponent& opponent, std::vector<int>& tids);
    void showTalismans(const rec_fight_opponent& opponent);
    /// The halo row from counts by race, shown only once the opponent has passed far enough.
    void showHalo(const std::map<int, int>& counts, std::optional<int> beatDup = {});
    void showAttendantCard(Node& card, int tid, int level, int star, int breach, int index);
    void showSkillCard(Node& card, int skillId, int index);
    void showTalisman(Node& item, const TalismanData& talisman);
    void showFigure(const std::string& file);
    Node* cardAt(size_t index) const;

    DeployParamsRef m_params;
    E_BATTLE_TYPE m_battle_type = E_BATTLE_TYPE::NORMAL_DUP;
    int m_dup_id = 0;
    int m_monster_id = 0;
};
