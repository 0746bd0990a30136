#include <functional>
#include <regex>
#include <set>

#include "Game.h"
#include "config/WorldMapConfig.h"
#include "support/Journey.h"
#include "support/RisingFigures.h"
#include "types/GlobalEvent.h"
#include "types/SlgType.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/attendantDetailUI.h"
#include "ui/common/UIManager.h"
#include "ui/hud/CCHudMysteryView.h"
#include "ui/hud/HudView.h"
#include "ui/mainhall/CCBuildingJuLingTai.h"
#include "ui/mainhall/CCJuLingTaiCom.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgInfo/CCSlgCaveInfo.h"

namespace {

class RisingFigures;

/// A view whose counters show their gains and changes as figures that rise out of them, and what makes them rise.
struct Rise {
    const char* name;
    /// The counters, by name, out of which the figures rise.
    std::vector<std::string> counters;
    /// Makes the figures rise, and gives the view that shows them, with the views that share its part of the screen.
    std::function<std::vector<Node*>(RisingFigures&)> trigger;
    /// Of how many counters figures rise.
    size_t risers = 1;
};

class RisingFigures : public Journey, public testing::WithParamInterface<Rise> {
public:
    void gain(const AttrList& things) {
        arrange([&] { me().grant(things, E_SOURCE::GM); });
    }
    using Journey::player;
    using Journey::setHolding;
    /// Waits for the view that `open` opens, then taps `path` on it at once.
    template <class View>
    View& openAndTap(FunctionRef<void()> open, std::string_view path) {
        open();
        player.waitUntil([] { return Game.uiManager->getLayer<View>() != nullptr; }).wait(0.5);
        player.tap(path, 0);
        return *Game.uiManager->getLayer<View>();
    }
};

/// A gain or change: a signed whole number.
bool isFigure(const Node& node) {
    static const std::regex kSigned("[+-][0-9]+");
    const auto* text = dynamic_cast<const ShowsText*>(&node);
    return text && node.canSeen() && std::regex_match(text->getVisibleText(), kSigned);
}

const Rise kRises[] = {
    {"HudResources",
     {"panLeaf", "panSpring", "panGrass", "panCrystal"},
     [](RisingFigures& test) -> std::vector<Node*> {
         using enum E_BUILDING_SOURCE;
         test.gain({{LEAF, 1000}, {SPRING, 1000}, {GRASS, 1000}, {CRYSTAL, 1000}});
         test.player.waitFor("+1000", 3);
         return {Game.uiManager->getLayer<HudView>()};
     },
     4},
    {"TrainingExperience",
     {"progressBar"},
     [](RisingFigures& test) -> std::vector<Node*> {
         return {&test.openAndTap<CCBuildingJuLingTai>([] { Game.ccJuLingTaiCom->openJuLingTaiView(); }, "btnSpeedUp")};
     }},
    {"ExplorationSoldiers",
     {"panSoldier"},
     [](RisingFigures& test) -> std::vector<Node*> {
         Game.mysteryLogicCom->reqEnterMysteryDup(7);
         test.player.wait(1);
         MysteryInstance& running = *Game.mysteryLogicCom->getCurInstance();
         auto& view = *Game.uiManager->getLayer<CCHudMysteryView>();
         running.setSoldierNum(running.getSoldierNum().second - 20);
         view.updateSoldierNum();
         // The overlay lies over the HUD, whose player's head stands above the soldiers.
         return {&view, Game.uiManager->getLayer<HudView>()};
     }},
    {"AttendantSoldiers",
     {"panSoldier"},
     [](RisingFigures& test) -> std::vector<Node*> {
         test.setHolding({E_CURRENCY_ATTR::SEYEN, 10'000'000});
         return {
             &test.openAndTap<attendantDetailUI>([] { Game.attendantCom->openAttendantDetailOnMain(); }, "btnUpgrade")};
     }},
    {"FairyLandDamage",
     {"panHp"},
     [](RisingFigures& test) -> std::vector<Node*> {
         const WorldFairyLandRow& row = WorldFairyLandConfig.at(1);
         const WorldCaveRecord land{
             .pos = convetGridToKey(row.pos.x, row.pos.y), .npc_id = 1, .left_hp = 1'000'000, .total_hp = 1'000'000};
         Game.slgCom->openSlgCaveInfo(land);
         test.player.waitUntil([] { return Game.uiManager->getLayer<CCSlgCaveInfo>() != nullptr; }).wait(0.5);
         Game.notify(GlobalEvent::SLG_CAVE_HP_CHANGE,
                     Value::map({{"pos", land.pos}, {"oldValue", land.left_hp}, {"change", -250'000}}));
         return {Game.uiManager->getLayer<CCSlgCaveInfo>()};
     }},
};

// Counters and texts stand closer than a figure rises: in every frame of its rise a figure shows within its own
// counter, over no other text or control of its view, so that it never reads as part of another's figure.
TEST_P(RisingFigures, ShowWithinTheirOwnCounterAndOverNoOtherControl) {
    const Rise& rise = GetParam();
    const std::vector<Node*> views = rise.trigger(*this);
    ASSERT_TRUE(std::ranges::none_of(views, [](Node* view) { return view == nullptr; }));
    const auto counterOf = [&](const Node& figure) -> const Node* {
        for (const Node* at = figure.getParent(); at; at = at->getParent()) {
            if (std::ranges::find(rise.counters, at->getName()) != rise.counters.end()) return at;
        }
        return nullptr;
    };
    std::set<const Node*> risen;
    bool shot = false;
    for (double waited = 0; waited < 3.5; waited += kFrame) {
        std::vector<const Node*> figures;
        views.front()->traverseChildren([&](Node& node) {
            if (isFigure(node)) figures.push_back(&node);
            return true;
        });
        for (const Node* figure : figures) {
            const Node* own = counterOf(*figure);
            ASSERT_TRUE(own) << visibleText(*figure) << " rises out of none of the counters";
            risen.insert(own);
            for (Node* view : views) {
                for (const std::string& crossed : crossedBy(*figure, *own, *view)) {
                    ADD_FAILURE() << visibleText(*figure) << " of " << own->getName() << " shows over " << crossed
                                  << " after " << waited << " s";
                }
            }
        }
        if (HasFailure()) break;
        if (!shot && !figures.empty() && (shot = waited >= 0.3)) player.shot(formatText("rising-%s", rise.name));
        player.wait(kFrame);
    }
    EXPECT_EQ(risen.size(), rise.risers);
}

INSTANTIATE_TEST_SUITE_P(Views, RisingFigures, testing::ValuesIn(kRises),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
