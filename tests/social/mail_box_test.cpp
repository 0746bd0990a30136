#include <climits>
#include <ranges>

#include "config/RequestWaits.h"
#include "engine/core/Json.h"
#include "protocol/gm.h"
#include "protocol/mail.h"
#include "protocol/player.h"
#include "protocol/slg.h"
#include "server/features/social.h"
#include "server/features/world.h"
#include "support/Journey.h"
#include "config/WorldMapConfig.h"
#include "types/SlgType.h"
#include "types/ToolType.h"

namespace {

using enum E_MAIL_TYPE;

/// 80 bytes, the most a title may take.
const std::string kLongestTitle = [] {
    std::string title;
    for (int i = 0; i < 26; ++i) title += "邮";
    return title + "ab";
}();

/// Four boxes of the receiver filled to the brim, each mail with the longest title and names, and none of them one
/// that may go to make room: the letters and the sent copies are locked, the system mail holds goods, and the reports
/// are locked and name the longest report ids.
struct MailBoxes : Journey {
    Bot sender{server, "rival1"};
    Bot receiver{server, "rival2"};
    Bot bystander{server, "rival3"};

    void SetUp() override {
        ASSERT_EQ(kLongestTitle.size(), server::kLongestMailTitle);
        rename(sender, "一二三四五六七");
        rename(receiver, "七六五四三二一");
        for (int i = 0; i < kMailBoxSize; ++i) {
            write(sender, {receiver.uid()});
            ASSERT_EQ(sender.lastCode(), 0);
            write(receiver, {sender.uid()});
            sender.ask(cmd::Gm, {formatText("send_mail %d %s 附件 %d 10032 1", receiver.uid(), kLongestTitle,
                                            toInt(E_ROLE_ATTR_TYPE::TOOL))});
            ASSERT_EQ(sender.lastCode(), 0);
            const std::string longestId = std::to_string(INT64_MAX);
            server::mailReport(receiver.player(), kLongestTitle, {E_CONTENT_TYPE::SLG_BAT_ID, {longestId, "", "0"}});
            // Each writes again once the wait between two letters is over.
            passTime(RequestWaits::kLetter.seconds);
        }
        for (const MailRecord& mail : listOf(receiver)) {
            if (mail.mail_type != SYSMAIL) receiver.ask(cmd::MailLock, {mail.mail_id, 1});
        }
    }

    static void rename(Bot& bot, const std::string& name) {
        bot.player().grant({AttrTriple::item(kRenameCard, 1)});
        bot.ask(cmd::Rename, {name});
        ASSERT_EQ(bot.lastCode(), 0);
    }
    static void write(Bot& from, const std::vector<int64_t>& to) {
        from.ask(cmd::MailSend, {counted(to), kLongestTitle, "见字如面"});
    }
    static std::vector<MailRecord> listOf(Bot& bot) { return bot.ask(cmd::MailList, {0}).mail_list; }
    static std::vector<int64_t> idsIn(Bot& bot, E_MAIL_TYPE box) {
        std::vector<int64_t> ids;
        for (const MailRecord& mail : listOf(bot)) {
            if (mail.mail_type == box) ids.push_back(mail.mail_id);
        }
        return ids;
    }
};

}  // namespace

TEST_F(MailBoxes, FourFullBoxesStillGoInOneListReply) {
    const s2c_mail_list list = receiver.ask(cmd::MailList, {0});
    ASSERT_EQ(receiver.lastCode(), 0);
    for (const E_MAIL_TYPE box : {SYSMAIL, MYSENDMAIL, USERMAIL, SLGREPORT})
        EXPECT_EQ(std::ranges::count(list.mail_list, box, &MailRecord::mail_type), kMailBoxSize) << toInt(box);
    const size_t bytes = packRecord(list).size();
    EXPECT_LT(bytes, size_t(Frame::kMaxBody));
    std::printf("four full boxes of mail take %zu bytes of %zu\n", bytes, size_t(Frame::kMaxBody));
}

