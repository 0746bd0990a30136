#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttrTriple.h"

/// An exploration dungeon of the chapter map: its unlock rule, what a run costs, its three pass conditions and its
/// presentation. Its data file is `mainDupConfig<id>`.
struct MysteryRow {
    int id = 0;
    std::string name;
    /// Ascending on the chapter map.
    int order = 0;
    /// 1: on the chapter map, with a progress record from the start.
    int show = 0;
    /// To be passed first; 0 for none.
    int pre_id = 0;
    /// The least level of the cave building, for a dungeon that follows another.
    int unlock = 0;
    /// The server's step count of a run.
    int steps = 0;
    /// Above 0: a run counts steps.
    int cost_steps = 0;
    /// Above 0: a run spends soldiers, and running out ends it.
    int cost_soldier = 0;
    /// Three pairs {`MS_PASS_CDN_TYPE`, value}; the first must be met for a victory.
    std::vector<std::vector<int>> condition;
    std::vector<std::string> cdn_des;
    std::vector<std::string> cdn_detail;
    std::string figure;
    std::string icon;
    std::string entry_animation;
    /// Empty: the home city's music.
    std::string bg_music;
    /// The node marker skeleton, the passed road, the road that opens next, the road effect's arrow.
    std::vector<std::string> pos_line_res;
    FIELDS(id, name, order, show, pre_id, unlock, steps, cost_steps, cost_soldier, condition, cdn_des, cdn_detail,
           figure, icon, entry_animation, bg_music, pos_line_res)

    /// Whether a cave of that level lets the dungeon be entered: one that follows another asks for `unlock`, the
    /// others for nothing. The chapter map locks the dungeon by it, and the server refuses to enter it.
    bool caveLets(int64_t caveLevel) const { return pre_id == 0 || caveLevel >= unlock; }

    std::string figurePath() const { return formatText("uires/mystery/chapter/%s.png", figure); }
    std::string iconPath() const { return formatText("uires/mystery/chapter/%s.png", icon); }
    /// One of the road pictures of `pos_line_res` (from 1; the first is the marker's skeleton); "" past the end.
    std::string roadPicturePath(size_t position) const {
        if (position < 1 || position >= pos_line_res.size()) return {};
        return formatText("uires/mystery/map_spirit/%s.png", pos_line_res[position]);
    }
};

inline const ConfigTable<MysteryRow> MysteryConfig{"MysteryConfig"};

/// The dungeons of the chapter map, by `order` and then id.
std::vector<int> collectShownMysteryIds();
inline const Derived<std::vector<int>> MysteryShowIds{collectShownMysteryIds};

/// A moon box: its rewards open with the moons won over all dungeons.
struct MysteryMoonAwardRow {
    int id = 0;
    int moon = 0;
    AttrList award;
    FIELDS(id, moon, award)
};

inline const ConfigTable<MysteryMoonAwardRow> MysteryMoonAwardConfig{"MysteryMoonAwardConfig"};

/// An item that serves only inside the dungeons.
struct MysteryItemRow {
    int id = 0;
    std::string name;
    std::string desc;
    /// Its picture in the dungeon's HUD and lists.
    std::string icon;
    /// The picture that is dragged in an image puzzle.
    std::string icon2;
    FIELDS(id, name, desc, icon, icon2)
    std::string iconPath() const { return formatText("uires/mystery/mystery_item/%s.png", icon); }
    std::string icon2Path() const { return formatText("uires/mystery/mystery_item/%s.png", icon2); }
};

inline const ConfigTable<MysteryItemRow> MysteryItemConfig{"MysteryItemConfig"};

/// The item's picture in the HUD, the puzzle's list and the description; "" for an id without a row.
std::string mysteryItemIcon(int id);
/// The picture that the image puzzle drags; "" for an id without a row.
std::string mysteryItemIcon2(int id);

/// A choice gear's question: the script follows the position of the answer chosen.
struct MysterySelectQuestionRow {
    int id = 0;
    std::string question;
    std::vector<std::string> answer_list;
    FIELDS(id, question, answer_list)
};

inline const ConfigTable<MysterySelectQuestionRow> mysterySelectQuestionConfig{"mysterySelectQuestionConfig"};

/// A word gear's question: a line whose "_" are blanks, filled one character each from a keyboard.
struct MysteryWordTriggerRow {
    int id = 0;
    /// 1: a text question with a keyboard of characters; otherwise a number question with a digit pad.
    int type = 0;
    std::string ques;
    std::string ques_desc;
    /// One character a blank, in order.
    std::string answer;
    std::string wrong_tips;
    FIELDS(id, type, ques, ques_desc, answer, wrong_tips)
};

inline const ConfigTable<MysteryWordTriggerRow> mysteryWordTriggerConfig{"mysteryWordTriggerConfig"};

/// The single characters that fill a text question's keyboard beside the answer's own; more than 499 stop the loading.
std::vector<std::string> collectWordTriggerLibrary();
inline const Derived<std::vector<std::string>> WordTriggerLibrary{collectWordTriggerLibrary};

