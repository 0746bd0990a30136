/*
 * Builds the two visual pieces of a building's activation: a full-layout mask that can be turned
 * see-through, and a notice with the building's name, level, description and animated figure. The
 * notice does all its work on construction: it looks up the config row by building type, fills the
 * texts, lays out the title line, then adds the figure and plays a sound. A type without a row
 * still gives a notice, with empty texts and no figure. The figure alone is finished later, in a
 * delayed task that places it by one of its bones.
 */
#include "ui/mainhall/CCBuildingActive.h"

#include <array>

#include "Game.h"
#include "config/HomeViewConfig.h"
#include "config/StringTable.h"
#include "engine/core/Format.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/Text.h"
#include "ui/common/Spine.h"
#include "ui/common/uiext.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "util/sound_util.h"
#include "util/view_util.h"

namespace {

constexpr double kNameGap = 5;
constexpr double kFigureDelay = 0.001;

// Per-building tuning for the figure. A null animation leaves the default of SpineParams in force,
// and the offset is added after the bone has been centred.
struct Placement {
    E_BUILDING building;
    Vec2 offset;
    const char* animation = nullptr;
    double scale = 1;
};

using enum E_BUILDING;
// The array size has to follow the list: too small fails to compile, too large adds zeroed rows
// that would match the enum value 0.
const std::array<Placement, 13> kPlacements{{
    {JIJIE, {-8, -60}},
    {JULINGTAI, {-10, -20}},
    {XIANQUAN, {20, 5}, "animation", 0.8},
    {ZIKUANG, {0, -40}, "animation", 1},
    {XIANCAO, {-10, -30}, "animation", 1},
    {TIEJIANGPU, {0, -30}},
    {CANGKU, {0, -30}},
    {GUSHU, {-10, -40}},
    {LUOQINGHE, {0, -20}},
    {PEN, {0, -70}},
    {BOOK, {0, -70}},
    {MYSTERY, {0, -40}},
    {DONGFU, {15, -20}, nullptr, 0.8},
}};

// Null means no tuning, so callers fall back to zero offset and unchanged scale.
const Placement* placementOf(E_BUILDING building) {
    for (const Placement& each : kPlacements) {
        if (each.building == building) return &each;
    }
    return nullptr;
}

}  // namespace

// ---- The mask

CCBuildingActiveMask::CCBuildingActiveMask() {
    root_ = layoutLoader().load("ui/mainhall/CCBuildingActiveMask");
    addChild(root_);
    setContentSize(root_->getContentSize());
}

void CCBuildingActiveMask::transparent() {
    // Only the opacity changes; the node stays in the tree and the content size holds.
    root_->at("mask").setOpacity(0);
}

// ---- The activation notice

std::string CCBuildingActiveTips::plotNumeral(int plot) {
    static constexpr std::array<const char*, 6> kNumerals{"Ⅰ", "Ⅱ  ", "Ⅲ   ", "Ⅳ   ", "Ⅴ  ", "Ⅵ   "};
    // Outside 1 to 6 the result is empty, so an id ending in 0 or 7 adds nothing to the name.
    return plot >= 1 && plot <= 6 ? kNumerals[size_t(plot - 1)] : "";
}

CCBuildingActiveTips::CCBuildingActiveTips(E_BUILDING buildingType, std::optional<int> buildingId)
    : buildingType_(buildingType), buildingId_(buildingId) {
    root_ = layoutLoader().load("ui/mainhall/CCBuildingActiveTips");
    addChild(root_);
    root_->setAnchorPoint({0, 0});
    root_->setPosition(0, 0);
    setContentSize(root_->getContentSize());
    setAnchorPoint({0.5, 0.5});

    const HomeViewRow* row = HomeViewConfig.find(toInt(buildingType));
    auto& name = root_->at<Text>("labName");
    auto& level = root_->at<Text>("labLevel");
    level.setVisible(false);
    std::vector<Node*> line{&name};
    std::string text = row ? row->name : std::string();
    if (row && row->is_can_upgrade == 1) {
        // Without an explicit id the first sub-building supplies the level, and 0 is used if there
        // is none.
        const int id = buildingId.value_or(row->sub_buildings.empty() ? 0 : row->sub_buildings.front());
        level.setString(
            formatText("%s:%s", stringCfgCom.content("common_lv_2"), Game.ccBuildingCom->getBuildingData(id).lv));
        level.setVisible(true);
        line.push_back(&level);
        // The last digit of the id is the plot: an id ending in 3 appends "Ⅲ".
        if (CCBuildingCom::isCanOutputByBuildingId(id)) text += plotNumeral(id % 10);
    }
    name.setString(text);
    setRichText(root_->at<Text>("labDesc"), row ? row->active_desc : std::string(), true);
    // Runs after both strings are set, since centring depends on their final widths; the level
    // takes part only if it was shown above.
    common_util::compose_and_center_widgets(line, root_->at("panName"), {.gap = kNameGap});
    if (row && !row->spine.empty()) showFigure(row->spine.front());
    common_util::playSoundByConfig("building_activate");
}

std::string CCBuildingActiveTips::getName() const {
    return root_->at<Text>("labName").getString();
}

std::string CCBuildingActiveTips::getLevelText() const {
    const auto& level = root_->at<Text>("labLevel");
    // A hidden label counts as no level, whatever text the layout gave it.
    return level.isVisible() ? level.getString() : std::string();
}

void CCBuildingActiveTips::showFigure(const std::string& effect) {
    Node& holder = root_->at("panSpine");
    const Placement* placement = placementOf(buildingType_);
    SpineParams params;
    if (placement && placement->animation) params.ani = placement->animation;
    const Ref<Spine> figure = Spine::create(effect, params);
    if (placement) figure->setScale(placement->scale);
    // Hidden until the delayed task has moved it, so it isn't seen jumping from the provisional
    // centre.
    figure->setVisible(false);
    holder.addChild(figure);
    figure->setPosition(holder.getContentWidth() / 2, holder.getContentHeight() / 2);
    const Vec2 offset = placement ? placement->offset : Vec2{};
    figure->doSthDelay(
        Task(figure.get(),
             [shown = figure.get(), &holder, offset] {
                 shown->setAnchorPoint({0.5, 0.5});
                 shown->setVisible(true);
                 // Scaled to match the figure's drawn size. With scale 0.8, offset (15, -20) and a
                 // bone at (0, 100), the figure lands at the centre plus (15, -100).
                 const Vec2 bone = shown->getBonePosition("half_body") * shown->getScale();
                 shown->setPosition(Vec2{holder.getContentWidth() / 2, holder.getContentHeight() / 2} + offset - bone);
             }),
        kFigureDelay);
}
