/*
 * Draws a tech tree as a scrolling list of tiers and keeps its timers current. The list calls
 * fillTier for a slot, which draws up to three nodes through fillNode and records them in shown_
 * under that slot; tick then walks shown_ every 0.2 seconds and updates just the countdowns. A
 * tech notification empties shown_ and refills the list, which is how states change. selected_
 * packs a tech and a level into one number and decides where the list opens and which node gets
 * the pointing figure.
 */
#include "ui/mainhall/CCBuildingTechTree.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/VipConfig.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "ui/common/Spine.h"
#include "ui/guide/GuideCom.h"
#include "ui/mainhall/BuildingData.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/home_views.h"
#include "ui/role/PlayerDB.h"

namespace {

using enum E_BUILDING_STATE;

// 100 hours in seconds.
constexpr int64_t kDayFormFrom = 360'000;

CCBuildingCom& home() {
    return *Game.ccBuildingCom;
}

// A level above the node's floor proves that it was entered, so the unlock conditions are asked
// only at or below the floor.
bool isOpen(const TechNode& node) {
    return home().getTechData(node.tech).lv > node.low || home().isTechUnlocked(node.tech, node.low);
}

// Clamps the real level into the node: with a range of 5 to 10, level 12 shows as 10 and level 2
// as 5.
int shownLevel(const TechNode& node) {
    const int level = home().getTechData(node.tech).lv;
    return level > node.high ? node.high : level <= node.low ? node.low : level;
}

/// Forever: a swing to either side and back, then a rest.
void shake(Node& button) {
    // fillNode calls this again on a refill, so the old loop is stopped and its angle cleared
    // first. One round takes 0.8 seconds of swinging and 2 of rest.
    button.stopAllActions();
    button.setRotation(0);
    button.runAction(
        act::repeatForever(act::sequence({act::rotateTo(0.1, 15), act::rotateTo(0.2, -15), act::rotateTo(0.2, 15),
                                          act::rotateTo(0.2, -15), act::rotateTo(0.1, 0), act::delay(2)})));
}

}  // namespace

// Trees count from 1; a number outside 1 and 2 is pulled to the nearer one.
const std::vector<CCBuildingTechTree::Tier>& CCBuildingTechTree::tiersOf(int tree) {
    return (*SlgTechTreeTechTypeList)[size_t(std::clamp(tree, 1, 2) - 1)];
}

