#include <fmt/core.h>

#include "Bench.h"
#include "engine/render/Renderer.h"
#include "engine/widget/ScrollView.h"
#include "support/Journey.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/bow/BowSsUI.h"
#include "ui/common/UIManager.h"
#include "ui/role/PlayerDB.h"

namespace {

/// The ladder's screen over a list of so many places, the player's own among them, scrolled a little each frame.
struct LadderScroll : Journey {
    void TestBody() override {
        // A frame is so short that a busy spell of the machine moves either measure far: the two take turns in
        // rounds until two rounds agree.
        const std::vector<double> frames =
            steadyLeasts({[this] { return frameSeconds(30); }, [this] { return frameSeconds(3000); }});
        reportFigure("a scrolling frame of the ladder, 3,000 places against 30", frames[1] / frames[0], 1.1, "x");
    }

    double frameSeconds(int places) {
        s2c_bow_ss_list list{.my_rank = places / 2};
        for (int place = 1; place <= places; ++place) {
            const bool own = place == places / 2;
            list.ss_opp_info.push_back({.rank = place,
                                        .player_id = own ? *Game.playerDB->getPlayerUid() : 0,
                                        .nick = own ? "云中客" : "",
                                        .ss_power = 1000 + place});
        }
        Game.bowDB->onProtocol(list);
        openView<BowSsUI>(Game.bowCom.get());
        player.wait(2);
        auto& view = Game.uiManager->getLayer<BowSsUI>()->at<ScrollView>("lvLadder");
        const double room = std::max(1.0, view.getInnerContainerSize().height - view.getContentSize().height);
        double offset = 0;
        const auto frame = [&] {
            offset = std::fmod(offset + 37, std::min(room, 5000.0));
            view.setInnerContainerPosition({0, -offset});
            director().step(kFrame);
            renderer().rehearseFrame();
        };
        frame();
        const double seconds = secondsPerCall(frame);
        fmt::print("    ({} places: {:.3f} ms, {} nodes)\n", places, seconds * 1000,
                   renderer().getStats().nodesVisited);
        Game.uiManager->getLayer<BowSsUI>()->destroy();
        player.wait(0.5);
        return seconds;
    }
};

}  // namespace

BENCH(Ladder) {
    LadderScroll().TestBody();
}
