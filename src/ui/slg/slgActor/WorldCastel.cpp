#include "ui/slg/slgActor/WorldCastel.h"

#include "Game.h"
#include "config/SlgBuildLvConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/core/Findings.h"
#include "engine/render/Sprite.h"
#include "engine/widget/Text.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"

namespace {
constexpr uint32_t kOwnInk = 0x1f5c3a;
constexpr uint32_t kAllyInk = 0x24507a;
constexpr uint32_t kRivalInk = 0x7a2a22;
/// The castle's rows of `SlgBuildLvConfig` are 100 + its level.
constexpr int kCastleLevelRows = 100;
}  // namespace

void WorldCastel::updateInfo(const WorldCastleRecord* record) {
    if (!record) return;
    setData(*record);
    Node& figure = getWidget();
    const bool own = record->pos == Game.slgCom->getSelfPos();
    figure.setName(own ? kOwnCastle : "castle");
    figure.setExData("nSlgMapObjPos", record->pos);
    const SlgBuildLvRow* level = SlgBuildLvConfig.find(kCastleLevelRows + std::max(1, record->lv));
    const bool ruins = checkCastleIsRuins(record->reduce_prosperity, record->totle_prosperity);
    const std::string image = ruins                                  ? std::string(SLG_CASTLE_RUINS_NAME)
                              : level && !level->map_imgName.empty() ? level->map_imgName
                                                                     : "slg_castle1";
    if (auto* sprite = figure.find<Sprite>("imgFigure")) sprite->setTexture(image + ".png");
    if (auto* name = figure.find<Text>("labName")) {
        name->setString(record->name);
        const bool ally = record->league_id != 0 && record->league_id == Game.playerDB->getLeagueID();
        name->setColor(Color::rgb(own ? kOwnInk : ally ? kAllyInk : kRivalInk));
    }
    // The defence troop's figures, the garrison button and the safety shield are the castle's own drawing.
    notYetBuilt("WorldCastel::updateInfo");
}
