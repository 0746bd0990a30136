#include "Bench.h"
#include "Game.h"
#include "config/MysteryDupData.h"
#include "support/GameTest.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

namespace {

constexpr int kDungeon = 10;
constexpr size_t kRecords = 200;

/// The server's state of dungeon 10 far into a run: every process has run, and the rest of 200 logic records are
/// entities gone, results and key instructions.
struct LongRun : GameTest {
    LongRun() {
        const std::shared_ptr<const MysteryConfigHelper> dungeon = Game.mysteryLogicCom->loadMysteryDupConfig(kDungeon);
        state = {
            .id = kDungeon, .soldier_num = 80, .ttl_soldier = 100, .left_count = 40, .players = {{.player_id = 1}}};
        size_t records = 0;
        for (const auto& [areaId, area] : dungeon->getAreaConfigMap()) {
            for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
                state.passed_pos.push_back(nodeId);
                for (const MysteryProcess& process : node.process) {
                    if (records + 2 > kRecords) break;
                    state.runed_logic.push_back(process.logicId);
                    state.runed_logic_his.push_back(process.logicId);
                    records += 2;
                }
            }
        }
        for (int64_t id = 110900; records < kRecords; ++id, ++records) {
            if (id % 3 == 0) {
                state.ins_res_list.push_back({.logic_id = id, .res = 1});
            } else {
                state.entity_list.push_back({.logic_id = id, .dis_miss = int(1 + id % 2)});
            }
        }
    }

    void rebuild() {
        MysteryInstance instance(kDungeon);
        instance.start();
        instance.loadData(state);
        instance.onDupSceneReady();
    }

    void TestBody() override {}

    MysteryDupState state;
};

}  // namespace

BENCH(Mystery) {
    LongRun game;
    game.rebuild();
    reportFigure("a dungeon rebuilt from 200 logic records", secondsPerCall([&] { game.rebuild(); }) * 1000, 50, "ms");
}