/// One possible result of an attendant trial.
struct MysteryTrialResult {
    double base = 0;
    double powerWeight = 0;
    /// An attendant's power counts in full from this value up.
    double refPower = 0;
    /// For an attendant that belongs to none of `types`.
    double otherFactor = 0;
    /// Empty: the row that takes what the others leave.
    std::vector<int> types;
};

/// An attendant sent to a trial, as the weighing sees it.
struct MysteryTrialAttendant {
    int tid = 0;
    int64_t power = 0;
};

/// An attendant-trait gear's trial: so many attendants go, and up to five results may follow.
struct MysteryAttTriggerRow {
    int id = 0;
    std::string name;
    std::string desc;
    std::vector<int> recommend;
    int max_att_count = 1;
    Value result1, result2, result3, result4, result5;
    std::string resule_name1, resule_name2, resule_name3, resule_name4, resule_name5;
    FIELDS(id, name, desc, recommend, max_att_count, result1, result2, result3, result4, result5, resule_name1,
           resule_name2, resule_name3, resule_name4, resule_name5)

    /// The rows in order, up to the first empty one.
    std::vector<MysteryTrialResult> results() const;
    /// The name of result `number`, from 1; "" past the fifth.
    const std::string& resultName(int number) const;
    /// Each result's weight for the attendants sent, in the order of `results`.
    std::vector<double> weigh(const std::vector<MysteryTrialAttendant>& sent) const;
    /// The results, from 1, that the attendants make likelier than their base share.
    std::vector<int> likelyResults(const std::vector<MysteryTrialAttendant>& sent) const;
};

inline const ConfigTable<MysteryAttTriggerRow> mysteryAttTriggerConfig{"mysteryAttTriggerConfig"};

/// A picture gear's puzzle: dungeon items dragged into its holes.
struct MysteryImagePuzzleRow {
    int id = 0;
    std::string bg;
    std::string desc;
    /// The expected item of each hole, hole 1 first.
    std::vector<int> answers;
    /// Per hole: centre x, y in the picture panel, width, height.
    std::vector<std::vector<int>> answer_pos;
    /// Per hole: the animation shown in it; a missing entry for none.
    std::vector<std::string> spine;
    FIELDS(id, bg, desc, answers, answer_pos, spine)

    std::string bgPath() const { return formatText("uires/mystery/mystery_item/%s.png", bg); }
};

inline const ConfigTable<MysteryImagePuzzleRow> MysteryImagePuzzleConfig{"MysteryImagePuzzleConfig"};

/// A kind of condition of the dungeon scripts, keyed by `MS_CONDITION_TYPE`.
struct MysteryConditionRow {
    int type = 0;
    std::string name;
    /// 1: the server checks it too, and the client reports it met (32250).
    int is_server = 0;
    /// "i" or "s" per parameter.
    std::vector<std::string> param_type;
    std::vector<std::string> param_des;
    FIELDS(type, name, is_server, param_type, param_des)
};

inline const ConfigTable<MysteryConditionRow> mysteryConditionConfig{"mysteryConditionConfig"};

/// A kind of instruction of the dungeon scripts, keyed by its type 1 to 56.
struct MysteryInstructRow {
    int type = 0;
    std::string name;
    /// The editor's picker lists higher groups first; not read at run time.
    int group = 0;
    /// 1: its instructions may be marked to be left out when their process is replayed.
    int can_skip = 0;
    /// Not 0: the server performs it, and the client reports it done (32251).
    int is_server = 0;
    /// Above 0: outside prefix processes it is a key instruction (32204), run again on a rebuild.
    int save_flag = 0;
    /// "i" or "s" per parameter.
    std::vector<std::string> param_type;
    std::vector<std::string> param_des;
    FIELDS(type, name, group, can_skip, is_server, save_flag, param_type, param_des)
};

inline const ConfigTable<MysteryInstructRow> mysteryInstructConfig{"mysteryInstructConfig"};

/// An award object of the dungeon maps.
struct MysteryAwardRow {
    int id = 0;
    std::string name;
    std::string desc;
    /// `MS_AWARD_TYPE`.
    int type = 0;
    std::string spine_name;
    std::string born;
    std::string idle;
    std::string die;
    std::string idle_geted;
    std::vector<int> size;
    /// What the server grants: `AttrTriple`s, or {dungeon item, count} pairs of an item award.
    std::vector<std::vector<int>> award;
    FIELDS(id, name, desc, type, spine_name, born, idle, die, idle_geted, size, award)
};

inline const ConfigTable<MysteryAwardRow> mysteryAwardConfig{"mysteryAwardConfig"};

/// A decoration that the dungeon scripts put on the map.
struct MysteryMapSpiritRow {
    int id = 0;
    /// Image "uires/mystery/map_spirit/%d.png".
    int path = 0;
    /// (x, y); any other length is the centre.
    std::vector<double> anchor;
    /// Nine-slice: the stretching rectangle x, y, width, height; any other length keeps the natural size.
    std::vector<int> scale9rect;
    FIELDS(id, path, anchor, scale9rect)
};

inline const ConfigTable<MysteryMapSpiritRow> mysteryMapSpiritConfig{"mysteryMapSpiritConfig"};
