/*
 * Lists the fight records of one kind and fills each row's two sides from the same record. init()
 * rebuilds the whole list, initItemWithData() binds the row's buttons, and initItemDetail() runs
 * once for the attacker and once for the defender. The two rank fields are read as places for
 * ladder fights and as score changes for the others. One share panel at a time is open, since
 * opening one first folds them all.
 */
#include "ui/bow/BowRecordUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/chat.h"
#include "types/ChatType.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/chat/ChatCom.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/role/PlayerDB.h"

namespace {

const Color kScoreGain = Color::rgb(0x56b600);
const Color kScoreLoss = Color::rgb(0xe80308);
const Color kPlaceBetter{132, 222, 9};
const Color kPlaceWorse{255, 18, 0};

}  // namespace

BowRecordUI::BowRecordUI(BowCom* ctrler, int recordType) : UIer(ctrler), m_record_type(recordType) {
    loadLayout("ui/bow/bowRecordUI", ViewType::partScr);
    onClick("panHead", [this] { onClosePanShare(); });
    init();
}

void BowRecordUI::init() {
    auto& list = at<ListView>("lvRecords");
    list.removeAllItems();
    // This vector is local to init(), so whatever a handler needs later must be copied out of it.
    const std::vector<BowRecord> records = Game.bowDB->getBowRecord(BowRecordKind(m_record_type));
    for (const BowRecord& record : records) initItemWithData(list.pushBackDefaultItem(), record);
    // Seeing the season records is what clears the defence's dot; the ladder view clears its own.
    if (m_record_type == int(BowRecordKind::SEASON)) Game.bowDB->resetBowDefLoseRed();
    at("imgEmpty").setVisible(records.empty());
}

void BowRecordUI::initItemWithData(Node& row, const BowRecord& record) {
    row.at<Text>("labTime").setString(TimeEx::FormatTime1(double(record.time)));
    initItemDetail(row.at("panL"), record, true);
    initItemDetail(row.at("panR"), record, false);
    row.at("panShare").setVisible(false);
    // A touch on the list, away from the buttons, folds the share panels away.
    onClick(row, [this] { onClosePanShare(); });
    // The record is captured by value because the handler outlives the vector it came from.
    onClick(row.at("btnPlay"), [this, record] { onBtnPlayClicked(record); });
    onClick(row.at("btnShare"), [this, &row] { onBtnShareClicked(row); });
    for (const auto& [button, channel] :
         {std::pair{"btnWorld", E_CHAT_CHANNEL::CN_WORLD}, std::pair{"btnGuild", E_CHAT_CHANNEL::CN_LEAGUE}}) {
        // Only the battle id is copied; the row is held by reference, to fold its panel before the
        // request goes out.
        onClick(row.at(button), [&row, channel, id = record.battle_id] {
            row.at("panShare").setVisible(false);
            Game.chatCom->reqToShareRecord(E_SHARE_REOCRD_TYPE::BOW, channel, id);
        });
    }
}

void BowRecordUI::initItemDetail(Node& panel, const BowRecord& record, bool attacker) {
    const BowRecordSide& side = attacker ? record.a_player : record.b_player;
    Text& name = panel.at<Text>("labName");
    name.setString(side.name);
    changeColor(name, Game.playerDB->getDHNameColor(side.dh));
    panel.at<Text>("labPower").setString(formatText("战力：%s", side.force));
    // This shows the heads panel again, so it has to come before the score branch below, which may
    // hide it.
    initSkillItem(panel, side.att_tid_list);
    // Only the player's own side gets a win or lose mark, and isWin is read the same way on either
    // panel.
    const bool own = Game.playerDB->isPlayerSelf(Value(side.player_id));
    panel.at("imgWin").setVisible(own && record.isWin);
    panel.at("imgLose").setVisible(own && !record.isWin);

    Node& places = panel.at("panRank");
    Text& score = panel.at<Text>("labScore");
    // Hidden up front because several paths below return without a score to show.
    score.setVisible(false);
    if (record.battle_type == int(BowRecordKind::LADDER)) {
        places.setVisible(true);
        Text& first = places.at<Text>("labRank1");
        Text& second = places.at<Text>("labRank2");
        // An unchanged place shows one text and neither the second number nor an arrow.
        if (record.old_rank == record.new_rank) {
            first.setString(stringCfgCom.content("bow_ss_tips_3"));
            second.setVisible(false);
            places.at("imgUp").setVisible(false);
            places.at("imgDown").setVisible(false);
            return;
        }
        // The attacker went from the old place to the new; the defender the other way.
        const int from = attacker ? record.old_rank : record.new_rank;
        // With old_rank 8 and new_rank 5, the attacker's panel reads 8 to 5 with the up arrow, and
        // the defender's 5 to 8 with the down arrow. A smaller number is the better place.
        const int to = attacker ? record.new_rank : record.old_rank;
        first.setString(formatText("%s   ", from));
        second.setVisible(true);
        second.setString(formatText(" %s", to));
        changeColor(second, to < from ? kPlaceBetter : kPlaceWorse);
        places.at("imgUp").setVisible(to < from);
        places.at("imgDown").setVisible(to > from);
        return;
    }
    places.setVisible(false);
    if (!own) return;
    // Outside the ladder the same fields carry score changes: old_rank the attacker's, new_rank
    // the defender's. Zero shows nothing and leaves the heads visible.
    const int change = attacker ? record.old_rank : record.new_rank;
    if (change == 0) return;
    panel.at("panHeads").setVisible(false);
    score.setVisible(true);
    // The change keeps its sign in both texts, so a loss of 12 is passed as -12.
    score.setString(change > 0 ? stringCfgCom.contentfmt("bow_tips_12", change)
                               : stringCfgCom.contentfmt("bow_tips_11", change));
    changeColor(score, change > 0 ? kScoreGain : kScoreLoss);
}

void BowRecordUI::initSkillItem(Node& panel, const std::vector<int>& attendants) {
    Node& heads = panel.at("panHeads");
    heads.setVisible(true);
    Node& model = heads.at("head");
    // The first head is the template for the clones, so it stays while the heads of an earlier
    // fill are removed.
    for (const Ref<Node>& child : heads.getChildren()) {
        if (child.get() != &model) child->removeFromParent();
    }
    for (const int tid : attendants) {
        Ref<Node> head = model.deepClone();
        decorator::initAttendantHead(head->at("cell"), tid, true);
        heads.addChild(head);
    }
}

void BowRecordUI::onBtnPlayClicked(const BowRecord& record) {
    Game.bowCom->reqToReviewBattle(record.battle_id, 0);
}

void BowRecordUI::onBtnShareClicked(Node& row) {
    Node& share = row.at("panShare");
    // Read before folding, which hides this panel too. A tap on an open panel therefore closes it,
    // and a tap on a closed one leaves it as the only one open.
    const bool shown = share.isVisible();
    onClosePanShare();
    share.setVisible(!shown);
}

void BowRecordUI::onClosePanShare() {
    for (const Ref<Widget>& row : at<ListView>("lvRecords").getItems()) row->at("panShare").setVisible(false);
}
