// The cards of attendants and skills that many screens show.
#include "Game.h"
#include "engine/widget/ImageView.h"
#include "lib/SubPkgHandler.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/text_ext.h"

namespace {

/// The name ribbons are numbered on from the name plates of the six qualities.
constexpr int kRibbonOffset = 6;

// The mark takes the size of the loaded icon instead of keeping a fixed size.
void showRarity(ImageView& mark, int rarity) {
    mark.ignoreContentAdaptWithSize(true);
    mark.loadTexture(AttendantLooks::getAttendantRarityIcon(rarity));
}

}  // namespace

void AttendantCom::updateCardWidget(Node& card, const AttendantData& attendant, bool hideGradation) {
    const BaseAttendantRow& row = BaseAttendantConfig.get(attendant.tid);
    const int quality = attendant.quality;
    const auto load = [&](std::string_view name, const std::string& path) {
        card.at<ImageView>(name).loadTexture(path);
    };
    showRarity(card.at<ImageView>("imgMark"), attendant.rarity);
    load("imgRace", AttendantLooks::getAttendantRaceIcon(quality, attendant.race));
    // Two digits are padded in: quality 3 loads `img_kp03.png` here and `img_kp03_1.png` for the
    // second layer.
    load("bg", formatText("uires/attendant/img_kp%02d.png", quality));
    load("bg2", formatText("uires/attendant/img_kp%02d_1.png", quality));
    load("bd_name", formatText("uires/attendant/bd_kp%02d.png", quality));
    // Plate and ribbon share one numbering. Quality 3 takes plate `bd_kp03.png` and ribbon
    // `bd_kp09.png`; quality 4 takes ribbon `bd_kp10.png`.
    load("bd_name2", formatText("uires/attendant/bd_kp%02d.png", quality + kRibbonOffset));
    load("figure", row.figurePath());

    auto& name = card.at<Text>("labName");
    name.setString(AttendantRules::getAttendantName(row.icon, attendant.breach));
    changeColor(name, AttendantLooks::getAttendantNameColor(quality), ColorScheme::C2);
    card.at<Text>("labStar").setString(row.gradation);
    // The text and its backing are shown or hidden together, and set both ways each time, so a
    // card that is filled again does not keep its former state.
    card.at("labStar").setVisible(!hideGradation);
    card.at("bd_num").setVisible(!hideGradation);
}

void AttendantCom::updateSkillCardWidget(Node& card, int skillId) {
    const SkillData skill = AttendantLooks::getSkillData(skillId);
    card.at<ImageView>("imgIcon").loadTexture(skill.icon);
    card.at<ImageView>("imgbg").loadTexture(skill.quality_card_board);
    card.at<ImageView>("imgbglv").loadTexture(skill.quality_card_lv_bg);
    card.at<Text>("txtLv").setString(skill.lv);
    card.at<Text>("txtName").setString(skill.name);
}

// Either part may be missing, in which case nothing happens, so this suits widgets with and
// without a mark.
void AttendantCom::dealWithRarity(Node& widget, int rarity) {
    const Node* panel = widget.find("panMark");
    if (auto* mark = panel ? panel->find<ImageView>("imgMark") : nullptr) showRarity(*mark, rarity);
}

// When the files are already there, `ready` runs inside this call, before it returns. Otherwise it
// is handed to the package handler. Callers must finish whatever `ready` depends on before
// calling.
void AttendantCom::checkAttendantSpine(int tid, Task ready) {
    const std::string skeleton = BaseAttendantConfig.path(tid, &BaseAttendantRow::spinePath);
    if (Game.subPkgHandler->checkSpineFilesExist(skeleton)) return ready();
    Game.subPkgHandler->checkSubPkgSpine(skeleton, ready);
}
