/*
 * Builds a notice that sets the level a building or tech has now against the level before it. Both
 * kinds take the same path: fill the header, add rows through addRow, set up the unlock panel and
 * finish with layOut, which derives the heights from the number of rows and so has to run last.
 * Old values are not remembered from before the rise but looked up in the configuration of the
 * lower level, where a missing entry counts as 0. The home data must therefore already hold the
 * new level when the notice is constructed.
 */
#include "ui/mainhall/CCBuildingUpTips.h"

#include <cmath>

#include "Game.h"
#include "config/HomeViewConfig.h"
#include "config/SlgBuildLvConfig.h"
#include "config/SlgSoldierConfig.h"
#include "config/SlgTechLvConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/AttrCom.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/levels.h"
#include "ui/common/Spine.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "util/common_util.h"
#include "util/sound_util.h"

namespace {

using enum E_BUILDING_LIMIT_TYPE;

constexpr int kPlatformLevels = 109;
constexpr int kSoldierTech = 12;
// Values below this are printed in full: 9999 stays as it is, while 10000 goes through
// unitConvert.
constexpr int64_t kConvertFrom = 10'000;
/// Heights beside the list: a building's notice with and without its unlock texts, and a tech's.
constexpr double kBuildingWithUnlock = 385;
constexpr double kBuildingAlone = 305;
constexpr double kTechExtra = 315;
constexpr double kTechUnlockHeight = 40;
constexpr double kUnlockMargin = 20;
constexpr double kCaveScale = 0.8;
constexpr double kFigureDelay = 0.001;
constexpr const char* kNumerals[] = {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ"};

CCBuildingCom& home() {
    return *Game.ccBuildingCom;
}

std::string valueText(int64_t value) {
    return value >= kConvertFrom ? common_util::unitConvert(Value(value)) : std::to_string(value);
}

/// value / 100, whole when it is a multiple of 100 and otherwise with two decimals.
std::string hundredths(int64_t value) {
    // The sign is added separately at the end, because -50 / 100 is 0 in integer division and
    // would lose its minus; -50 gives "-0.50". A single-digit remainder gets a leading zero, so
    // 1205 becomes "12.05" and not "12.5".
    if (value % 100 == 0) return std::to_string(value / 100);
    const int64_t whole = std::abs(value) / 100;
    const int64_t cents = std::abs(value) % 100;
    return (value < 0 ? "-" : "") + std::to_string(whole) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

// Looks up by type and subtype and ignores the amount in `like`; the first match wins. Returning 0
// when nothing matches makes a newly gained attribute appear as a rise from 0.
int64_t valueIn(const AttrList& list, const AttrTriple& like) {
    const auto found = std::ranges::find_if(
        list, [&](const AttrTriple& each) { return each.type == like.type && each.subtype == like.subtype; });
    return found == list.end() ? 0 : found->num;
}

// Limits are grouped by their type number, so the group is found first and the subtype then picks
// the entry within it.
int64_t limitIn(const BuildingLimits& limits, const AttrTriple& like) {
    const auto group = limits.find(int(like.type));
    return group == limits.end() ? 0 : valueIn(group->second, like);
}

std::string resourceName(int resource) {
    return Game.attrCom->getName({E_ROLE_ATTR_TYPE::RESOURCE, resource, 0});
}

std::string soldierValue(const AttrTriple& attribute) {
    // The two level attributes are whole numbers and are printed as stored. The others are kept in
    // ten-thousandths, so 2500 stands for 0.25.
    const bool level =
        attribute.subtype == toInt(E_FIGHT_ATTR::DAM_LEVEL) || attribute.subtype == toInt(E_FIGHT_ATTR::RESIST_LEVEL);
    if (level) return "+" + std::to_string(attribute.num);
    return "+" + formatText("%s", double(attribute.num) / 10000);
}

}  // namespace

CCBuildingUpTips::CCBuildingUpTips(int kind, int id) {
    root_ = layoutLoader().load("ui/mainhall/CCBuildingUpTips");
    addChild(root_);
    setAnchorPoint({0.5, 0.5});
    // Any kind other than 2 is handled as a building.
    if (kind == 2) {
        initTech(id);
    } else {
        initBuilding(id);
    }
    common_util::playSoundByConfig("hero_star_up");
}

void CCBuildingUpTips::addRow(std::string title, std::string before, std::string after) {
    Node& list = root_->at("listView");
    const Ref<Node> row = root_->at("item").deepClone();
    row->at<Text>("labTitle").setString(title);
    row->at<Text>("labBefore").setString(before);
    row->at<Text>("labAfter").setString(after);
    list.addChild(row);
    // The strings are moved only now, after the labels have been given them; moved any earlier,
    // they could no longer be relied on. rows_ also supplies the row count for layOut.
    rows_.push_back({std::move(title), std::move(before), std::move(after)});
}

void CCBuildingUpTips::layOut(double extra) {
    // The list is as tall as its rows, and its backdrop follows it.
    const double rowHeight = root_->at("item").getContentHeight();
    // With rows 30 high, five rows and an extra of 315, the notice becomes 465 high. The list
    // holder gets only the 150 of the rows.
    const double listHeight = rowHeight * double(rows_.size());
    Node& holder = root_->at("listHolder");
    holder.setContentSize({holder.getContentWidth(), listHeight});
    root_->at("listBg").setVisible(!rows_.empty());
    setContentSize({root_->getContentWidth(), listHeight + extra});
    // The root takes the size just set on this node, and the refresh comes after that so that the
    // layout works with the final size.
    root_->setContentSize(getContentSize());
    root_->refreshLayout();
}

void CCBuildingUpTips::showHeader(const std::string& name, int level) {
    Node& header = root_->at("panHeader");
    header.at<Text>("labName").setString(name);
    const std::string word = stringCfgCom.content("level");
    // The old level comes from levelBefore here as in the rows, so the header and the values
    // beneath it speak of the same step.
    header.at<Text>("labBefore").setString(word + std::to_string(levelBefore(level)));
    header.at<Text>("labAfter").setString(word + std::to_string(level));
}

// ---- A building

void CCBuildingUpTips::initBuilding(int buildingId) {
    const BuildingData data = home().getBuildingData(buildingId);
    const int level = data.lv;
    const int type = data.type;
    root_->at("panTech").setVisible(false);
    if (type == toInt(E_BUILDING_TYPE::JULINGTAI)) {
        // The caps are listed by level, starting at level 1 in element 0, so level 3 reads
        // caps[2]. A level outside the list yields 0 instead of reading past its end.
        const auto caps = systemParam<std::vector<int64_t>>(kPlatformLevels);
        const auto entry = [&](int position) {
            return position >= 1 && size_t(position) <= caps.size() ? caps[size_t(position - 1)] : 0;
        };
        addRow(stringCfgCom.content("slg_building_lv_0"), valueText(entry(levelBefore(level))),
               valueText(entry(level)));
    }
    // Null when the table has no row for the lower level; each old value below is then shown as 0.
    const SlgBuildLvRow* previous = SlgBuildLvConfig.find(SlgBuildLvRow::idOf(type, levelBefore(level)));
    // Output and capacity lead; the other groups follow in the order of limit_param. The search
    // keeps those two from being listed twice.
    std::vector<int> order{toInt(OUTPUT), toInt(MAX_NUM)};
    for (const auto& [group, triples] : data.limit_param) {
        if (std::ranges::find(order, group) == order.end()) order.push_back(group);
    }
    for (const int group : order) {
        const auto triples = data.limit_param.find(group);
        // The two leading groups are in the order whether or not this building has them, so a
        // missing one is passed over here.
        if (triples == data.limit_param.end()) continue;
        for (const AttrTriple& limit : triples->second) {
            const auto limitType = E_BUILDING_LIMIT_TYPE(int(limit.type));
            if (limitType == BUILDING_UNLOCK || limitType == PROTECT_NUM) continue;
            const std::string key = "slg_building_lv_" + std::to_string(int(limit.type));
            // Soldier and equipment limits have fixed titles; the others put in the name of the
            // resource given by the subtype.
            const std::string title = limitType == SOLDIER || limitType == EQUIPLV
                                          ? stringCfgCom.content(key)
                                          : stringCfgCom.contentfmt(key, resourceName(limit.subtype));
            // Both sides are scaled alike so that they stay comparable: an ADD_EXP_MIN value of 5
            // is shown as 300.
            const int64_t scale = limitType == ADD_EXP_MIN ? 60 : 1;
            const int64_t before = previous ? limitIn(previous->limits, limit) : 0;
            addRow(title, valueText(before * scale), valueText(limit.num * scale));
        }
    }
    showHeader(data.name, level);

    auto& opens = root_->at<Text>("labOpen");
    opens.setString(data.open_fun);
    opens.setVisible(!data.open_fun.empty());
    auto& unlocks = root_->at<Text>("labUnlock");
    unlocks.setVisible(false);
    if (type == toInt(E_BUILDING_TYPE::DONGFU)) {
        // Maps a level to the ids it opens, so the text names what this very level brought, not
        // what earlier levels opened.
        const auto opened = SlgBuildOpenLvOpenIdList->find(level);
        if (opened != SlgBuildOpenLvOpenIdList->end() && !opened->second.empty()) {
            std::string names;
            for (const int id : opened->second) {
                const SlgBuildOpenRow* row = SlgBuildOpenConfig.find(id);
                std::string name = row ? row->name : "";
                // The last digit of a producing building's id tells several of one kind apart: an
                // id ending in 3 gets "Ⅲ". Endings outside 1 to 6 get no numeral, which also keeps
                // the index inside kNumerals.
                const int number = id % 10;
                if (CCBuildingCom::isCanOutputByBuildingId(id) && number >= 1 && number <= 6)
                    name += kNumerals[number - 1];
                names += (names.empty() ? "" : "、") + name;
            }
            unlocks.setString(stringCfgCom.content("slg_open_tips") + names);
            unlocks.setVisible(true);
        }
    }
    Node& unlockPanel = root_->at("panUnlock");
    // Reads back the visibility set on the two labels above, so it has to come after both are
    // decided.
    const bool anyUnlock = opens.isVisible() || unlocks.isVisible();
    unlockPanel.setVisible(anyUnlock);
    double textHeight = 0;
    for (const Text* text : {&opens, &unlocks}) {
        if (text->isVisible()) textHeight += text->getContentHeight();
    }
    unlockPanel.setContentSize({unlockPanel.getContentWidth(), textHeight + kUnlockMargin});
    showFigure(buildingId);
    // The extra height never falls below 385 once there is unlock text. A text of 30 needs 305 +
    // 30 + 20 = 355 and gets 385; a text of 90 gets 415.
    layOut(anyUnlock ? std::max(kBuildingWithUnlock, kBuildingAlone + textHeight + kUnlockMargin) : kBuildingAlone);
}

void CCBuildingUpTips::showFigure(int buildingId) {
    const int type = CCBuildingCom::getBuildingType(buildingId);
    Node& figure = root_->at("panFigure");
    figure.setVisible(true);
    figure.at("imgIcon").setVisible(false);
    figure.at("imgFrame").setVisible(false);
    const auto entry = BUILDING_TYPE_MAP(E_BUILDING_TYPE(type));
    const HomeViewRow* row = entry ? HomeViewConfig.find(toInt(*entry)) : nullptr;
    // A type without a map entry, a view row or a spine keeps its figure panel, but with nothing
    // drawn in it.
    if (!row || row->spine.empty()) return;
    // These three types name their animation explicitly; the others leave the choice to the
    // defaults of Spine::create.
    const bool looping = type == toInt(E_BUILDING_TYPE::SPRING) || type == toInt(E_BUILDING_TYPE::GRASS) ||
                         type == toInt(E_BUILDING_TYPE::ZIJING);
    const Ref<Spine> skeleton =
        looping ? Spine::create(row->spine.front(), {.ani = "animation"}) : Spine::create(row->spine.front());
    if (type == toInt(E_BUILDING_TYPE::DONGFU)) skeleton->setScale(kCaveScale);
    Node& holder = figure.at("anmPanel");
    holder.addChild(skeleton);
    Vec2 offset{};
    if (type == toInt(E_BUILDING_TYPE::DESKTOP)) offset = {0, 20};
    if (type == toInt(E_BUILDING_TYPE::DONGFU)) offset = {15, 20};
    // The position is worked out in a delayed step, so the bone is read after the skeleton has
    // been added and scaled, not during construction.
    skeleton->doSthDelay(Task(skeleton.get(),
                              [skeleton = skeleton.get(), &holder, offset] {
                                  const Vec2 centre{holder.getContentWidth() / 2, holder.getContentHeight() / 2};
                                  // Places the "half_body" bone, not the skeleton's origin, at the
                                  // holder's centre plus the offset. With a bone at (10, 50),
                                  // scale 0.8, a holder of 200 by 200 and offset (15, 20), the
                                  // skeleton goes to (107, 80).
                                  const Vec2 bone = skeleton->getBonePosition("half_body") * skeleton->getScale();
                                  skeleton->setPosition(centre + offset - bone);
                              }),
                         kFigureDelay);
}

// ---- A tech

void CCBuildingUpTips::initTech(int tech) {
    const TechData data = home().getTechData(tech);
    const int level = data.lv;
    root_->at("panFigure").setVisible(false);
    Node& panel = root_->at("panTech");
    panel.setVisible(true);
    panel.at<ImageView>("imgIcon").loadTexture(data.icon);
    showHeader(data.name, level);
    auto& opens = root_->at<Text>("labOpen");
    opens.setString(data.open_fun);
    opens.setVisible(!data.open_fun.empty());
    root_->at("labUnlock").setVisible(false);
    Node& unlockPanel = root_->at("panUnlock");
    unlockPanel.setVisible(opens.isVisible());
    // Unlike a building's notice, the panel has a fixed height here and does not follow the text.
    unlockPanel.setContentSize({unlockPanel.getContentWidth(), kTechUnlockHeight});

    // The stage of the tree that holds this level.
    const size_t tree = size_t(std::clamp(data.type, 1, 2) - 1);
    for (const auto& stage : SlgTechTreeTechTypeList->at(tree)) {
        // The same tech may stand in several stages with different level ranges, so both the tech
        // and the range have to match. At level 12, a node for levels 11 to 20 shows "12/20". If
        // no range holds the level, no progress row is added.
        const auto node = std::ranges::find_if(
            stage, [&](const TechNode& each) { return each.tech == tech && each.low <= level && level <= each.high; });
        if (node == stage.end()) continue;
        addRow(data.name + ":", formatText("%s/%s", levelBefore(level), node->high),
               formatText("%s/%s", level, node->high));
        break;
    }
    const SlgTechLvRow* now = SlgTechLvConfig.find(SlgTechLvRow::idOf(tech, level));
    const SlgTechLvRow* before = SlgTechLvConfig.find(SlgTechLvRow::idOf(tech, levelBefore(level)));
    // An empty list for the references below to bind to when the lower level has no row; valueIn
    // then yields 0 for each attribute.
    static const AttrList kNone;
    const AttrList& perBefore = before ? before->add_attr_per : kNone;
    const AttrList& flatBefore = before ? before->add_attr : kNone;
    const AttrList& devBefore = before ? before->dev_attr : kNone;
    if (now) {
        for (const AttrTriple& each : now->add_attr_per) {
            addRow(Game.attrCom->getName(each) + ":",
                   stringCfgCom.contentfmt("slg_tech_lv_add", hundredths(valueIn(perBefore, each))),
                   stringCfgCom.contentfmt("slg_tech_lv_0", hundredths(each.num)));
        }
        // These amounts are printed as stored, whereas add_attr_per and dev_attr go through
        // hundredths.
        for (const AttrTriple& each : now->add_attr) {
            addRow(Game.attrCom->getName(each) + ":", "+" + std::to_string(valueIn(flatBefore, each)),
                   "+" + std::to_string(each.num));
        }
        for (const AttrTriple& each : now->dev_attr) {
            const auto kind = E_TECHDEV_ATTR_TYPE(int(each.type));
            // These two kinds get no row of their own here. For kSoldierTech, the block further
            // down shows the soldier's attributes instead.
            if (kind == E_TECHDEV_ATTR_TYPE::SOLDIER_GRADE || kind == E_TECHDEV_ATTR_TYPE::REBORTH) continue;
            addRow(stringCfgCom.content("slg_tech_lv_" + std::to_string(int(each.type))),
                   "+" + hundredths(valueIn(devBefore, each)) + "%", "+" + hundredths(each.num) + "%");
        }
    }
    if (tech == kSoldierTech) {
        // The rows compare soldier grades, not tech levels: the current grade comes from the home
        // data, and the one below it gives the old values. If the lower grade has no row, they
        // start from 0.
        const int grade = home().getSoldierGrade();
        const SlgSoldierRow* current = SlgSoldierConfig.find(grade);
        const SlgSoldierRow* lower = SlgSoldierConfig.find(grade - 1);
        if (current) {
            for (const AttrList* group : {&current->add_attr, &current->level_attr}) {
                // The group is recognised by its address, so the loop has to run over pointers to
                // the fields of `current` itself and not over copies.
                const AttrList& lowerGroup = !lower                        ? kNone
                                             : group == &current->add_attr ? lower->add_attr
                                                                           : lower->level_attr;
                for (const AttrTriple& each : *group) {
                    // Copying the triple keeps its type and subtype, so soldierValue formats the
                    // old amount by the same rule as the new one.
                    AttrTriple previous = each;
                    previous.num = valueIn(lowerGroup, each);
                    addRow(Game.attrCom->getName(each), soldierValue(previous), soldierValue(each));
                }
            }
        }
    }
    layOut(kTechExtra);
}
