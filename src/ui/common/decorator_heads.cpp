// Heads, reward boxes and bars.
#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/DisplayTables.h"
#include "config/MonsterConfig.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/Actor.h"
#include "ui/common/clicks.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"

namespace decorator {
namespace {

void load(const Node& cell, std::string_view name, std::string_view path) {
    cell.at<ImageView>(name).loadTexture(path);
}

// The label is optional: layouts that lack it are passed over, whereas load() goes through `at`
// for pictures that the cell must have.
void writeIfPresent(const Node& cell, std::string_view name, const Value& text) {
    if (auto* label = cell.find<Text>(name)) label->setContent(text);
}

void showName(const Node& cell, const std::string& name, Color color) {
    writeIfPresent(cell, "labName", name);
    if (auto* label = cell.find<Text>("labName")) changeColor(*label, color, ColorScheme::C2);
}

}  // namespace

// The picture node is "img" where the layout has one, otherwise "imgIcon", which must then exist.
void initMonsterHead(Node& cell, int monsterId) {
    load(cell, cell.find("img") ? "img" : "imgIcon", MonsterConfig.path(monsterId, &MonsterRow::iconPath));
}

void initAttendantHead(Node& cell, int tid, bool hideExtInfo) {
    initAttendantHead(cell, Game.attendantDB->getAttendantDataByTid(tid), hideExtInfo);
}

// Quality follows from tid and breach together and picks the race icon and the name's colour,
// while the two boards depend on breach alone. The by-tid overload ends up here as well, so both
// ways of calling give the same head.
void initAttendantHead(Node& cell, const AttendantData& attendant, bool hideExtInfo) {
    const BaseAttendantRow& row = BaseAttendantConfig.get(attendant.tid);
    const int quality = Game.attendantDB->getAttendantQuality(attendant.tid, attendant.breach);
    cell.at("panExtInfo").setVisible(!hideExtInfo);
    load(cell, "imgRace", AttendantLooks::getAttendantRaceIcon(quality, row.race));
    load(cell, "imgMark", E_ATTENDANT_RARITY_ICON(row.rarity));
    load(cell, "imgIcon", row.iconPath());
    load(cell, "imgBoard2", E_ATTENDANT_ICON(attendant.breach));
    load(cell, "imgBoard", E_ATTENDANT_ICON_BOARD(attendant.breach));
    cell.at<Text>("labStar").setString(row.gradation);
    showName(cell, row.name, Game.attendantDB->getAttendantNameColor(quality));
    writeIfPresent(cell, "txtLevel", stringCfgCom.contentfmt("common_lv3", attendant.level));
    writeIfPresent(cell, "labPower", attendant.power);
}

void initAttendantSkillHead(Node& cell, int skillId) {
    initAttendantSkillHead(cell, Game.attendantDB->getSkillData(skillId));
}

void initAttendantSkillHead(Node& cell, const SkillData& skill) {
    // Bound before the early return below, so a slot with id 0 also gets a handler, one that does
    // nothing on a tap. The handler copies the id and not the reference, because `skill` need not
    // outlive this call.
    bindClickFunc(cell.at("imgIcon"), {&cell, [id = skill.id] {
                                           if (id != 0) Game.attendantCom->openSkillDescUI(id);
                                       }});
    // An empty slot keeps the pictures and texts that the cell already shows.
    if (skill.id == 0) return;
    load(cell, "imgBoard2", skill.quality_icon);
    load(cell, "imgBoard", skill.quality_icon_board);
    load(cell, "imgIcon", skill.icon);
    showName(cell, skill.name, skill.name_color);
    writeIfPresent(cell, "labDesc", skill.desc);
    writeIfPresent(cell, "labLevel", std::to_string(skill.lv) + stringCfgCom.content("common_lv"));
}

// Got shows the open box alone, CanGet the closed box with its highlight, and any other state the
// closed box without it.
Node& setBoxState(Node& cell, BoxState state) {
    cell.at("imgOpen").setVisible(state == BoxState::Got);
    cell.at("imgClose").setVisible(state != BoxState::Got);
    cell.at("hightLight").setVisible(state == BoxState::CanGet);
    return cell;
}

void setBtnSpineClickHandle(Node& button, Actor& actor, Task clicked) {
    const Task press(&actor, [&actor] { actor.setBrightColorShader({0.3f, 0.3f, 0.3f, 1}); });
    const Task release(&actor, [&actor] { actor.setBrightColorShader(); });
    // A finished tap does not count as a cancel, so the brightness is restored here too. It comes
    // first, so `clicked` finds the actor in its normal colour. The tasks are captured by copy,
    // since the locals are gone by the time of a tap.
    const auto click = [=] {
        release();
        clicked();
    };
    bindClickFunc(button, {&button, click}, {.touchBegan = press, .touchCancel = release});
}

// Draws a value as stacked bars of equal size. With total 1000 and layerLimit 300 there are
// ceil(3.33) = 4 layers of 250. A value of 600 is in layer 3 and fills 100 of it: imgProgress2
// shows layer 3 at 0.4 of the full width, imgProgress1 shows layer 2 in full beneath it, and the
// count reads "x3".
void updateMultiProgress(Node& bar, double value, double total, const LayeredBar& looks) {
    // The texture index below is taken modulo this size, which therefore must not be zero.
    if (looks.layerTextures.empty()) return;
    value = std::max(value, 0.0);
    // Both lower bounds of 1 keep the divisions defined: a total of 0 still gives one layer of
    // size 1.
    const double layers = std::max(1.0, std::ceil(total / std::max(looks.layerLimit, 1.0)));
    const double layerSize = std::max(1.0, std::ceil(total / layers));
    // Rounding up puts a value on a boundary into the lower layer, full: 500 of the example is
    // layer 2 with a fill of 250. A value of 0 gives layer 0 and an empty bar.
    const int64_t layer = Value(std::ceil(value / layerSize)).asInt64();
    const double fill = layer > 1 ? value - (layer - 1) * layerSize : value;
    const auto show = [&](std::string_view name, int64_t which, double share) {
        auto& image = bar.at<ImageView>(name);
        // The lowest layer has its own texture; those above cycle through the list. With three
        // textures, layer 2 takes entry 1, layer 3 entry 2 and layer 4 entry 0.
        image.loadTexture(which <= 1 ? looks.baseTexture
                                     : looks.layerTextures[(which - 1) % looks.layerTextures.size()]);
        image.setContentWidth(share * looks.fullWidth);
    };
    bar.at("imgProgress2").setVisible(layer > 1);
    if (layer > 1) show("imgProgress2", layer, fill / layerSize);
    show("imgProgress1", layer - 1, layer > 1 ? 1 : fill / layerSize);
    if (auto* count = bar.find<Text>("labHpNum")) {
        count->setString(formatText("x%d", layer));
        count->setVisible(layer > 1 && total > 0 && looks.showCount);
    }
}

// Gives each threshold an equal share of the bar, however far apart the values are. For thresholds
// 10, 50, 100 and a value of 30, one is passed and half of the next span is covered, so the bar
// stands at 1.5 * 100 / 3 = 50 percent. The thresholds must be in ascending order for the binary
// search.
void calcMutilFragPregress(LoadingBar& bar, double value, const std::vector<double>& thresholds) {
    if (thresholds.empty()) return;
    // Besides filling the bar, this ensures that the search finds an entry, so thresholds[passed]
    // is in range.
    if (value >= thresholds.back()) return bar.setPercent(100);
    const size_t passed = std::ranges::lower_bound(thresholds, value) - thresholds.begin();
    // A span can be zero, as when the first threshold is 0; the division is then skipped.
    const double previous = passed == 0 ? 0 : thresholds[passed - 1], span = thresholds[passed] - previous;
    bar.setPercent((passed + (span > 0 ? (value - previous) / span : 0)) * 100 / thresholds.size());
}

}  // namespace decorator
