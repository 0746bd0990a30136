#include "ui/battle/BattleView.h"

#include "engine/core/Error.h"
#include "engine/core/Findings.h"
#include "ui/common/display.h"

namespace {

constexpr const char* kLayout = "ui/battle/battle_main";

/// Shared keys of the widget map and their layout paths.
struct KeyPath {
    const char* key;
    const char* path;
};
constexpr KeyPath kSharedWidgets[] = {
    {"hurtImgL", "pan_red/img_l"},
    {"hurtImgR", "pan_red/img_r"},
    {"Panel_bg", "Panel_forclip/Panel_clip/Panel_bg"},
    {"Panel_bg_bottom", "Panel_forclip/Panel_clip/Panel_bg_bottom"},
    {"Panel_bg_top", "Panel_forclip/Panel_clip/Panel_bg_top"},
    {"pan_bg_mask", "Panel_forclip/Panel_clip/pan_mask"},
    {"Panel_comment", "Panel_comment"},
    {"Panel_forclip", "Panel_forclip"},
    {"Panel_scene", "Panel_forclip/Panel_scene"},
    {"Panel_menu", "Panel_forclip/Panel_menu"},
    {"Panel_btns", "Panel_forclip/Panel_menu/Panel_btns"},
    {"btnJiaSu", "Panel_forclip/Panel_menu/Panel_btns/btn_01"},
    {"speedNormalImg", "Panel_forclip/Panel_menu/Panel_btns/btn_01/img"},
    {"speedHLImg", "Panel_forclip/Panel_menu/Panel_btns/btn_01/imgHL"},
    {"imgSpeed_1", "Panel_forclip/Panel_menu/Panel_btns/btn_01/img_1"},
    {"imgSpeed_2", "Panel_forclip/Panel_menu/Panel_btns/btn_01/img_2"},
    {"imgSpeed_3", "Panel_forclip/Panel_menu/Panel_btns/btn_01/img_3"},
    {"btnTiaoGuo", "Panel_forclip/Panel_menu/Panel_btns/btn_02"},
    {"btnBarrage", "Panel_forclip/Panel_menu/Panel_btns/btn_03"},
    {"BarrageImg", "Panel_forclip/Panel_menu/Panel_btns/btn_03/imgSelected"},
    {"noBarrageImg", "Panel_forclip/Panel_menu/Panel_btns/btn_03/img"},
    {"Panel_round", "Panel_forclip/Panel_round"},
    {"txt_curRound", "Panel_forclip/Panel_round/txt_cur"},
    {"Panel_temp", "Panel_temp"},
    {"temp_attendant_card", "Panel_temp/temp_attendant_card"},
    {"temp_skill_card", "Panel_temp/temp_skill_card"},
    {"temp_buff", "Panel_temp/temp_buff"},
    {"temp_hp_txt", "Panel_temp/temp_hp_txt"},
    {"temp_shout_txt", "Panel_temp/temp_shout_txt"},
    {"Panel_batBegin", "Panel_batBegin"},
    {"txt_battleName", "Panel_batBegin/bg/txt_battleName"},
    {"Panel_fight", "Panel_batBegin/Panel_fight"},
    {"Panel_ForSkill", "Panel_ForActs/Panel_ForSkill"},
    {"Panel_guide", "Panel_guide"},
    {"Panel_guide_8", "Panel_guide/Panel_guide_8"},
    {"Panel_ready", "Panel_ready"},
    {"panMaskReady", "panMaskReady"},
    {"panFirstRcg", "panFirstRcg"},
};

/// Per-side suffixes and their paths: the own side's, then the enemy's.
struct SidePaths {
    const char* suffix;
    const char* own;
    const char* enemy;
};
constexpr SidePaths kSideWidgets[] = {
    {"Panel_side", "Panel_forclip/Panel_bottom", "Panel_forclip/Panel_top"},
    {"_ListView_buff", "Panel_forclip/Panel_bottom/ListView_buff", "Panel_forclip/Panel_top/ListView_buff"},
    {"pan_tal_fu1", "Panel_forclip/Panel_bottom/pan_tal_fu1", "Panel_forclip/Panel_top/pan_tal_fu1"},
    {"pan_tal_fu2", "Panel_forclip/Panel_bottom/pan_tal_fu2", "Panel_forclip/Panel_top/pan_tal_fu2"},
    {"_fury", "Panel_forclip/Panel_bottom/Panel_fury", "Panel_forclip/Panel_top/Panel_fury"},
    {"Panel_HP", "Panel_forclip/Panel_bottom/Panel_HP", "Panel_forclip/Panel_top/Panel_HP"},
    {"_HP_back", "Panel_forclip/Panel_bottom/Panel_HP/HP_cut_back", "Panel_forclip/Panel_top/Panel_HP/HP_cut_back"},
    {"_HP", "Panel_forclip/Panel_bottom/Panel_HP/HP_cut", "Panel_forclip/Panel_top/Panel_HP/HP_cut"},
    {"_HP_txt", "Panel_forclip/Panel_bottom/Panel_HP/HP_txt", "Panel_forclip/Panel_top/Panel_HP/HP_txt"},
    {"_name", "Panel_forclip/Panel_bottom/txtName", "Panel_forclip/Panel_top/txtName"},
    {"Panel_actors", "Panel_forclip/Panel_bottom_actors", "Panel_forclip/Panel_top_actors"},
    {"Panel_back", "Panel_forclip/Panel_bottom_actors/Panel_back", "Panel_forclip/Panel_top_actors/Panel_back"},
    {"Panel_show", "Panel_forclip/Panel_bottom_actors/Panel_show", "Panel_forclip/Panel_top_actors/Panel_show"},
    {"Panel_player", "Panel_forclip/Panel_bottom_actors/Panel_player", "Panel_forclip/Panel_top_actors/Panel_player"},
    {"Panel_skill", "Panel_forclip/Panel_bottom_actors/Panel_skill", "Panel_forclip/Panel_top_actors/Panel_skill"},
    {"Panel_buff_eff", "Panel_forclip/Panel_bottom_actors/Panel_buff_eff",
     "Panel_forclip/Panel_top_actors/Panel_buff_eff"},
    {"_head_1", "Panel_forclip/Panel_bottom_actors/head_1", "Panel_forclip/Panel_top_actors/head_1"},
    {"_head_2", "Panel_forclip/Panel_bottom_actors/head_2", "Panel_forclip/Panel_top_actors/head_2"},
    {"_head_3", "Panel_forclip/Panel_bottom_actors/head_3", "Panel_forclip/Panel_top_actors/head_3"},
    {"_head_4", "Panel_forclip/Panel_bottom_actors/head_4", "Panel_forclip/Panel_top_actors/head_4"},
    {"_head_5", "Panel_forclip/Panel_bottom_actors/head_5", "Panel_forclip/Panel_top_actors/head_5"},
    {"Panel_hpeffc", "Panel_forclip/Panel_bottom_hpeffc", "Panel_forclip/Panel_top_hpeffc"},
    {"_Panel_skill_fb", "Panel_forclip/Panel_skill_fb", "Panel_forclip/Panel_skill_fb_eny"},
    {"_firstAtkNum", "Panel_forclip/Panel_menu/Panel_bottom_xiangong/firstAtkNum",
     "Panel_forclip/Panel_menu/Panel_top_xiangong/firstAtkNum"},
    {"_firstAtkNumAnim", "Panel_forclip/Panel_menu/Panel_bottom_xiangong/anim",
     "Panel_forclip/Panel_menu/Panel_top_xiangong/anim"},
};

constexpr const char* kOwnPrefix = "m_";
constexpr const char* kEnemyPrefix = "e_";

}  // namespace

