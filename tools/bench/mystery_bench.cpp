/*
 * Times two costs of a dungeon: rebuilding its instance from a long saved state, and running one
 * frame of a crowded map. `LongRun` composes the state once in its constructor and feeds it to a
 * new instance at each rebuild, while `BusyMap` enters a dungeon through the game's own logic and
 * drives its scene frame by frame. The benches call these fixtures directly and report
 * milliseconds.
 */
#include <fmt/core.h>

#include "Bench.h"
#include "Game.h"
#include "config/MysteryDupData.h"
#include "engine/render/Renderer.h"
#include "support/GameTest.h"
#include "support/Journey.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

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
                    // Each process adds two records, so adding stops at 200 exactly. The break
                    // leaves only this node's processes: later nodes still enter `passed_pos`,
                    // which is not counted.
                    if (records + 2 > kRecords) break;
                    state.runed_logic.push_back(process.logicId);
                    state.runed_logic_his.push_back(process.logicId);
                    records += 2;
                }
            }
        }
        // Fills what the processes left: after 60 of them, 80 records. Id 110900 becomes an entity
        // with `dis_miss` 1, 110901 a result, 110903 an entity with `dis_miss` 2.
        for (int64_t id = 110900; records < kRecords; ++id, ++records) {
            if (id % 3 == 0) {
                state.ins_res_list.push_back({.logic_id = id, .res = 1});
            } else {
                state.entity_list.push_back({.logic_id = id, .dis_miss = int(1 + id % 2)});
            }
        }
    }

    void rebuild() {
        // The instance lives for one call, so its destruction is part of the time measured.
        MysteryInstance instance(kDungeon);
        instance.start();
        instance.loadData(state);
        instance.onDupSceneReady();
    }

    void TestBody() override {}

    MysteryDupState state;
};

/// Dungeon 7 on the screen, its figures, monsters and roads' arrows, with a dozen effects and decorations more than
/// its script puts there, while the figure walks and the camera follows it.
struct BusyMap : Journey {
    void TestBody() override {
        Game.mysteryLogicCom->reqEnterMysteryDup(7);
        player.wait(2);
        MysteryInstance* instance = Game.mysteryLogicCom->getCurInstance();
        CCMysteryScene* scene = instance ? instance->getDupScene() : nullptr;
        // Without a scene or an owner to move, the bench ends and reports no figure.
        if (!scene || !instance->getOwner()) return;
        // Each turn adds an effect and a spirit under ids of their own, 901 to 906 and 951 to 956.
        // The spirits' second argument runs from 1002 to 1005, then 1001 and 1002.
        for (int64_t id = 1; id <= 6; ++id) {
            scene->addWorldEffect(900 + id, "mystery_light", {300.0 + id * 120, 700}, {"animation", "idle"}, true, 0);
            scene->addMapSpirit(950 + id, 1000 + int(id % 5) + 1, {360.0 + id * 120, 640}, {}, 0);
        }
        scene->addZhiyin(999, {660, 810}, 0);
        scene->focusOnWidget(instance->getOwner());
        double x = 0;
        const auto frame = [&] {
            // The figure strolls to and fro under the camera.
            x = std::fmod(x + 4, 1200);
            // `x` grows by 4 a frame and wraps at 1200, folded into a path from 300 to 900 and
            // back: 600 gives 900, 800 gives 700.
            instance->getOwner()->setPosition(300 + (x < 600 ? x : 1200 - x), 700);
            director().step(kFrame);
            renderer().rehearseFrame();
        };
        // One frame goes ahead untimed, so that what only the first one does stays out of the
        // figure.
        frame();
        const double seconds = secondsPerCall(frame);
        fmt::print("    ({} nodes)\n", renderer().getStats().nodesVisited);
        reportFigure("a frame of a dungeon's map with its figures and effects, without drawing", seconds * 1000, 1,
                     "ms");
    }
};

}  // namespace

BENCH(MysteryMap) {
    BusyMap().TestBody();
}

BENCH(Mystery) {
    LongRun game;
    // An untimed rebuild first, for the same reason.
    game.rebuild();
    reportFigure("a dungeon rebuilt from 200 logic records", secondsPerCall([&] { game.rebuild(); }) * 1000, 50, "ms");
}
