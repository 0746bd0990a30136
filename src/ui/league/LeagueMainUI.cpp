/*
 * Draws the guild's home view: level, announcement, newest chat and log lines, a speech bubble,
 * the leader's contact and the buttons to the other guild views. The constructor remembers the
 * layout's sizes, wires clicks and notifications and then runs init(), which calls every update
 * method once. Changes to the guild or its players run init() again, while narrower notifications
 * refresh just the part they touch. The view has two faces, buttons or notice, held in
 * m_is_show_btn and applied by updateBtnState(). close() stores the face in the guild store, where
 * the next view's constructor reads it.
 */
#include "ui/league/LeagueMainUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "engine/widget/Widget.h"
#include "lib/ActionEx.h"
#include "protocol/chat.h"
#include "protocol/league.h"
#include "types/CommType.h"
#include "types/GlobalEvent.h"
#include "types/ShopType.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/ChatDB.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopCom.h"
#include "util/RichTextUtil.h"
#include "util/platform_util.h"
#include "util/view_util.h"

namespace {

// The tag that stands for the button face; btnxy gets 1, and the shared click handler tells the
// two apart by comparing with this value.
constexpr int kTagButtons = 2;

/// A log line's text with its parameters, for one rich-text line.
RichTextParams recordParams(const LeagueRecord& record) {
    // A record without parameters gets an empty list. Parent, text type and size limits are left
    // for the caller to add.
    return {.content = record.content, .param = record.param.value_or(std::vector<ContentParam>{})};
}

}  // namespace