TEST_F(MailBoxes, AFullBoxTakesNothingThatWouldPushOutWhatMustStay) {
    const std::vector<int64_t> letters = idsIn(receiver, USERMAIL), sent = idsIn(receiver, MYSENDMAIL);
    const std::vector<int64_t> system = idsIn(receiver, SYSMAIL), reports = idsIn(receiver, SLGREPORT);
    const size_t bystanderHas = listOf(bystander).size();

    // A letter to a full box refuses the whole send, for every receiver of it, and keeps no sent copy.
    const std::vector<int64_t> senderSent = idsIn(sender, MYSENDMAIL);
    write(sender, {bystander.uid(), receiver.uid()});
    EXPECT_EQ(sender.lastCode(), MailCode::BoxIsFull);
    EXPECT_EQ(listOf(bystander).size(), bystanderHas);
    EXPECT_EQ(idsIn(sender, MYSENDMAIL), senderSent);

    // The operator's mail neither pushes out goods nor is lost: it is refused. Its words are held as a player's are.
    sender.ask(cmd::Gm, {formatText("send_mail %d 补偿 补偿 %d 10032 1", receiver.uid(), toInt(E_ROLE_ATTR_TYPE::TOOL))});
    EXPECT_EQ(sender.lastCode(), MailCode::BoxIsFull);
    sender.ask(cmd::Gm, {formatText("send_mail %d %sc 补偿", bystander.uid(), kLongestTitle)});
    EXPECT_EQ(sender.lastCode(), ResultCode::TooLong);
    sender.ask(cmd::Gm, {formatText("send_mail %d 补偿 %s", bystander.uid(), std::string(601, 'x'))});
    EXPECT_EQ(sender.lastCode(), ResultCode::TooLong);

    // A report that finds no room is not kept, since nothing could open it.
    constexpr int64_t kUnkept = 987654321;
    server::fileWarReport(receiver.player(), {.id = kUnkept});
    EXPECT_EQ(receiver.ask(cmd::SlgBattleReport, {kUnkept, 0}).id, 0);

    // The sent copy makes room like any mail, and is not kept when its box has none; the letter goes all the same.
    write(receiver, {bystander.uid()});
    EXPECT_EQ(receiver.lastCode(), 0);
    EXPECT_EQ(listOf(bystander).size(), bystanderHas + 1);

    EXPECT_EQ(idsIn(receiver, USERMAIL), letters);
    EXPECT_EQ(idsIn(receiver, MYSENDMAIL), sent);
    EXPECT_EQ(idsIn(receiver, SYSMAIL), system);
    EXPECT_EQ(idsIn(receiver, SLGREPORT), reports);

    // Once one may go, the next letter takes its place: the box holds fifty still.
    receiver.ask(cmd::MailLock, {letters.front(), 0});
    write(sender, {receiver.uid()});
    EXPECT_EQ(sender.lastCode(), 0);
    const std::vector<int64_t> now = idsIn(receiver, USERMAIL);
    EXPECT_EQ(now.size(), size_t(kMailBoxSize));
    EXPECT_EQ(std::ranges::count(now, letters.front()), 0);
}

TEST_F(MailBoxes, ASpyThatFindsNoRoomForItsReportIsRefusedAndCostsNothing) {
    const std::vector<int64_t> reports = idsIn(receiver, SLGREPORT);
    // The sender's castle, which stands to be spied on.
    const int tile = server::readSide(sender.player()).pos;
    const AttrTriple price = spyPrice().front();
    receiver.player().grant(spyPrice());
    const int64_t held = receiver.player().holds(price);

    // Every report is locked: nothing may give way, so the spy is refused and keeps what it would have paid.
    receiver.ask(cmd::SlgSpy, {tile});
    EXPECT_EQ(receiver.lastCode(), SlgCode::ReportBoxIsFull);
    EXPECT_EQ(receiver.player().holds(price), held);
    EXPECT_EQ(idsIn(receiver, SLGREPORT), reports);

    // Once one may go, the spy pays and its report takes that place, and opens.
    receiver.ask(cmd::MailLock, {reports.front(), 0});
    const size_t heard = receiver.pushes(cmd::MailNew).size();
    receiver.ask(cmd::SlgSpy, {tile});
    ASSERT_EQ(receiver.lastCode(), 0);
    EXPECT_EQ(receiver.player().holds(price), held - price.num);
    const std::vector<int64_t> now = idsIn(receiver, SLGREPORT);
    EXPECT_EQ(now.size(), size_t(kMailBoxSize));
    EXPECT_EQ(std::ranges::count(now, reports.front()), 0);
    ASSERT_EQ(receiver.pushes(cmd::MailNew).size(), heard + 1);
    const std::string reportId = receiver.pushes(cmd::MailNew).back().mail_info.param.at(0).value.at(0);
    EXPECT_NE(receiver.ask(cmd::SlgSpyReport, {std::stoll(reportId), 0}).id, 0);
}

