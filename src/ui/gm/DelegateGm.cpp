/*
 * Holds the console's presets and carries out its commands. The caller of sendGm has already
 * picked the path: the server path drops the leading sign, reduces the rest to plain words in
 * translateGm and sends them with netSendGm, while the local path compares the text with the fixed
 * commands in runLocal. The paths meet once, where a local command sends the god command through
 * netSendGm. No state is kept from one command to the next.
 */
#include "ui/gm/DelegateGm.h"

#include <charconv>

#include "Game.h"
#include "config/Settings.h"
#include "data/GameSystemCom.h"
#include "data/TransSceneCom.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "protocol/gm.h"
#include "protocol/result_code.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/debugger/DebugCom.h"
#include "ui/dupEdite/CCDupEditeTabUI.h"
#include "ui/gm/CCSelectTimeScale.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/role/PlayerCom.h"
#include "ui/slgMapEdite/CCslgMapEditeUI.h"
#include "ui/slgMapEdite/GenSlgBigMap.h"
#include "ui/wards/TavernCom.h"

namespace {

/// Sent as it stands: the server makes the player a god, which opens every function.
constexpr std::string_view kGodCommand = "set god true";

// The console addresses presets by their position, so the order here is both the order of its list
// and the order in which the arrow keys walk through it.
const std::vector<GmPreset> kPresets = {
    {"-add gold 5000", "加5000金币"},
    {"-add mana 10000", "加10000灵力"},
    {"-add silver 1000000", "加1000000银币"},
    {"-add seyen 1000000", "加1000000侍从经验"},
    {"-attbat 2101 2102", "侍从打侍从"},
    {"-add fish_pic 101", "加照片101"},
    {"-recharge 3", "1是月卡，2季卡，3十元"},
    {"-add item 10003 10", "加道具add item Tid Num"},
    {"-add att 2101", "加侍从add att id"},
    {"-add fetter 500", "加侍从羁绊值"},
    {"-add allex", "加称号"},
    {"-add tal 3001", "加法宝"},
    {"-clear assest", ""},
    {"-add att all", "加所有可招募侍从"},
    {"-add dlv [count]", "升级道行N次"},
    {"-add equip [id] [count]", "获取新装备"},
    {"-add dh 100000", "增加道行经验"},
    {"-add ach 10", "增加成就点"},
    {"-send_mail player_id title content [{7,10001,1},{7,30011,10}]", "发送带附件邮件"},
    {"-delete mail all", "删除所有邮件"},
    {"-clear bg", "清理背包道具"},
    {"-task 1 101", "完成任务type id"},
    {"-task trigger 10060", "跳转到任务id"},
    {"-add leaves 100", "加神木"},
    {"-reset", "系统重置"},
    {"-pay 1", "充值 对应Recharge表id"},
    {"-dup 10", "打10副本的怪"},
    {"-battle 10001 10002", "怪物 打 怪物"},
    {"-battle 5 5", "随机怪物数量对生成测试战斗"},
    {"+OPEN STORY", "打开剧情测试界面"},
    {"+OPEN DEBUGGER", "打开调试器界面"},
    {"-add fallen 1000", "加1000落叶"},
    {"-add league devote 1000", "增加山门贡献"},
    {"-add league exp 1000", "增加山门经验"},
    {"-skip story", "跳过剧情"},
    {"+test", "test"},
    {"+fps", "关闭fps等信息显示"},
    {"+SLG", "打开slg"},
    {"+SLGMAP", "打开slg地图编辑器"},
    {"+GENSLGMAP", "生成slg大地图数据"},
    {"+GUIDE", "引导调试"},
    {"+PRINT GUIDE", "打印导引状态列表"},
    {"+GUIDE_FUNC", "系统跳转引导"},
    {"+DUPEDITE", "副本编辑"},
    {"+OEPNDUP 1", "秘境测试"},
    {"-cls mystery 1", "清除秘境历史数据"},
    {"+SETTIMESCALE", "时间倍数"},
    {"+openAllSys", "开启所有系统"},
};

/// The first word, the second word, and the second read as a number.
struct LocalWords {
    // Both views point into the text given to split and must not outlive it.
    std::string_view first;
    std::string_view second;
    // Empty when the second word is missing or is not a number as a whole.
    std::optional<int> number;
};

LocalWords split(std::string_view text) {
    LocalWords words;
    const size_t blank = text.find(' ');
    // Without a blank the length is npos, which takes the whole text as the first word.
    words.first = text.substr(0, blank);
    if (blank == std::string_view::npos) return words;
    const std::string_view rest = text.substr(blank + 1);
    // "+GUIDE 12 3" gives "+GUIDE" and "12"; later words are ignored. Two blanks in a row make the
    // second word empty.
    words.second = rest.substr(0, rest.find(' '));
    int number = 0;
    const auto [end, error] = std::from_chars(words.second.data(), words.second.data() + words.second.size(), number);
    // from_chars also succeeds when it stops early, so the end is checked too: "12a" stops at the
    // "a" and yields no number.
    if (error == std::errc() && end == words.second.data() + words.second.size()) words.number = number;
    return words;
}

/// A rule that wants a number and has none says so in the log and does nothing.
bool hasNumber(const LocalWords& words) {
    if (!words.number) printError("GM: %s wants a number, not '%s'", words.first, words.second);
    return words.number.has_value();
}

}  // namespace

