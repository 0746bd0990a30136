/*
 * Runs a fill-in question from building its line and keyboard to judging the entry. Setup splits
 * the question and answer into characters, creates the blanks and keys, and ends in resetView,
 * which also serves each new try. Key taps and deletions edit m_tCurSelectAnser, whose n-th
 * character is shown in the n-th blank, and then refresh the marker and the send button. Sending
 * compares that list with m_tAnswerChar, and the reply either closes the screen or turns it into
 * the result view, from which the reset button starts over.
 */
#include "ui/mystery/CCMysteryWordTrigger.h"

#include <algorithm>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "protocol/mystery.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {
constexpr Color kWhite{255, 255, 255}, kRight{0, 255, 0}, kWrong{255, 0, 0};
constexpr const char* kBlank = "_";
}  // namespace

CCMysteryWordTrigger::CCMysteryWordTrigger(int64_t logicId, int questionId, MysteryLogicCom::GearResult onResult)
    : m_nLogicId(logicId), m_nId(questionId), m_fCb(std::move(onResult)) {
    bindWidgets();
    init();
}

void CCMysteryWordTrigger::bindWidgets() {
    loadLayout("ui/Mystery/CCMysteryWordTrigger", ViewType::partScr);
    onClick("panMain/btnSend", [this] { onClickBtnSend(); });
    onClick("panMain/btnReSet", [this] { onClickBtnReset(); });
    onClick("panMain/panAnswer/btnDel", [this] { onClickBtnDel(); });
}

void CCMysteryWordTrigger::init() {
    // Both keyboards start hidden; resetView later shows only the one that m_curPanLibrary refers
    // to.
    at("panMain/panLibrary1").setVisible(false);
    at("panMain/panLibrary2").setVisible(false);
    at("panMain/btnReSet").setVisible(false);
    at("panMain/labAnswerTips").setVisible(false);
    row_ = mysteryWordTriggerConfig.find(m_nId);
    // Without a row there is nothing to fill in: the return skips the keyboard and the blanks, and
    // the send button stays disabled.
    if (!row_) {
        at("panMain/panAnswer/btnDel").setVisible(false);
        at<Button>("panMain/btnSend").changeEnabled(false);
        return;
    }
    initAnswerLibrary();
    resetView();
}

void CCMysteryWordTrigger::initAnswerLibrary() {
    m_tAnswerChar = common_util::stringSplitToTable(row_->answer);
    // A repeated character keeps its last position: for the answer A, B, A the map holds A at 3
    // and B at 2.
    for (size_t i = 0; i < m_tAnswerChar.size(); ++i) m_tAnswerMap[m_tAnswerChar[i]] = i + 1;

    // The line: blanks and fixed characters, and the delete button after them.
    Node& line = at("panMain/panAnswer");
    common_util::Widgets cells;
    for (const std::string& character : common_util::stringSplitToTable(row_->ques)) {
        if (character == kBlank) {
            const Ref<Node> blank = at("itemAnswer").deepClone();
            blank->at<Text>("labTxt").setString("");
            // Blanks are numbered from 1 in the order they stand in the line, fixed characters not
            // counted, so the first is "blank1" even when fixed text precedes it.
            blank->setName("blank" + std::to_string(m_tAnswetItem.size() + 1));
            line.addChild(blank);
            m_tAnswetItem.push_back(*blank);
            cells.push_back(blank.get());
        } else {
            const Ref<Node> fixed = at("itemQues").deepClone();
            fixed->at<Text>("labTxt").setString(character);
            line.addChild(fixed);
            cells.push_back(fixed.get());
        }
    }
    // Added last so that the layout places the button behind the final character.
    cells.push_back(&line.at("btnDel"));
    common_util::compose_and_center_widgets(cells, line, {.gap = 4});

    // Type 1 gets the character keyboard; any other type gets the digit pad.
    if (row_->type == 1) {
        initTextCharLibrary(kTextShape);
        m_curPanLibrary = at("panMain/panLibrary1");
    } else {
        initNumCharLibrary(kNumberShape);
        m_curPanLibrary = at("panMain/panLibrary2");
    }
    at<Text>("panMain/labDesc").setString(row_->ques_desc);
}

std::string CCMysteryWordTrigger::calcAnwerIdx(const std::string& character) const {
    const auto found = m_tAnswerMap.find(character);
    return found == m_tAnswerMap.end() ? std::string() : "ques_anwser" + std::to_string(found->second);
}

