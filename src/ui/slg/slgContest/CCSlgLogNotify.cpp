/*
 * Scrolls log lines over the screen in three lanes and queues a line whose lane is still busy.
 * addLog picks the lane and starts one action sequence per line. That sequence calls entered once
 * the line is wholly on screen, which frees the lane and starts the oldest waiting log, and left
 * once it is off screen, which lowers the lane's count.
 */
#include "ui/slg/slgContest/CCSlgLogNotify.h"

#include "config/LanguageConfig.h"
#include "engine/action/Actions.h"
#include "engine/core/Format.h"
#include "engine/scene/Director.h"
#include "engine/widget/Text.h"
#include "ui/common/text_ext.h"

CCSlgLogNotify::CCSlgLogNotify(const s2c_slg_cave_log& first) {
    loadLayout("ui/slg/slgContest/CCSlgLogNotify", ViewType::fullScr);
    setDark(false);
    addLog(first);
}

std::string CCSlgLogNotify::textOf(const s2c_slg_cave_log& log) {
    const LanguageRow* row = LanguageConfig.find(log.lan_id);
    if (!row) return {};
    // A log without values returns the table text as it stands, without formatting.
    if (log.content_list.empty()) return row->content;
    return formatList(row->content, log.content_list);
}

int CCSlgLogNotify::pickLane() const {
    int best = 0;
    for (int lane = 1; lane < kLanes; ++lane) {
        // The strict comparison keeps the lower lane among equals: counts of 2, 1, 1 pick lane 1.
        if (lanes_[size_t(lane)].lines < lanes_[size_t(best)].lines) best = lane;
    }
    return best;
}

void CCSlgLogNotify::addLog(const s2c_slg_cave_log& log) {
    const int lane = pickLane();
    Lane& chosen = lanes_[size_t(lane)];
    if (chosen.entering) {
        waiting_.push_back(log);
        return;
    }
    const std::string text = textOf(log);
    ++chosen.lines;
    chosen.entering = true;
    const Size screen = director().getVisibleSize();
    const Ref<Node> line = at("panTpl").deepClone();
    Text& first = line->at<Text>("labContent");
    Text& second = line->at<Text>("labContent2");
    changeString(first, text);
    changeString(second, text);
    const bool alternate = log.lan_id == kSecondLabelText;
    first.setVisible(!alternate);
    second.setVisible(alternate);
    const Text& shown = alternate ? second : first;
    // Measured only after changeString, from the label that is visible.
    const double width = shown.getContentWidth() + line->at("imgIcon").getContentWidth() + kMargin;
    line->setContentWidth(width);
    line->setAnchorPoint({0, 0.5});
    line->setPosition({screen.width, screen.height - kLaneHeights[size_t(lane)]});
    at("panContent").addChild(line);
    Node& moving = *line;
    moving.runAction(act::sequence({
        act::moveTo(width / kSpeed, {screen.width - width, moving.getPositionY()}),
        act::call({this, [this, lane] { entered(lane); }}),
        act::moveTo(screen.width / kSpeed, {-width, moving.getPositionY()}),
        act::call({this, [this, lane, &moving] { left(lane, moving); }}),
    }));
}

void CCSlgLogNotify::entered(int lane) {
    lanes_[size_t(lane)].entering = false;
    if (waiting_.empty()) return;
    // Copied before pop_front, which destroys the queue's element. addLog then picks a lane
    // afresh, not necessarily this one.
    const s2c_slg_cave_log next = waiting_.front();
    waiting_.pop_front();
    addLog(next);
}

void CCSlgLogNotify::left(int lane, Node& line) {
    --lanes_[size_t(lane)].lines;
    line.removeFromParent();
}
