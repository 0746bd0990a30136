/*
 * Draws a recorded line-up as a list with one row per turn, then sizes the window around it. The
 * queue is handed over at construction and all rows are filled there, with names, icons and stars
 * looked up in the skill and attendant tables. Nothing is requested or refreshed afterwards.
 */
#include "ui/dungeon/StrategyPreview.h"

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/SkillConfig.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "types/CommType.h"
#include "ui/attendant/AttendantLooks.h"
#include "ui/common/display.h"

namespace {

constexpr double kStarStep = 34;
constexpr double kBackgroundMargin = 50;

/// The word of a combat kind; the damage-over-time kind has none.
std::string combatTypeImage(E_ATTENDENT_TYPE type) {
    switch (type) {
        case E_ATTENDENT_TYPE::ATK: return "gameres/fonts/word/font_7.png";
        case E_ATTENDENT_TYPE::MATK: return "gameres/fonts/word/font_12.png";
        case E_ATTENDENT_TYPE::DEFENSE: return "gameres/fonts/word/font_11.png";
        case E_ATTENDENT_TYPE::CONTROL: return "gameres/fonts/word/font_8.png";
        default: return {};
    }
}

}  // namespace

StrategyPreview::StrategyPreview(BaseCom* ctrler, std::vector<rec_strategy_turn> queue)
    : UIer(ctrler), queue_(std::move(queue)) {
    loadLayout("ui/dungeon/strategyPreview", ViewType::partScr);
    auto& list = at<ListView>("lvTurns");
    for (size_t i = 0; i < queue_.size(); ++i) fillTurn(list.pushBackDefaultItem(), int(i) + 1, queue_[i]);
    list.refreshLayout();
    // Measured after the rows are in and laid out, since the window's size derives from theirs.
    // The list's height is capped at 70% of the display: on one 1000 high, rows totalling 900 give
    // a list of 700 and a background of 750, and the rest is reached by scrolling.
    const Size items = list.getInnerContainerSize();
    Node& background = at("panMain");
    const double height = std::min(items.height, display::size().height * 0.7);
    list.setContentSize({items.width, height});
    background.setContentSize({items.width + kBackgroundMargin, height + kBackgroundMargin});
    background.refreshLayout();
}

// An id missing from the tables does not stop the row. An unknown attendant leaves an empty name
// before the colon, no stars and no combat word; an unknown skill row gives an empty icon path.
void StrategyPreview::fillTurn(Node& item, int turn, const rec_strategy_turn& entry) {
    const SkillData skill = AttendantLooks::getSkillData(entry.skill_id);
    const SkillRow* row = SkillConfig.find(entry.skill_id);
    const BaseAttendantRow* attendant = BaseAttendantConfig.find(entry.at_id);
    Node& icon = item.at("icon");
    icon.at<ImageView>("imgIcon").loadTexture(row ? row->iconPath() : std::string());
    // The frame is optional: the row goes on if the node is absent or is not an image, and an
    // empty quality icon leaves the layout's own picture.
    if (auto* frame = dynamic_cast<ImageView*>(icon.find("imgBoard")); frame && !skill.quality_icon.empty())
        frame->loadTexture(skill.quality_icon);
    item.at<Text>("labTurn").setString(stringCfgCom.contentfmt("dup_x_round", turn));
    auto& name = item.at<Text>("labName");
    name.setString((attendant ? attendant->name : std::string()) + ":" + skill.name);
    name.setColor(AttendantLooks::getSkillNameColor(skill.quality));
    item.at<Text>("labDesc").setString(skill.desc);
    item.at<Text>("labLevel").setString(formatText("%s", skill.lv) + stringCfgCom.content("common_lv"));

    Node& stars = item.at("panStars");
    const Node& model = stars.at("star");
    // Each star is a copy of the layout's model, set 34 further right than the last: the first
    // lies at the model's own position, the third 68 beyond it.
    for (int i = 0; attendant && i < attendant->star; ++i) {
        const Ref<Node> star = model.deepClone();
        star->setPositionX(model.getPositionX() + i * kStarStep);
        stars.addChild(star);
    }
    auto& type = item.at<ImageView>("imgType");
    const std::string image = attendant ? combatTypeImage(attendant->type) : std::string();
    // Hidden or shown on every fill, so a kind without a word displays no picture at all.
    type.setVisible(!image.empty());
    if (!image.empty()) type.loadTexture(image);
}