LeagueMainUI::LeagueMainUI(BaseCom* ctrler, int mode) : UIer(ctrler) {
    loadLayout("ui/league/leagueMainUI", ViewType::fullScr);
    // The caller's mode can force the button face; otherwise the face stored by the last close()
    // is used.
    m_is_show_btn = mode == kModeButtons || Game.leagueDB->getShowBtn();
    // The three sizes have to be read before init(), since filling the bubble and the log line may
    // resize these nodes and later fills start again from the layout's sizes.
    m_bubble_text_size = at("panBubble/panText").getContentSize();
    m_bubble_bg_size = at("panBubble/imgBubble").getContentSize();
    m_record_size = at("panRecord").getContentSize();
    at("tfNotice").setVisible(false);
    at("btnSave").setVisible(false);

    onClick("btnClose", [this] { close(); });
    onClick("panLeague", [] { Game.leagueCom->openLeagueWxAward(); });
    onClick("btnEdit", [] { Game.leagueCom->openLeagueWxAward(); });
    onClick("btnCopy", [] {
        const std::string& contact = Game.leagueDB->getLeaderWx();
        // Without a contact the click ends with a tip and the clipboard keeps what it had.
        if (contact.empty()) return Game.tipMsg(stringCfgCom.content("league_wx_tips7"));
        platform_util::setCopyToClipboard(contact, false);
        Game.tipMsg(stringCfgCom.content("league_wx_tips2"));
    });
    onClick("panChat", [] {
        // Opens the chat on the channel of the newest message, the one previewed here, or without
        // a channel if there is no message.
        const ChatMessage* newest = Game.chatDB->getNewMsgData();
        if (newest) return Game.chatCom->openChatUI(toInt(newest->channel));
        Game.chatCom->openChatUI();
    });
    at("btnMore").setTag(kTagButtons);
    at("btnxy").setTag(1);
    for (const char* face : {"btnMore", "btnxy"})
        onClick(face, [this](Node& tapped) { switchFace(tapped.getTag() == kTagButtons); });
    onClick("btnChange", [this] { startEditing(); });
    onClick("btnSave", [this] { saveAnnouncement(); });
    onClick("imgJob", [] {
        // Looks up the player's own member entry at the click; if the store has none, nothing
        // opens.
        if (auto own = Game.leagueDB->getMemberData(Game.playerDB->getPlayerUid().value_or(0)))
            Game.leagueCom->openCurrBuffListUI(*own);
    });
    onClick("btnInfo", [] { Game.leagueCom->openLeagueInfoUI(); });
    onClick("btnTask", [] { Game.leagueCom->openLeagueTaskMainUI(); });
    onClick("btnContribution", [] { Game.leagueCom->openLeagueDonateUI(); });
    onClick("btnShop", [] { Game.shopCom->openShopUI(E_SHOP_TYPE::LEAGUE); });
    onClick("btnSkill", [] { Game.leagueCom->openLeagueSkillUI(); });
    onClick("btnliwu", [] { Game.leagueCom->openLeagueGiftUI(); });
    onClick("btnQuit", [this] { askQuit(); });
    onClick("btnInvite", [] {
        if (!LeagueDB::isCanInvite(Game.leagueDB->getMyData().my_job_id))
            return Game.tipMsg(stringCfgCom.content("league_invite_tips"));
        common_util::openComInputUI(E_COMM_INPUT_UI_TYPE::LEAGUE_INVITE);
    });

    onNotify({cmd::LeagueData, cmd::LeagueUpdate, cmd::LeaguePlayerUpdate}, [this] { init(); });
    onNotify({cmd::Chat}, [this] { updateChat(); });
    // A donation changes more than the red marks, so the guild's experience is requested too; the
    // bar itself is drawn by updateDetail(), which runs from init().
    onNotify({cmd::LeagueDonate}, [this] {
        updateBtnState();
        Game.leagueCom->reqToUpdateLeagueData({int(E_LEAGUE_UPDATE_ID::LEAGUE_EXP)});
    });
    onNotify({GlobalEvent::ON_LEAGUE_GIFT_UPDATE, cmd::LeagueGiftUpdate, cmd::LeagueThemeData, cmd::LeagueTaskUpdate,
              cmd::LeagueTokenUpdate, cmd::LeagueTaskAward, cmd::LeagueTokenAward},
             [this] { updateBtnState(); });
    onNotify({cmd::LeagueSendWx}, [this] { updateLeaderWx(); });

    Node& bubble = at("panBubble");
    // The callback chooses the bubble's next line, so the text changes along with the fading and
    // needs no timer of its own.
    ActionEx::FadeInAndFadeOut(bubble, {.time = kBubbleFade,
                                        .delay_time_1 = kBubbleHold,
                                        .delay_time_2 = kBubbleHold,
                                        .callBack = {this, [this] { updateDialog(); }}});
    init();
}

void LeagueMainUI::init() {
    updateChat();
    updateDialog();
    updateDetail();
    updateNotice();
    updateBtnState();
    updateRecord();
    updateLeaderWx();
}

void LeagueMainUI::updateChat() {
    const ChatMessage* message = Game.chatDB->getNewMsgData();
    // init() runs on many notifications, so the preview is rebuilt only for a message id not shown
    // yet. With no message at all the line stays as it is.
    if (!message || m_shown_msg_id == message->msg_id) return;
    m_shown_msg_id = message->msg_id;
    ++m_preview_builds;
    using enum E_CONTENT_TYPE;
    Node& line = at("panChat/panContent");
    Game.richTextUtil->createByParams({.content = message->content,
                                       .param = message->param,
                                       .richtext_type = CONTENT_FOR_CHAT,
                                       .content_seq = {CHANNEL_FOR_HUD, NAME_FOR_HUD, CONTENT_FOR_HUD},
                                       .channel = message->channel,
                                       .msg_type = message->msg_type,
                                       .nick = message->nick,
                                       .dh = message->dh,
                                       .parentNode = line,
                                       .max_height = at("panChat").getContentHeight(),
                                       .is_one_line = true});
}