// Takes the answer's distinct characters first and fills up with random decoys until the wanted
// number is reached. The answer's characters are never cut, even if there are more of them than
// count, so the answer can be typed from the keys returned.
std::vector<std::string> CCMysteryWordTrigger::calcRandomLiraryText(const std::vector<std::string>& answer,
                                                                    size_t count) {
    std::vector<std::string> keys;
    for (const std::string& character : answer) {
        if (std::ranges::count(keys, character) == 0) keys.push_back(character);
    }
    // A decoy list that cannot fill the keyboard leaves it shorter rather than picking for ever.
    std::vector<std::string> decoys;
    for (const std::string& character : *WordTriggerLibrary) {
        if (std::ranges::count(keys, character) == 0 && std::ranges::count(decoys, character) == 0)
            decoys.push_back(character);
    }
    // Capping by the distinct characters on hand is what lets the loop below end: with 3 answer
    // characters, 10 usable decoys and a count of 16 it stops at 13. An empty decoy library makes
    // wanted no larger than keys, so the random pick is not reached.
    const size_t wanted = std::min(count, keys.size() + decoys.size());
    while (keys.size() < wanted) {
        const std::vector<std::string>& library = *WordTriggerLibrary;
        const std::string& picked = library[size_t(common_util::randomInt(1, int(library.size())) - 1)];
        if (std::ranges::count(keys, picked) == 0) keys.push_back(picked);
    }
    // The last pass swaps the third place; the first two are mixed in only by the passes before.
    for (size_t i = keys.size(); i >= 3; --i) {
        const size_t j = size_t(common_util::randomInt(1, int(i) - 1));
        std::swap(keys[i - 1], keys[j - 1]);
    }
    return keys;
}

void CCMysteryWordTrigger::placeKey(Node& panel, Node& key, int place, Shape shape) {
    // Rows from the top, columns from the left, counted from 1.
    const int row = (place - 1) / shape.columns + 1, column = (place - 1) % shape.columns + 1;
    key.setAnchorPoint({0, 1});
    key.setPosition({(column - 1) * kKeyPitch, panel.getContentHeight() - (row - 1) * kKeyPitch});
    panel.addChild(Ref<Node>(&key));
}

void CCMysteryWordTrigger::initTextCharLibrary(Shape shape) {
    Node& panel = at("panMain/panLibrary1");
    Node& model = at("itemSelect");
    const std::vector<std::string> keys = calcRandomLiraryText(m_tAnswerChar, size_t(shape.columns * shape.rows));
    for (size_t i = 0; i < keys.size(); ++i) {
        const Ref<Node> key = model.deepClone();
        placeKey(panel, *key, int(i) + 1, shape);
        // Only keys that belong to the answer are renamed; decoys keep the name that the clone
        // came with.
        if (const std::string name = calcAnwerIdx(keys[i]); !name.empty()) key->setName(name);
        key->at<Text>("btnSelect/labTxt").setString(keys[i]);
        onClick(key->at("btnSelect"), [this, character = keys[i]] { onClickSelectItem(character); });
    }
}

void CCMysteryWordTrigger::initNumCharLibrary(Shape shape) {
    Node& panel = at("panMain/panLibrary2");
    for (int place = 1; place <= shape.columns * shape.rows; ++place) {
        // Places 1 to 10 are digits, and the remaining two of the 4 by 3 pad are filled with
        // itemLock clones that get no click handler.
        const bool digit = place <= 10;
        const Ref<Node> key = at(digit ? "itemSelect" : "itemLock").deepClone();
        placeKey(panel, *key, place, shape);
        if (!digit) continue;
        // The remainder turns place 10 into "0", while places 1 to 9 give their own number.
        const std::string character = std::to_string(place % 10);
        if (const std::string name = calcAnwerIdx(character); !name.empty()) key->setName(name);
        key->at<Text>("btnSelect/labTxt").setString(character);
        onClick(key->at("btnSelect"), [this, character] { onClickSelectItem(character); });
    }
}

// Puts the screen into its entry state, both on opening and after a wrong answer. The entries must
// be cleared before checkCanSendAnser, which would otherwise still count the old ones and enable
// sending.
void CCMysteryWordTrigger::resetView() {
    waiting_ = false;
    at("panMain/btnSend").setVisible(true);
    at("panMain/btnReSet").setVisible(false);
    if (Node* keyboard = m_curPanLibrary.get()) keyboard->setVisible(true);
    at("panMain/labAnswerTips").setVisible(false);
    at<Button>("panMain/panAnswer/btnDel").changeEnabled(true);
    m_tCurSelectAnser.clear();
    for (const Weak<Node>& blank : m_tAnswetItem) {
        if (Node* cell = blank.get()) {
            auto& label = cell->at<Text>("labTxt");
            label.setString("");
            // Undoes the green or red that updateResView left on the blank.
            label.setTextColor(kWhite);
        }
    }
    setSelectAnswerIdx(1);
    checkCanSendAnser();
}

