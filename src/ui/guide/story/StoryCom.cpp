#include "ui/guide/story/StoryCom.h"

#include "Game.h"
#include "data/GameSystemCom.h"
#include "engine/core/Findings.h"
#include "protocol/story.h"

GAME_MODULE(StoryCom)

void StoryCom::c2sGetStoryPrgs(Task done) {
    request(cmd::GetPlot, {0}, [this, done](const s2c_get_plot& reply) {
        completed_.insert(reply.completed.begin(), reply.completed.end());
        baseData_ = true;
        Game.gameSystemCom->onSystemStateUpdate();
        if (reply.id != 0) notYetBuilt("StoryCom::start");
        done();
    });
}

void StoryCom::start(int /*storyId*/, Task onEnd, bool /*inBattle*/) {
    notYetBuilt("StoryCom::start");
    onEnd();
}

void StoryCom::clear() {
    completed_.clear();
    baseData_ = false;
}

void StoryCom::pause() {
    notYetBuilt("StoryCom::pause");
}

void StoryCom::resumme() {
    notYetBuilt("StoryCom::resumme");
}