namespace {

/// A mail of a box as a former server kept it, which never gave any up.
Value savedMail(E_MAIL_TYPE box, int64_t id, bool locked, bool goods, bool taken = false) {
    MailRecord mail{
        .mail_id = id, .mail_type = box, .time = id, .title = formatText("第%d封", id), .show_name = "系统"};
    mail.is_lock = locked;
    if (goods) {
        mail.attach = {AttrTriple::item(10032, 1)};
        mail.is_attach = 1;
        mail.is_extract = taken ? 0 : 1;
    }
    return toValue(mail);
}

Value withPlayer(const Value& world, size_t index, const std::string& name, const Value& record) {
    Value players = Value::list();
    for (size_t i = 0; i < world["players"].size(); ++i) {
        Value player = world["players"][i];
        if (i == index) player.set(name, record);
        players.push(player);
    }
    Value changed = world;
    changed.set("players", players);
    return changed;
}

}  // namespace

/// A world saved before the boxes had their size loads with none beyond it: the oldest mails that may go make room,
/// and no mail that is locked or holds goods is lost, even where they alone fill more than the box.
struct SavedMailBoxes : EngineTest {};

TEST_F(SavedMailBoxes, LoadWithinTheirSizeAndKeepWhatMustStay) {
    Value world = server::Server().world().save();
    struct Box {
        E_MAIL_TYPE type;
        int mails;
        /// Every so many is locked, and every so many holds goods; 0 for none.
        int locked, goods;
    };
    const Box boxes[] = {{SYSMAIL, 70, 5, 7}, {USERMAIL, 90, 3, 0}, {SLGREPORT, 60, 0, 0}, {MYSENDMAIL, 58, 1, 0}};
    Value mails = Value::map();
    std::map<E_MAIL_TYPE, std::set<int64_t>> mustStay, mayGo;
    int64_t id = 1000;
    for (const Box& box : boxes) {
        for (int number = 1; number <= box.mails; ++number, ++id) {
            const bool locked = box.locked && number % box.locked == 0;
            const bool goods = box.goods && number % box.goods == 0;
            // Goods that were taken keep nothing there.
            const bool taken = !goods && number % 11 == 0;
            mails.set(id, savedMail(box.type, id, locked, goods || taken, taken));
            (locked || goods ? mustStay : mayGo)[box.type].insert(id);
        }
    }
    // As the file holds it.
    world = parseJson(toJson(withPlayer(world, 0, "Mailbox", Value::map({{"mails", mails}}))));

    server::Server loaded({.world = &world});
    std::map<E_MAIL_TYPE, std::set<int64_t>> held;
    const Value saved = loaded.world().save();
    for (const auto& [key, mail] : saved["players"][0]["Mailbox"]["mails"].entries()) {
        const auto record = fromValue<MailRecord>(mail);
        held[record.mail_type].insert(record.mail_id);
    }
    for (const Box& box : boxes) {
        SCOPED_TRACE(toInt(box.type));
        const std::set<int64_t>& kept = held[box.type];
        EXPECT_TRUE(std::ranges::includes(kept, mustStay[box.type])) << "every mail that must stay is there";
        EXPECT_EQ(kept.size(), std::max(mustStay[box.type].size(), size_t(kMailBoxSize)));
        // Of those that may go, the newest stay.
        std::vector<int64_t> stayed;
        std::ranges::set_difference(kept, mustStay[box.type], std::back_inserter(stayed));
        const std::vector<int64_t> mayGoInOrder(mayGo[box.type].begin(), mayGo[box.type].end());
        EXPECT_TRUE(std::ranges::equal(stayed, mayGoInOrder | std::views::drop(mayGoInOrder.size() - stayed.size())));
    }
}