const std::vector<GmPreset>& DelegateGm::getGmList() {
    return kPresets;
}

std::pair<std::string_view, size_t> DelegateGm::skipBlank(std::string_view text, char ch) {
    const size_t first = text.find_first_not_of(ch);
    // A text of nothing but ch is dropped whole: three blanks give an empty view and 3, while "
    // ab" gives "ab" and 1.
    const size_t dropped = first == std::string_view::npos ? text.size() : first;
    return {text.substr(dropped), dropped};
}

bool DelegateGm::isCommand(char ch) {
    // Plain range checks do not depend on the locale, and bytes above 127 fall outside them
    // whether char is signed or not.
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
}

std::string DelegateGm::translateGm(std::string_view text) {
    std::string result;
    std::string word;
    // Closes the word collected so far. An empty word adds nothing, so a run of separators becomes
    // one blank and none is left at the ends: "add item,  10003" becomes "add item 10003".
    const auto endWord = [&] {
        if (word.empty()) return;
        if (!result.empty()) result += ' ';
        result += word;
        word.clear();
    };
    for (const char ch : skipBlank(text).first) {
        if (isCommand(ch)) {
            word += ch;
        } else {
            endWord();
        }
    }
    // The last word usually has no separator after it; without this call "add gold 5000" would
    // lose its 5000.
    endWord();
    return result;
}

// The comparison with the god command is made on sending and captured as a bool, because the
// payload may be gone when the reply arrives. It is exact, case included.
void DelegateGm::netSendGm(const std::string& payload) {
    // Once the server has made the player a god, the client asks whether it is one, which opens every function.
    Game.debugCom->request(cmd::Gm, {payload}, [god = payload == kGodCommand](const s2c_gm& reply) {
        if (god && reply.code == ResultCode::Ok) Game.playerCom->reqGodMode();
    });
}

void DelegateGm::sendGm(std::string_view text, int mode) {
    if (mode == kServer) {
        // The sign has to be cut off here, as isCommand accepts "-" and would keep it in the first
        // word. The min keeps substr from throwing on an empty text.
        netSendGm(translateGm(text.substr(std::min<size_t>(1, text.size()))));
    } else if (mode == kLocal) {
        runLocal(text);
    }
}

// Rules that compare text want the exact line, so even a trailing blank misses them; rules that
// compare words.first let more words follow. A text that matches no rule does nothing.
void DelegateGm::runLocal(std::string_view text) {
    const LocalWords words = split(text);
    if (text == "+OPEN STORY") {
        Game.storyCom->openStorySelect();
    } else if (text == "+OPEN DEBUGGER") {
        Game.debugCom->openDebugView();
    } else if (text == "+MEM") {
        printInfo("%s", renderer().describeTextures());
    } else if (text == "+test") {
        Game.tavernCom->reqTavernData();
        Game.attendantCom->reqAttendantsList(0);
    } else if (text == "+SLG") {
        Game.transSceneCom->transToScene(Place::WorldMap);
    } else if (text == "+SLGMAP") {
        CCslgMapEditeUI::open();
    } else if (text == "+FPS") {
        director().setDisplayStats(false);
    } else if (text == "+GENSLGMAP") {
        GenSlgBigMap::run();
    } else if (words.first == "+GUIDE") {
        // The true keeps the steps already done, so the group plays from its first step again.
        if (hasNumber(words)) Game.guideCom->addRunningGuide(*words.number, true);
    } else if (text == "+PRINT GUIDE") {
        Game.guideCom->printRuningGuide();
        Game.guideCom->printFinishGuide();
        Game.guideCom->printWaitingGuide();
    } else if (words.first == "+GUIDE_FUNC") {
        if (hasNumber(words)) Game.gameSystemCom->Goto({*words.number});
    } else if (words.first == "+DUPEDITE") {
        CCDupEditeTabUI::open();
    } else if (words.first == "+OEPNDUP") {
        // One command both leaves and enters: while a mystery dungeon is running it quits and
        // ignores the number, otherwise it needs the number to enter.
        if (Game.mysteryCom->getCurRunningId() != 0) {
            Game.mysteryLogicCom->reqQuitMysteryDup(true, {});
        } else if (hasNumber(words)) {
            Game.mysteryLogicCom->reqEnterMysteryDup(*words.number);
        }
    } else if (words.first == "+SETTIMESCALE") {
        Game.addLayer(make<CCSelectTimeScale>());
    } else if (words.first == "+OPENALLSYS" && !settings().DebugCfg.OPEN_ALL_SYS) {
        // Sent only while OPEN_ALL_SYS is off; the reply handler in netSendGm then asks for god
        // mode.
        netSendGm(std::string(kGodCommand));
    }
}