void LeagueMainUI::updateDialog() {
    std::vector<std::vector<std::string>> groups{{stringCfgCom.content("league_default_dialog_1"),
                                                  stringCfgCom.content("league_default_dialog_2"),
                                                  stringCfgCom.content("league_default_dialog_3")}};
    // Only the last group is drawn from, so a waiting application replaces the default lines
    // instead of joining them. A group appended after this one would take precedence over it.
    if (!Game.leagueDB->getSortApplyList().empty()) groups.push_back({stringCfgCom.content("league_new_apply_tips")});
    const std::vector<std::string>& lines = groups.back();
    // The upper bound is the last index: three default lines give 0 to 2, and the single
    // application line gives 0 to 0.
    m_bubble_line = lines[size_t(service<Random>().between(0, int64_t(lines.size()) - 1))];
    Node& text = at("panBubble/panText");
    Node& background = at("panBubble/imgBubble");
    // Text and background go back to the layout's sizes first; otherwise a line would be fitted
    // starting from the size left by the line before it.
    text.setContentSize(m_bubble_text_size);
    background.setContentSize(m_bubble_bg_size);
    Game.richTextUtil->createByParams({.content = m_bubble_line,
                                       .richtext_type = E_CONTENT_TYPE::LEAGUE_EVENT_DIALOG,
                                       .parentNode = text,
                                       .max_width = m_bubble_text_size.width,
                                       .auto_fit_width = true,
                                       .bgNode = background});
}

void LeagueMainUI::updateDetail() {
    const LeagueInfo& guild = Game.leagueDB->getLeagueData();
    at<Text>("labLv").setString(std::to_string(guild.lv));
    at<Text>("labName").setString(guild.name);
    at<Text>("labMember").setString(formatText("%s/%s", guild.member_num, guild.member_limit));
    ComponentRender::renderLoadingBar(at("panExp"), double(guild.exp), double(guild.exp_limit));
}

void LeagueMainUI::updateNotice() {
    const LeagueMyInfo& mine = Game.leagueDB->getMyData();
    at<Text>("labJob").setString(LeagueDB::getJobName(mine.my_job_id));
    at<ImageView>("imgJob").loadTexture(LeagueDB::getJobIcon(mine.my_job_id));
    at<Text>("labContribution").setString(std::to_string(mine.cur_contribution));
    const std::string& announcement = Game.leagueDB->getLeagueData().announcement;
    // The label and the input field get the same text, so editing starts from the current
    // announcement.
    at<Text>("labNotice").setString(announcement);
    at<TextField>("tfNotice").setString(announcement);
}

void LeagueMainUI::updateBtnState() {
    const LeagueDB& store = *Game.leagueDB;
    const int job = store.getMyData().my_job_id;
    at("panBtn").setVisible(m_is_show_btn);
    at("panNotice").setVisible(!m_is_show_btn);
    at<Button>("btnMore").setEnabled(!m_is_show_btn);
    at<Button>("btnxy").setEnabled(m_is_show_btn);
    // The visible input field is the only sign that editing is under way. Asking it here keeps a
    // refresh from bringing btnChange back beside btnSave.
    const bool editing = at("tfNotice").isVisible();
    at("btnChange").setVisible(!editing && LeagueDB::isCanChangeAnnouncement(job));
    // A leader may quit only as the last member: with 5 members the button is hidden, with 1 it is
    // shown. For other jobs it is shown whatever the number.
    at("btnQuit").setVisible(!(job == int(E_LEAGUE_JOB::LEADER) && store.getLeagueData().member_num != 1));
    // As applications are answered from the info view, its button carries their mark, and only for
    // a job that may accept them.
    at("btnInfo/imgRed").setVisible(LeagueDB::isCanAcceptApply(job) && store.checkHasApplyPlayer());
    at("btnContribution/imgRed").setVisible(store.isCanDonate());
    at("btnMore/imgRed").setVisible(store.getRedNum() > 0);
    at("btnSkill/imgRed").setVisible(store.isShowLeagueSkillRed());
    at("btnTask/imgRed").setVisible(store.isLeagueTaskRed());
    at("btnliwu/imgRed").setVisible(store.isLeagueGiftRed());
}