std::string CCBuildingTechTree::leftTimeText(int64_t seconds) {
    // From the limit on, days and hours replace the clock form: 360,000 seconds are 4 days
    // (345,600) and 4 hours (14,400). Minutes are dropped.
    if (seconds >= kDayFormFrom) {
        return stringCfgCom.contentfmt("slg_tech_daytime", seconds / 86'400, seconds % 86'400 / 3'600);
    }
    return home_views::durationText(seconds);
}

CCBuildingTechTree::CCBuildingTechTree(BaseCom* ctrler, int tree, std::optional<int> tech, std::optional<int> level)
    : UIer(ctrler), tree_(std::clamp(tree, 1, 2)) {
    loadLayout("ui/mainhall/CCBuildingTechTree", ViewType::fullScr);
    at("panHead/img1").setVisible(tree_ == 2);
    at("panHead/img2").setVisible(tree_ == 1);
    onClick("btnClose", [this] { destroy(); });
    onClick("btnAdd", [] {
        const int total = home().getTechTotalQueueNum();
        Game.tinyCom->openBuyTimesByVipPrvge(VipPerk::kHome, VipPerk::kTechQueues, total - 1, {},
                                             {.contentFmt = stringCfgCom.content("slg_building_tips"),
                                              .tips = stringCfgCom.content("slg_building_tips1")});
    });
    // Has to precede setDataList, because filling the nodes reads selected_ and figureOn_.
    chooseSelected(tech, level);

    const auto& tiers = tiersOf(tree_);
    tiers_.attach(at("scrollView"), {at("panSlot")},
                  {this, [this](Node& slot, const Tier& tier, int index) { fillTier(slot, tier, index - 1); }});
    tiers_.setDataList(tiers);
    showQueue();
    if (centred_) tiers_.jumpToItem(*centred_, 0.5);

    onNotify({cmd::HomeTechOpt}, [this] {
        // Emptied before the refill, so that no pointer survives for a slot that is not filled
        // again.
        shown_.clear();
        tiers_.refresh();
        showQueue();
    });
    listenCustomEvent(GlobalEvent::ON_SLG_PARAMS_CHANGE, [this] { showQueue(); });
    scheduleUpdate(0.2, {this, [this] { tick(); }});
}

// The caller's tech and level win, then the first tech in the queue, then the furthest tier whose
// first node is unlocked, found by searching from the end. The pointing figure is turned on for
// the caller's choice alone.
void CCBuildingTechTree::chooseSelected(std::optional<int> tech, std::optional<int> level) {
    const auto& tiers = tiersOf(tree_);
    if (tech && level) {
        selected_ = CCBuildingCom::getTechLvid(*tech, *level);
        figureOn_ = true;
    } else if (const auto& queue = home().getTechQueue(); !queue.empty()) {
        const int first = queue.front().id;
        selected_ = CCBuildingCom::getTechLvid(first, home().getTechData(first).lv);
    } else {
        for (auto tier = tiers.rbegin(); tier != tiers.rend(); ++tier) {
            if (!tier->empty() && home().isTechUnlocked(tier->front().tech, tier->front().low)) {
                selected_ = CCBuildingCom::getTechLvid(tier->front().tech, tier->front().low);
                break;
            }
        }
    }
    // The id holds tech * 100 + level, so 1203 is tech 12 at level 3.
    const int wanted = selected_ / 100;
    const int wantedLevel = selected_ % 100;
    for (size_t i = 0; i < tiers.size() && !centred_; ++i) {
        for (const TechNode& node : tiers[i]) {
            // The ceiling is excluded: where one tech has nodes 0 to 5 and 5 to 10, level 5
            // belongs to the second. If no node matches, centred_ stays empty and the constructor
            // doesn't jump.
            if (node.tech == wanted && node.low <= wantedLevel && wantedLevel < node.high) {
                centred_ = int(i);
                break;
            }
        }
    }
}

void CCBuildingTechTree::fillTier(Node& slot, const Tier& tier, int index) {
    // A slot may be filled more than once, so its old nodes and their records go together before
    // new ones are added.
    slot.removeAllChildren();
    std::vector<ShownNode>& shown = shown_[&slot];
    shown.clear();
    // Picks the template pan_1, pan_2 or pan_3. An empty tier still takes pan_1 but fills none of
    // it, and a tier of more than three shows its first three.
    const size_t count = std::clamp<size_t>(tier.size(), 1, 3);
    Ref<Node> row = at(formatText("pan_%d", count)).clone();
    row->setVisible(true);
    static constexpr std::array<std::array<const char*, 3>, 3> kPlaces{
        {{"pan", "", ""}, {"pan_L", "pan_R", ""}, {"pan_L", "pan_M", "pan_R"}}};
    for (size_t i = 0; i < count && i < tier.size(); ++i)
        fillNode(row->at(kPlaces[count - 1][i]), tier[i], index, shown);
    slot.addChild(row, 100);
    slot.setLocalZOrder(index);

    const auto& tiers = tiersOf(tree_);
    if (size_t(index) + 1 < tiers.size()) {
        const Tier& below = tiers[size_t(index) + 1];
        // The connector is chosen by both tiers' sizes: two nodes above three use pan_xian2_3. It
        // lies below the row and lights up as soon as one node of the next tier is unlocked. The
        // last tier has none.
        Ref<Node> line = at(formatText("panMain/pan_xian%d_%d", count, std::clamp<size_t>(below.size(), 1, 3))).clone();
        line->setVisible(true);
        const bool lit =
            std::ranges::any_of(below, [](const TechNode& node) { return home().isTechUnlocked(node.tech, node.low); });
        line->at("pan_liang").setVisible(lit);
        line->at("pan_an").setVisible(!lit);
        slot.addChild(line, -100);
    }
}

void CCBuildingTechTree::fillNode(Node& node, const TechNode& tech, int tier, std::vector<ShownNode>& shown) {
    const bool open = isOpen(tech);
    for (const char* name : {"lock", "mask", "colour2"}) node.at(name).setVisible(!open);
    node.at("colour1").setVisible(open);
    const int level = shownLevel(tech);
    const TechData row = home().getTechConfigByTechId(tech.tech, level);
    node.at<Text>("number").setString(formatText("%d/%d", level, tech.high));
    node.at<Text>("name").setString(row.name);
    node.at<ImageView>("icon").loadTexture(row.icon);
    const int real = home().getTechData(tech.tech).lv;
    // One tech may have several nodes, but its state belongs on the one in progress. At level 7
    // the node 0 to 5 clamps to 5 and fails level < high, while the node 5 to 10 passes both
    // tests.
    const ShownNode entry{&node, tech, tier, real >= tech.low && level < tech.high};
    node.at("labFinish").setVisible(false);
    node.at("btnSpeedUp").setVisible(false);
    shake(node.at("btnSpeedUp"));
    // Takes back the shorter height that updateCountdown sets for a visible button in the first
    // tier. It must come before that call, and after the button is hidden, since the call looks at
    // its visibility.
    if (tier == 0) at("scrollView").setContentHeight(at("panContent").getContentHeight());
    onClick(node.at("icon"), [this, tech] { tapNode(tech); });
    onClick(node.at("btnSpeedUp"), [id = tech.tech] { home().reqTechUpgrade(id, E_BUILDING_OPT::FINISH); });
    showState(entry);
    updateCountdown(entry);

    if (Node* figure = node.find("building_figure")) figure->removeFromParent();
    const bool pointed =
        figureOn_ && tech.tech == selected_ / 100 && tech.low <= selected_ % 100 && selected_ % 100 < tech.high;
    // The figure stays away while a guide is running, so the two don't point at once.
    if (pointed && !Game.guideCom->isGuiding()) {
        Ref<Spine> figure = Spine::create("zhiyin", {.isLoop = true});
        figure->setName("building_figure");
        figure->setPosition(node.at("colour1").getPosition());
        node.addChild(figure, 50);
    }
    shown.push_back(entry);
}

void CCBuildingTechTree::showState(const ShownNode& shown) {
    Node& node = *shown.node;
    // A node that isn't current shows as idle even while its tech is running.
    const E_BUILDING_STATE state = shown.current ? home().getTechState(shown.tech.tech) : IDLE;
    node.at("labDesc").setVisible(state == WAITING);
    node.at("progressBar").setVisible(state == PROCESSING);
    node.at("board3").setVisible(state == WAITING || state == PROCESSING);
    if (state == WAITING) {
        node.at("labFinish").setVisible(false);
        node.at<Text>("labDesc").setString(
            stringCfgCom.contentfmt("slg_building_upgrade11", home().getTechWatingIndex(shown.tech.tech)));
    }
    if (state == IDLE) node.at("labFinish").setVisible(false);
    Node& holder = node.at("anmPan");
    Node* effect = holder.find("process_eff");
    // Looked up by name first, so that a repeated call adds no second glow.
    if (state == PROCESSING && !effect) {
        Ref<Spine> glow = Spine::create("tech_up", {.isLoop = true});
        glow->setName("process_eff");
        glow->setPosition({holder.getContentWidth() / 2, holder.getContentHeight() / 2});
        holder.addChild(glow);
    } else if (state != PROCESSING && effect) {
        effect->removeFromParent();
    }
}

void CCBuildingTechTree::updateCountdown(const ShownNode& shown) {
    // tick passes every recorded node, so the ones without a running timer leave here.
    if (!shown.current || home().getTechState(shown.tech.tech) != PROCESSING) return;
    Node& node = *shown.node;
    const auto [left, total] = home().getTechUpgradeLeftTime(shown.tech.tech);
    const bool done = left <= 0;
    auto& bar = node.at<LoadingBar>("progressBar");
    bar.setPercent(100.0 * double(saturatingSub(total, left)) / double(std::max<int64_t>(total, 1)));
    bar.at<Text>("progress").setString(leftTimeText(left));
    bar.at("progress").setVisible(!done);
    bar.at("icon").setVisible(!done);
    node.at("board3").setVisible(!done);
    node.at("labFinish").setVisible(done);
    if (home().isFreeToCompleteTecUpgrade(shown.tech.tech)) {
        Node& button = node.at("btnSpeedUp");
        // The shake button of the first tier changes the scroll height to 93 percent, once, when
        // it appears. It stays visible until fillNode hides it on a refill.
        if (shown.tier == 0 && !button.isVisible()) {
            at("scrollView").setContentHeight(at("panContent").getContentHeight() * 0.93);
        }
        button.setVisible(true);
        button.at<Text>("labFree").setString(
            stringCfgCom.content(done ? "slg_building_upgrade14" : "slg_building_upgrade_free"));
    }
}

void CCBuildingTechTree::tapNode(const TechNode& tech) {
    if (figureOn_) {
        // Cleared along with the figures themselves, or the next refill would bring the figure
        // back.
        figureOn_ = false;
        for (auto& [slot, nodes] : shown_) {
            for (const ShownNode& each : nodes) {
                if (Node* figure = each.node->find("building_figure")) figure->removeFromParent();
            }
        }
    }
    // A rest within the free time is finished by the tap itself; in other cases the tap opens the
    // panel.
    if (home().getTechState(tech.tech) == PROCESSING && home().isFreeToCompleteTecUpgrade(tech.tech)) {
        return home().reqTechUpgrade(tech.tech, E_BUILDING_OPT::FINISH);
    }
    home().openTechLevelUpPanel(tech);
}

void CCBuildingTechTree::showQueue() {
    const int total = home().getTechTotalQueueNum();
    at<Text>("panQueue/txt2").setString(formatText("%d/%d", home().getTechQueue().size(), total));
    // Shown while some higher VIP level grants more extra queues than are counted now.
    bool more = false;
    const int rows = int(VipConfig.getIds().size());
    for (int vip = saturatingAdd(Game.playerDB->getVip(), 1); vip <= rows && !more; ++vip) {
        if (!VipConfig.find(vip)) break;
        // total - 1 leaves out the basic queue: with 2 queues now, a VIP level granting 2 extra
        // ones makes the button appear. The search starts above the present level and stops at the
        // first match or gap in the table.
        more = findPrvgeCount(vip, VipPerk::kHome, VipPerk::kTechQueues) > total - 1;
    }
    at("panQueue/btnAdd").setVisible(more);
}

void CCBuildingTechTree::tick() {
    for (const auto& [slot, nodes] : shown_) {
        for (const ShownNode& each : nodes) updateCountdown(each);
    }
}