void CCMysteryWordTrigger::onClickSelectItem(const std::string& character) {
    const size_t answerLength = m_tAnswerChar.size();
    if (answerLength == 0) return;
    // With every place taken, a further tap replaces the last character: A, B, C and a tap on D
    // gives A, B, D.
    if (m_tCurSelectAnser.size() >= answerLength) {
        m_tCurSelectAnser.back() = character;
    } else {
        m_tCurSelectAnser.push_back(character);
        // The marker moves on to the next blank to fill; after the last one setSelectAnswerIdx
        // holds it there.
        setSelectAnswerIdx(m_tCurSelectAnser.size() + 1);
    }
    if (Node* blank = m_tAnswetItem[m_tCurSelectAnser.size() - 1].get()) blank->at<Text>("labTxt").setString(character);
    checkCanSendAnser();
}

void CCMysteryWordTrigger::onClickBtnDel() {
    if (m_tCurSelectAnser.empty()) return;
    // The length before the removal is also the number of the blank just emptied, so the marker
    // goes back to it: with 3 entered, blank 3 is cleared and marked.
    const size_t entered = m_tCurSelectAnser.size();
    if (Node* blank = m_tAnswetItem[entered - 1].get()) blank->at<Text>("labTxt").setString("");
    m_tCurSelectAnser.pop_back();
    checkCanSendAnser();
    setSelectAnswerIdx(entered);
}

void CCMysteryWordTrigger::setSelectAnswerIdx(size_t blank) {
    // Blanks count from 1 here. A number past the end falls back to the last blank, so a full line
    // still shows a marker.
    const size_t shown = std::min(blank, m_tAnswetItem.size());
    for (size_t i = 0; i < m_tAnswetItem.size(); ++i) {
        if (Node* cell = m_tAnswetItem[i].get()) cell->at("imgSelect").setVisible(i + 1 == shown);
    }
}

void CCMysteryWordTrigger::checkCanSendAnser() {
    at<Button>("panMain/btnSend")
        .changeEnabled(row_ && !m_tAnswerChar.empty() && m_tCurSelectAnser.size() >= m_tAnswerChar.size());
}

bool CCMysteryWordTrigger::calcResult() const {
    // Characters must match in number and order; the same characters in another order are wrong.
    return m_tCurSelectAnser == m_tAnswerChar;
}

void CCMysteryWordTrigger::onClickBtnSend() {
    if (!row_ || m_tCurSelectAnser.size() != m_tAnswerChar.size() || waiting_) return;
    // Judged once here and captured by the reply handler, so closing or showing the result follows
    // the verdict that was sent, whereas the callback gets the server's own result.
    const bool right = calcResult();
    at<Button>("panMain/panAnswer/btnDel").changeEnabled(false);
    // Nothing goes while the dungeon does not run, and then no reply is awaited.
    const MysteryInstance* instance = Game.mysteryLogicCom->getCurInstance();
    waiting_ = instance && instance->isRuning();
    Game.mysteryLogicCom->reqMysteryGearOpen(m_nLogicId, {right ? 1 : 0},
                                             {this, [this, right](const s2c_mystery_trigger_res& reply) {
                                                  waiting_ = false;
                                                  m_fCb(reply.res);
                                                  if (right) {
                                                      destroy();
                                                  } else {
                                                      updateResView();
                                                  }
                                              }});
}

void CCMysteryWordTrigger::updateResView() {
    for (size_t i = 0; i < m_tAnswetItem.size(); ++i) {
        Node* cell = m_tAnswetItem[i].get();
        if (!cell) continue;
        // Judged place by place: the answer 1, 2, 3 entered as 1, 3, 3 shows green, red, green.
        const bool right = i < m_tCurSelectAnser.size() && m_tCurSelectAnser[i] == m_tAnswerChar[i];
        cell->at<Text>("labTxt").setTextColor(right ? kRight : kWrong);
    }
    at("panMain/btnSend").setVisible(false);
    at("panMain/btnReSet").setVisible(true);
    // With the keyboard and the send button hidden, the reset button is the way back to entering.
    if (Node* keyboard = m_curPanLibrary.get()) keyboard->setVisible(false);
    auto& tips = at<Text>("panMain/labAnswerTips");
    tips.setString(row_->wrong_tips);
    tips.setTextColor(kWrong);
    tips.setVisible(true);
}

void CCMysteryWordTrigger::onClickBtnReset() {
    resetView();
}
