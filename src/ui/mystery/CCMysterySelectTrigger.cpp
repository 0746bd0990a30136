/*
 * Puts a question with its list of answers on the screen and sends the position of the marked one
 * to the server. The constructor loads the layout and builds the answer items from the question's
 * row; taps then move a single mark between them. Send passes the position on, and the reply hands
 * the result to the callback and closes the panel.
 */
#include "ui/mystery/CCMysterySelectTrigger.h"

#include "Game.h"
#include "config/MysteryConfig.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/mystery.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"

CCMysterySelectTrigger::CCMysterySelectTrigger(int64_t logicId, int questionId, MysteryLogicCom::GearResult onResult)
    : m_nLogicId(logicId), m_nId(questionId), m_fCb(std::move(onResult)) {
    bindWidgets();
    initPanel();
}

void CCMysterySelectTrigger::bindWidgets() {
    loadLayout("ui/Mystery/CCMysterySelectTrigger", ViewType::partScr);
    onClick("panMain/btnSend", [this] { onClickBtnSend(); });
}

void CCMysterySelectTrigger::initPanel() {
    const MysterySelectQuestionRow* row = mysterySelectQuestionConfig.find(m_nId);
    // An unknown question id leaves the panel as the layout has it, with no answers to tap.
    if (!row) return;
    at<Text>("panMain/labDesc").setString(row->question);
    auto& list = at<ListView>("panMain/lv");
    Node& model = at("itemAnswer");
    for (size_t i = 1; i <= row->answer_list.size(); ++i) {
        const Ref<Node> item = model.deepClone();
        item->at("imgSelect").setVisible(false);
        item->at<Text>("labTxt").setString(row->answer_list[i - 1]);
        onClick(*item, [this, position = int(i)] { onClickAnswerItem(position); });
        list.addChild(item);
        // The list owns the item; answers_ only refers to it weakly, hence the null checks before
        // the marks are changed.
        answers_.push_back(*item);
    }
}

void CCMysterySelectTrigger::onClickAnswerItem(int position) {
    if (position == m_nCurSelectIdx) return;
    // Positions count from 1 and 0 means none, so the vector index is one less: going from answer
    // 1 to answer 3 hides the mark of answers_[0] and shows that of answers_[2].
    if (m_nCurSelectIdx > 0) {
        if (Node* before = answers_[size_t(m_nCurSelectIdx - 1)].get()) before->at("imgSelect").setVisible(false);
    }
    m_nCurSelectIdx = position;
    if (Node* chosen = answers_[size_t(position - 1)].get()) chosen->at("imgSelect").setVisible(true);
}

void CCMysterySelectTrigger::onClickBtnSend() {
    if (waiting_) return;
    // Nothing goes while the dungeon does not run, and then no reply is awaited.
    const MysteryInstance* instance = Game.mysteryLogicCom->getCurInstance();
    waiting_ = instance && instance->isRuning();
    Game.mysteryLogicCom->reqMysteryGearOpen(m_nLogicId, {m_nCurSelectIdx},
                                             {this, [this](const s2c_mystery_trigger_res& reply) {
                                                  waiting_ = false;
                                                  m_fCb(reply.res);
                                                  destroy();
                                              }});
}