void LeagueMainUI::updateRecord() {
    Node& line = at("panRecord");
    line.setContentSize(m_record_size);
    // The old line is removed before the check below, so that a log without a record leaves the
    // line empty.
    line.removeAllChildren();
    const std::optional<LeagueRecord> newest = Game.leagueDB->getNewRecord();
    if (!newest) return;
    RichTextParams params = recordParams(*newest);
    params.richtext_type = E_CONTENT_TYPE::RECORD_FOR_LEAGUE_MAIN;
    params.parentNode = line;
    // The limit comes from the remembered size, not from the node, whose size may follow its
    // content.
    params.max_height = m_record_size.height;
    params.is_one_line = true;
    Game.richTextUtil->createByParams(params);
}

// The leader edits the contact and the others copy it, so exactly one of the two buttons is
// visible. An empty contact gives the same line to both, but the red mark to the leader alone. A
// contact that is set is shown bare to the leader and within a sentence to the others.
void LeagueMainUI::updateLeaderWx() {
    const bool leader = Game.leagueDB->isLeader();
    const std::string& contact = Game.leagueDB->getLeaderWx();
    at<Text>("panLeague/labLeague").setString(stringCfgCom.content(leader ? "welfare" : "chat_channel_name_league"));
    // The panel's click opens the same view as btnEdit, so touch is switched off for everyone but
    // the leader.
    at<Widget>("panLeague").setTouchEnabled(leader);
    at("panLeague/imgRed").setVisible(leader && contact.empty());
    std::string line;
    if (contact.empty())
        line = stringCfgCom.content("league_wx_tips6");
    else
        line = leader ? contact : stringCfgCom.contentfmt("league_wx_tips10", contact);
    at<Text>("labWx").setString(line);
    at("btnCopy").setVisible(!leader);
    at("btnEdit").setVisible(leader);
}

// A guide step on btnMore can be skipped once the button face is showing, because updateBtnState()
// disables btnMore then and the step could not be carried out.
bool LeagueMainUI::checkViewGuideCanSkip(Node& widget, int /*guideId*/) {
    return widget.getName() == "btnMore" && m_is_show_btn;
}

void LeagueMainUI::switchFace(bool buttons) {
    m_is_show_btn = buttons;
    updateBtnState();
}

// Showing the field also marks the view as editing for updateBtnState(), so these four nodes have
// to change together, and stopEditing() turns them back.
void LeagueMainUI::startEditing() {
    at("labNotice").setVisible(false);
    at("tfNotice").setVisible(true);
    at("btnSave").setVisible(true);
    at("btnChange").setVisible(false);
}

void LeagueMainUI::saveAnnouncement() {
    // Editing does not end with the click: the field stays open until the callback runs
    // stopEditing().
    Game.leagueCom->reqToChangeAnnouncement(at<TextField>("tfNotice").getString(), {this, [this] { stopEditing(); }});
}

void LeagueMainUI::stopEditing() {
    at("tfNotice").setVisible(false);
    at("btnSave").setVisible(false);
    at("btnChange").setVisible(true);
    // The old text is cleared rather than replaced by the typed one; updateNotice() fills the
    // label again from the guild store.
    at<Text>("labNotice").setString("");
    at("labNotice").setVisible(true);
}

// The first callback does nothing, and only the second sends the request to quit, so leaving the
// guild takes a second confirmation.
void LeagueMainUI::askQuit() {
    Game.tinyCom->showModalDialog({.content = stringCfgCom.content("league_quit"),
                                   .callback1 = {this, [] {}},
                                   .callback2 = {this, [] { Game.leagueCom->reqToQuitLeague(); }}});
}

void LeagueMainUI::close() {
    // Stored before destroy(), while the member can still be read; switchFace() changes the face
    // of this view alone.
    Game.leagueDB->setShowBtn(m_is_show_btn);
    destroy();
}
