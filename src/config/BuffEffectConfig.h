#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Geometry.h"

/// How a buff's effect is drawn on the battle's layers and figures, by its key (`BuffConfig.spine_anim`).
struct BuffEffectRow {
    std::string key;
    /// The clip on my side, on the enemy side, and of the head effect.
    std::string meAni = "animation";
    std::string enemyAni = "animation1";
    std::string headAni = "animation-head";
    /// No head effect; no effect on the side's layer.
    bool noHead = false;
    bool noUI = false;
    /// On the enemy side the effect hangs on the enemy lead figure.
    bool playerRound = false;
    /// On my side the effect stands at height 110.
    bool selfMove = false;
    int particNum = 0;
    /// The particles' place on my side, then on the enemy side.
    std::vector<std::vector<double>> posPar;
    /// The key whose skeleton is used instead.
    std::string repRes;
    /// Hue rotation in degrees; 0 for none.
    double resChangeCor = 0;
    FIELDS(key, meAni, enemyAni, headAni, noHead, noUI, playerRound, selfMove, particNum, posPar, repRes, resChangeCor)

    /// "battle/skill/<repRes or key>/skeleton".
    std::string skeletonPath() const;
    /// A particle point of the side: 0 mine, 1 the enemy's.
    Vec2 particlePos(size_t sideIndex) const;
};

inline const ConfigTable<BuffEffectRow, std::string> BuffEffectCfg{"BuffEffectCfg"};
