// The comment boards of attendants, dungeons and talismans.
#include "protocol/comment.h"

#include "config/AttendantConfig.h"
#include "config/BaseTalismanConfig.h"
#include "config/DungeonConfig.h"
#include "server/Feature.h"
#include "server/features/comment.h"
#include "server/features/player.h"

namespace server {
namespace {

/// Together these keep a board within one message.
constexpr size_t kCommentsPerBoard = 50;
constexpr size_t kLongestCommentBytes = 360;

struct Comment {
    rec_comment record;
    std::set<int64_t> likers = {};
    FIELDS(record, likers)
};

/// Oldest first.
using Board = std::vector<Comment>;

struct CommentBoards {
    std::map<int64_t, Board> boards;
    FIELDS(boards)
};

/// The wait between two comments is each comment view's own, which the server cannot tell apart: it holds no comment
/// for the time since the player's last.
struct Commenter {
    /// A push names no board, so a player hears only of the one asked for last.
    int64_t watchedBoard = -1;
    FIELDS(watchedBoard)
};

/// A board is of something that the game has, so that boards cannot be made without end.
int64_t keyOf(CommentKind kind, int id) {
    using enum CommentKind;
    switch (kind) {
        case Dungeon:
        case EliteDungeon:
        case DailyDungeon: require(DungeonConfig.contains(id)); break;
        case Attendant: require(BaseAttendantConfig.contains(id)); break;
        case Talisman: require(BaseTalismanConfig.contains(id)); break;
        default: refuse(ResultCode::Failed);
    }
    return int64_t{id} * 10 + toInt(kind);
}

Board& boardOf(Player& player, int64_t key) {
    return player.world.state<CommentBoards>().boards[key];
}

/// Reading a board that nobody has written on leaves no board behind.
const Board& readBoard(Player& player, int64_t key) {
    static const Board none;
    const auto& boards = player.world.state<CommentBoards>().boards;
    const auto board = boards.find(key);
    return board == boards.end() ? none : board->second;
}

Comment commentBy(Player& writer, const std::string& text) {
    return {{writer.world.newId(), writer.uid(), nameOf(writer), rankOf(writer), text, 0, writer.world.now()}};
}

s2c_comment_list list(Player& player, CommentKind kind, int id) {
    s2c_comment_list reply;
    for (const Comment& comment : readBoard(player, player.state<Commenter>().watchedBoard = keyOf(kind, id))) {
        reply.content.push_back(comment.record);
        if (comment.likers.contains(player.uid())) reply.ids.push_back(comment.record.id);
    }
    return reply;
}

void like(Player& player, CommentKind kind, int id, int64_t commentId, int takeBack) {
    Board& board = boardOf(player, keyOf(kind, id));
    const auto comment = std::ranges::find(board, commentId, [](const Comment& each) { return each.record.id; });
    require(comment != board.end(), CommentCode::NoSuchComment);
    if (takeBack) {
        require(comment->likers.erase(player.uid()) > 0);
    } else {
        require(comment->likers.insert(player.uid()).second, CommentCode::AlreadyLiked);
    }
    comment->record.liked = int(comment->likers.size());
}

/// Adds the comment and tells everyone who reads that board. On a full board the oldest of the least liked comments
/// makes room.
void write(Player& player, int64_t key, const std::string& text) {
    Board& board = boardOf(player, key);
    s2c_comment_update news;
    if (board.size() >= kCommentsPerBoard) {
        const auto dropped = std::ranges::min_element(board, {}, [](const Comment& each) { return each.record.liked; });
        news.del_id = dropped->record.id;
        board.erase(dropped);
    }
    news.content = board.emplace_back(commentBy(player, text)).record;
    for (Player* reader : player.world.onlinePlayers()) {
        if (std::as_const(*reader).state<Commenter>().watchedBoard == key) reader->push(cmd::CommentPush, news);
    }
}

void postChecked(Player& player, CommentKind kind, int id, const std::string& text) {
    const int64_t key = keyOf(kind, id);
    require(!text.empty());
    require(text.size() <= kLongestCommentBytes, ResultCode::TooLong);
    write(player, key, text);
}

/// A rival's remark, liked by the rivals below it.
Comment seededRemark(Player& rival, const std::string& text) {
    Comment comment = commentBy(rival, text);
    for (const Player& other : rival.world.players()) {
        if (other.profile() == Profile::Rival && other.account().rivalNumber < rival.account().rivalNumber)
            comment.likers.insert(other.uid());
    }
    comment.record.liked = int(comment.likers.size());
    return comment;
}

/// Each rival has something to say about every other attendant, and is liked by the rivals below.
void seedRemarks(Player& rival) {
    static constexpr std::array<const char*, World::kRivalCount> kRemarks = {
        "刚招募到%s，长得真讨人喜欢[001]",      "%s的碎片好难凑，还差三个",
        "别急着重生，%s练起来后劲很足",         "给%s洗出一页紫色内丹，战力涨了一大截[005]",
        "%s配上同族的侍从，光环一开就不一样了", "卡了两天的关，换上%s一次就过了[012]",
        "先把%s突破到蓝色，技能会再升一级",     "从入门陪我走到现在，%s永远有一个位置"};
    const int number = rival.account().rivalNumber;
    for (const int tid : AttAtlasConfig.getIds()) {
        if ((tid + number) % 2 == 0) continue;
        boardOf(rival, keyOf(CommentKind::Attendant, tid))
            .push_back(seededRemark(rival, formatText(kRemarks.at(number - 1), BaseAttendantConfig.at(tid).name)));
    }
}

/// Each rival leaves a word on a few of the main line's sections, liked by the rivals below.
void seedSectionRemarks(Player& rival) {
    static constexpr std::array<const char*, 4> kRemarks = {"这关先上控制，再集火后排就稳了",
                                                            "精英关三星记得带治疗[005]", "战力差一点也能过，看出手顺序",
                                                            "打了三次终于过了[012]"};
    const int number = rival.account().rivalNumber;
    for (const DungeonRow& row : DungeonConfig.rows()) {
        if (row.chapter == 0 || (row.id + number) % 3 != 0) continue;
        boardOf(rival, keyOf(CommentKind::Dungeon, row.id))
            .push_back(seededRemark(rival, kRemarks.at((row.id + number) % kRemarks.size())));
    }
}

}  // namespace

void postComment(Player& writer, CommentKind kind, int id, const std::string& text) {
    write(writer, keyOf(kind, id), text);
}

std::vector<rec_comment> commentsOn(World& world, CommentKind kind, int id) {
    std::vector<rec_comment> comments;
    const auto board = world.state<CommentBoards>().boards.find(keyOf(kind, id));
    if (board == world.state<CommentBoards>().boards.end()) return comments;
    for (const Comment& comment : board->second) comments.push_back(comment.record);
    return comments;
}

FEATURE(Comment) {
    onSeed(Profile::Rival, seedRemarks);
    onSeed(Profile::Rival, seedSectionRemarks);
    onLogout([](Player& p) { p.state<Commenter>().watchedBoard = -1; });

    on(cmd::CommentList, list);
    on(cmd::CommentLike, like);
    on(cmd::CommentAdd, postChecked);
}

}  // namespace server