BattleView::BattleView() {
    initViews();
}

void BattleView::initViews() {
    loadLayout(kLayout, ViewType::fullScr);
    bindWidgets();
}

void BattleView::bindWidgets() {
    Node& root = getRoot();
    for (const KeyPath& entry : kSharedWidgets) widgets_[entry.key] = &root.at(entry.path);
    for (const SidePaths& entry : kSideWidgets) {
        widgets_[std::string(kOwnPrefix) + entry.suffix] = &root.at(entry.own);
        widgets_[std::string(kEnemyPrefix) + entry.suffix] = &root.at(entry.enemy);
    }
}

std::string BattleView::sideKey(EBatSide side, std::string_view suffix) {
    return std::string(static_cast<int>(side) == 2 ? kEnemyPrefix : kOwnPrefix) + std::string(suffix);
}

Node* BattleView::findWidget(std::string_view key) const {
    const auto found = widgets_.find(key);
    return found == widgets_.end() ? nullptr : found->second.get();
}

Node& BattleView::widget(std::string_view key) const {
    Node* found = findWidget(key);
    if (!found) fail("The battle screen has no widget %s", key);
    return *found;
}

Node* BattleView::findSideWidget(EBatSide side, std::string_view suffix) const {
    return findWidget(sideKey(side, suffix));
}

Node& BattleView::sideWidget(EBatSide side, std::string_view suffix) const {
    return widget(sideKey(side, suffix));
}

void BattleView::setWidget(std::string key, Node& node) {
    widgets_[std::move(key)] = &node;
}

const std::vector<BattleView::CardEntry>& BattleView::cards(EBatSide side) const {
    return cards_[static_cast<int>(side) == 2 ? 1 : 0];
}

void BattleView::onExit() {
    UIer::onExit();
}
