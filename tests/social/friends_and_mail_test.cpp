/*
 * Plays friend and mail features through a client's screens: a test taps widgets by name, path or
 * the text beside them, then compares what is shown with the client's own records in Game.friendDB
 * and Game.mailDB, and at times with the server's. Other players take part as Bots, which send
 * requests directly and keep the pushes they receive. Steps within a test build on one another, so
 * a tap relies on the screen the previous one left open. The short waits give replies and pushes
 * time to reach the client.
 */
#include "config/RequestWaits.h"
#include "config/StringTable.h"
#include "engine/text/ShowsText.h"
#include "engine/widget/Widget.h"
#include "protocol/league.h"
#include "server/features/social.h"
#include "support/Journey.h"
#include "ui/chat/FriendDB.h"
#include "ui/mail/MailDB.h"

namespace {

using enum E_MAIL_TYPE;

class Friends : public Journey {
protected:
    // Returns the first panPlayer whose parent shows the name anywhere in its text, so a name
    // contained in another row's text could match that row first. It throws rather than return
    // null, which stops the test before a wrong tap.
    Node& headOf(std::string_view name) {
        for (Node* head : player.matches("panPlayer")) {
            if (visibleText(*head->getParent()).find(name) != std::string::npos) return *head;
        }
        throw std::runtime_error("no head beside " + std::string(name));
    }
};
class Mail : public Journey {};

TEST_F(Friends, TheyAreAddedBlessedAndDeleted) {
    // The taps below reach this player by the shown name 一剑霜寒, while the checks use the uid.
    const int64_t uid = server.player("rival4").uid();
    player.tap("btnFriend").shot("friends");
    // Three mutual friends, one the player follows and one who follows the player: the follower stands in the list
    // but is no friend of the player's, so the count leaves it out.
    EXPECT_EQ(Game.friendDB->getSortFriendList().size(), 5u);
    EXPECT_EQ(player.textOf("panManage/labCount"), "4/100");
    player.tap("btnRecommend").tapBeside("一剑霜寒", "btnAdd").shot("friends-recommended");
    EXPECT_TRUE(Game.friendDB->isFriendToEachOther(uid));
    // Two taps with no wait between them: the second has to come too soon for the toast to appear,
    // so a pause here would defeat the check.
    player.tap("btnConfirm").tap("btnConfirm");
    EXPECT_EQ(toasts().back(), stringCfgCom.content("action_too_fast"));

    player.tapOutside();
    // Adding 一剑霜寒 made the friendship mutual, which raises the count from 4 to 5.
    EXPECT_EQ(player.textOf("panManage/labCount"), "5/100");
    player.tap("btnInteraction").wait(4).tapBeside("太虚散人", "btnGive").shot("friends-interaction");
    EXPECT_EQ(toasts().back(), stringCfgCom.content("friend_tips_4"));
    player.tap("btnBlessAll").tap("btnBless").tapBeside("一剑霜寒", "btnCollect").wait(3).shot("friends-blessings");
    EXPECT_TRUE(player.finds("imgCollected"));
    // The count runs down from ten: the single collection above leaves 9, and collecting the rest
    // takes three more, leaving 6.
    EXPECT_EQ(player.tap("btnManage").tap("btnBless").textOf("labCount"), "9/10");
    EXPECT_EQ(player.tap("btnCollectAll").textOf("labCount"), "6/10");
    // Six collections are still left, yet this is false, because no friend's blessing is waiting
    // any more.
    EXPECT_FALSE(Game.friendDB->isCanGetBless());

    player.tap("btnManage").tap("btnDeleteMode").tapBeside("一剑霜寒", "btnDelete").tapText("确定");
    // A deleted friend has no record, so the lookup gives null.
    EXPECT_FALSE(Game.friendDB->getMyFriendData(uid));
}

TEST_F(Friends, AtMidnightTheBlessingsStartAgainForAPlayerWhoStaysOnline) {
    const int64_t unblessing = server.player("rival2").uid();
    player.tap("btnFriend").tap("btnInteraction").wait(4).tap("btnBlessAll").tap("btnBless").wait(1);
    // These two preconditions make the later checks meaningful: is_pray must have left 1 and a
    // blessing must be waiting, or the new day would have nothing to change.
    ASSERT_NE(Game.friendDB->getMyFriendData(unblessing)->is_pray, 1);
    ASSERT_TRUE(Game.friendDB->isCanGetBless()) << "friends blessed the player";
    passDay();
    // Nothing is tapped after the day passes, so the change has to reach the client while its
    // screen stays open.
    player.wait(1);
    EXPECT_EQ(Game.friendDB->getMyFriendData(unblessing)->is_pray, 1) << "a friend may be blessed again";
    EXPECT_FALSE(Game.friendDB->isCanGetBless()) << "yesterday's blessings are gone";
    player.shot("friends-next-day");
}

TEST_F(Friends, TheCardBlocksAndTheListUnblocks) {
    const int64_t uid = server.player("rival6").uid();
    // The list is opened before headOf searches it, since C++17 evaluates the object of a call
    // before its arguments.
    player.tap("btnFriend").tap(headOf("醉卧青山")).shot("player-card").tap("btnMail");
    EXPECT_EQ(toasts().back(), stringCfgCom.content("chat_tips_7"));
    // The refusal covers one request: the first block fails, and the same taps then succeed
    // without anything being reset.
    refuse(cmd::FriendBlock, FriendCode::BlockListIsFull);
    player.tap("btnBlock").tapText("确定");
    EXPECT_THAT(toasts(), testing::Not(testing::Contains(stringCfgCom.content("chat_tips_14"))));
    EXPECT_EQ(player.tap("btnBlock").tapText("确定").textOf("btnBlock"), stringCfgCom.content("chat_tips_4"));

    player.tapOutside().tap("btnBlockList").wait(3).shot("block-list").tap("btnRemove");
    // The blocked player was the sole entry, so removing it brings up the empty panel.
    EXPECT_TRUE(player.finds("BlockListUI/panEmpty"));
    EXPECT_FALSE(Game.friendDB->isInMyBlockList(uid));
}

TEST_F(Friends, TwoPlayersBefriendChatAndWrite) {
    Bot rival(server, "rival7");
    rival.ask(cmd::FriendAdd, {me().uid()});
    // The rival has already added the player, so this tap makes the friendship mutual. The path is
    // needed because the button that opens the friend list is also called btnFriend.
    player.tap("btnFriend")
        .tap(headOf("洛水惊鸿"))
        .tap("chatInfoUI/btnFriend")
        .tap("btnChat")
        .type("tfInput", "幸会")
        .tap("btnSend");
    EXPECT_EQ(rival.pushes(cmd::Chat).back().content.at(0).content, "幸会");
    rival.ask(cmd::Chat, {me().uid(), E_CHAT_CHANNEL::CN_FRIEND, "久仰久仰", 0, counted(std::vector<ContentParam>())});
    EXPECT_TRUE(player.wait(0.2).sees("久仰久仰"));
    // A letter of nothing, or longer than the letter's page takes, is refused as the page refuses it.
    for (const auto& [content, code] : {std::pair{std::string(), MailCode::EmptyContent},
                                        {std::string(kMailContentLimit + 1, 'a'), ResultCode::TooLong}})
        EXPECT_EQ(rival.ask(cmd::MailSend, {counted(std::vector{me().uid()}), "拜帖", content}).code, code);
    // Sent straight after the two refusals and accepted, which shows that a refused letter does
    // not start the wait between letters.
    EXPECT_EQ(rival.ask(cmd::MailSend, {counted(std::vector{me().uid()}), "拜帖", "明日登门"}).code, 0);
    player.wait(0.2);
    // The newest letter stands at the front of the list.
    EXPECT_EQ(Game.mailDB->getMailListByType(USERMAIL).front().title, "拜帖");
}

/// A rival is online only while a client of its own is connected, and shows when it was last seen otherwise.
TEST_F(Friends, OnlyAConnectedPlayerShowsOnline) {
    const int64_t near = server.player("rival5").uid(), away = server.player("rival2").uid();
    // Looks the record up afresh on each call. A missing friend yields -1, so the comparison fails
    // with a readable value instead of dereferencing null.
    const auto presence = [&](int64_t uid) {
        const FriendRecord* friendOf = Game.friendDB->getMyFriendData(uid);
        return friendOf ? friendOf->is_online : E_ONLINE_STATE(-1);
    };
    player.tap("btnFriend").wait(0.3);
    EXPECT_EQ(presence(near), E_ONLINE_STATE::NOT_ONLINE);
    EXPECT_EQ(presence(away), E_ONLINE_STATE::SEVEN_DAY_NOT_ONLINE) << "seen last eight days ago";
    EXPECT_FALSE(player.sees(stringCfgCom.content("common_online")));
    player.back().wait(0.3);
    {
        // The inner block sets how long the rival is connected: its Bot is destroyed at the
        // closing brace, and the last check relies on that.
        Bot rival(server, "rival5");
        player.tap("btnFriend").wait(0.3).shot("friends-one-online");
        EXPECT_EQ(presence(near), E_ONLINE_STATE::ONLINE);
        EXPECT_TRUE(player.sees(stringCfgCom.content("common_online")));
        EXPECT_TRUE(player.sees(stringCfgCom.content("common_not_online_over_7_days")));

        // Among the guild's members the leader, who asks, is online; the others were last seen hours ago.
        Bot leader(server, "rival1");
        for (const rec_league_member& member : leader.ask(cmd::LeagueData).member) {
            const bool connected = member.player_id == leader.uid() || member.player_id == near;
            // In this reply 0 means online and 1 offline, the reverse of a usual flag.
            EXPECT_EQ(member.is_online, connected ? 0 : 1) << member.name;
            if (!connected) EXPECT_LT(member.login_time, server.world().now() - 3600) << member.name;
        }
        player.back().wait(0.3);
    }
    player.wait(0.2).tap("btnFriend").wait(0.3);
    EXPECT_EQ(presence(near), E_ONLINE_STATE::NOT_ONLINE) << "just left";
}

TEST_F(Mail, AnAttachmentIsTakenOnceAndLockedMailOutlastsDeleteAll) {
    const int64_t held = me().holds(AttrTriple::item(10032));
    player.tap("btnMail").shot("mail-box").tapText("维护补偿").shot("mail-open");
    // Deletion stays disabled while the attachment has not been taken.
    EXPECT_FALSE(player.node<Widget>("btnDelete").isEnabled());
    player.tapText("领取附件").wait(1);
    // The award popup is closed if it appeared, so that it does not cover the mail.
    if (player.finds("ComAwardContent")) player.tapOutside();
    EXPECT_TRUE(player.sees("已领取"));
    EXPECT_EQ(me().holds(AttrTriple::item(10032)), held + 5);

    player.tap("mailSysReport/btnClose").tapBeside("修行须知", "cbLock").tap("btnDeleteAll").tapText("确定");
    // Delete all also removed the mail whose attachment was taken; the locked one alone remains.
    ASSERT_EQ(Game.mailDB->getMailListByType(SYSMAIL).size(), 1u);
    EXPECT_TRUE(player.sees("修行须知"));

    arrange([&] { sendMail(me(), "", "再补一份", {AttrTriple::item(10032, 1)}); });
    EXPECT_TRUE(player.wait(0.3).sees(stringCfgCom.content("mail_title_none")));
    player.tap("btnTakeAll");
    EXPECT_EQ(me().holds(AttrTriple::item(10032)), held + 6);
}

TEST_F(Mail, ALetterGoesToThePickedFriendsAndTheNextMustWait) {
    player.tap("btnMail").tap("btnWrite").type("tfContent", "两位道友，明日辰时东海见。").tap("btnSend");
    EXPECT_TRUE(player.sees("收件人不能为空"));
    // The refused letter stays on the page, so its text is not typed again.
    player.tapText("确定").tap("writeMailUI/btnFriend").tap("ContactUI/btnLeague").tap("btnFriends");
    player.tapBeside("苏晚晴", "cbPick").tapBeside("月下听风", "cbPick").shot("mail-contacts").tap("btnConfirm");
    EXPECT_EQ(player.shot("mail-write").textOf("labReceiver"), "苏晚晴,月下听风");
    EXPECT_FALSE(player.tap("btnSend").finds("writeMailUI"));
    EXPECT_EQ(Game.mailDB->getMailListByType(MYSENDMAIL).size(), 3u);

    player.tap("btnReceived")
        .tapText("秘境之约")
        .shot("mail-letter")
        .tap("btnReply")
        .type("tfContent", "一言为定")
        .tap("btnSend");
    // No time is passed since the first letter, so the reply falls within the wait and is refused.
    EXPECT_TRUE(player.sees("Re：[秘境之约]") && player.sees("发送频率过高"));
    player.tapText("确定").tap("btnCancel").tap("btnDelete").tapText("取消").tap("btnDelete");
    EXPECT_FALSE(player.sees("秘境之约"));
}

TEST_F(Mail, ALetterToAFullBoxIsRefusedWithTheServersWord) {
    // 苏晚晴 keeps fifty letters locked, so none of them may go to make room.
    Bot her(server, "rival3"), writer(server, "rival1");
    for (int i = 0; i < kMailBoxSize; ++i) {
        writer.ask(cmd::MailSend, {counted(std::vector{her.uid()}), "问安", "道友安好"});
        // The writer writes again once the wait between two letters is over.
        passTime(RequestWaits::kLetter.seconds);
    }
    // The list is read after the loop because locking needs the ids of the stored mails. Locking
    // the USERMAIL box is enough, since that is where a letter needs room.
    for (const MailRecord& mail : her.ask(cmd::MailList, {0}).mail_list) {
        if (mail.mail_type == USERMAIL) her.ask(cmd::MailLock, {mail.mail_id, 1});
    }
    // Taken before the attempt, to show afterwards that a refused letter leaves no sent copy.
    const size_t sent = Game.mailDB->getMailListByType(MYSENDMAIL).size();

    player.tap("btnMail").tap("btnWrite").type("tfContent", "改日再叙。").tap("writeMailUI/btnFriend");
    player.tap("ContactUI/btnLeague").tap("btnFriends").tapBeside("苏晚晴", "cbPick").tap("btnConfirm").tap("btnSend");
    EXPECT_TRUE(player.wait(0.3).shot("mail-box-full").sees("对方邮箱已满"));
    EXPECT_FALSE(player.sees("发送成功"));
    EXPECT_TRUE(player.finds("writeMailUI")) << "the letter stays, to be sent later or elsewhere";
    EXPECT_EQ(Game.mailDB->getMailListByType(MYSENDMAIL).size(), sent);
}

TEST_F(Mail, AWarReportOpensItsOwnViewAndCountsAsRead) {
    player.tap("btnMail").tap("btnReports").tapText("战报：");
    // mailSysReport is the page a system mail opens in, so its absence shows the report took
    // another route.
    EXPECT_FALSE(player.finds("mailSysReport"));
    EXPECT_EQ(Game.mailDB->getRedNumByType(SLGREPORT), 0);
    // Exactly one read request goes out, so opening any other mail earlier in this test would
    // upset the count.
    EXPECT_EQ(server.received(cmd::MailRead).size(), 1u);
}

}  // namespace
