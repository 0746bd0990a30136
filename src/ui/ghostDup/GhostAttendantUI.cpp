/*
 * Shows the attendants and talismans held in ghostDupDB as two tabs of card lines. The constructor
 * and each tap on a tab button run build(), which reads both pools again, refills both lists
 * through fillLines() and then shows the one that m_cur_state names. The view sends no request
 * itself, so the pools must be in ghostDupDB before it opens.
 */
#include "ui/ghostDup/GhostAttendantUI.h"

#include "Game.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/ghostDup/GhostDupDB.h"
#include "ui/talisman/TalismanCom.h"

namespace {

constexpr int kCardsPerLine = 3;

/// Lays the items out in lines of three cells stamped from the template; cells beyond the items are hidden.
template <class Item, class Fill>
void fillLines(ListView& list, const Node& line, const std::vector<Item>& items, Fill fill) {
    // Clearing first lets build() run repeatedly without piling up lines.
    list.removeAllChildren();
    // Seven items give lines starting at 0, 3 and 6; the last shows one card and hides two. No
    // items give no lines.
    for (size_t first = 0; first < items.size(); first += kCardsPerLine) {
        const Ref<Node> copy = line.deepClone();
        for (int cell = 1; cell <= kCardsPerLine; ++cell) {
            Node& card = copy->at(formatText("pan%s/panShow", cell));
            const size_t index = first + size_t(cell - 1);
            card.setVisible(index < items.size());
            if (index < items.size()) fill(card, items[index]);
        }
        list.addChild(copy);
    }
}

}  // namespace

GhostAttendantUI::GhostAttendantUI(GhostDupCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/ghostDup/ghostAttendantUI");
    onClick("btnClose", [this] { destroy(); });
    for (const char* name : {"btn1", "btn2"}) {
        onClick(name, [this](Widget& button) {
            // The layout's button tags must equal the Tab values, since the tag is cast directly
            // and compared again in setTabLook().
            m_cur_state = Tab(button.getTag());
            build();
        });
    }
    build();
}

void GhostAttendantUI::build() {
    fillAttendants();
    fillTalismans();
    setTabLook();
}

void GhostAttendantUI::fillAttendants() {
    const AttendantList pool = Game.ghostDupDB->getAttendantList();
    fillLines(at<ListView>("panAttendantView/lv"), at("panItem"), pool,
              [this, pool](Node& card, const AttendantData& one) {
                  AttendantCom::updateCardWidget(card, one);
                  // The handler owns a copy of the pool, as the local list is gone by the time a
                  // card is tapped.
                  onClick(card, [pool, tid = one.tid] { Game.attendantCom->openAttendantOtherDetailView(tid, pool); });
              });
}

void GhostAttendantUI::fillTalismans() {
    const std::vector<TalismanData> pool = Game.ghostDupDB->getTalismanList();
    fillLines(at<ListView>("panTalismanView/lv"), at("panTalismasItem"), pool,
              [this](Node& card, const TalismanData& one) {
                  TalismanCom::updateTailsmanCardWidget(card, one);
                  onClick(card, [one] { Game.talismanCom->openTalismanShareUI(one.tid, one); });
              });
    at("panTalismanView/panTips").setVisible(pool.empty());
}

void GhostAttendantUI::setTabLook() {
    Node& buttons = at("panButton");
    for (int i = 1; i <= int(buttons.getChildren().size()); ++i) {
        if (auto* button = buttons.getChildByName(formatText("btn%s", i))) {
            // The open tab's button is the disabled one, so it cannot be tapped again.
            button->as<Button>().changeEnabled(button->getTag() != m_cur_state);
        }
    }
    at("panAttendantView").setVisible(m_cur_state == ATTENDANT);
    at("panTalismanView").setVisible(m_cur_state == TALISMAN);
}
