#pragma once

#include "protocol/slg.h"
#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

/// The panel of a monster on the world map: its figure, grade, level, power, the sprite counter or its time left, and
/// its first-kill awards or drops; it attacks, or for a monster too strong yet searches one the player may attack.
class CCSlgMonsterInfo : public UIer {
public:
    CCSlgMonsterInfo(WorldMonsterRecord monster, int64_t sprite, double endTime);

    void updateFunc(double dt) override;

    /// The grade mark of a monster row.
    static std::string gradeMark(SLG_MON_TYPE type, int subtype);
    /// The drops, with the extras of a running special-drop activity.
    static AttrList dropsOf(int monsterId);
    /// After the troop picker.
    static bool onTroopChosen(const WorldMonsterRecord& monster, int troop);

private:
    void draw();
    void drawBottom();
    void spy();
    void attack();
    void searchWeaker();

    WorldMonsterRecord monster_;
    int64_t sprite_;
    double endTime_;
};
