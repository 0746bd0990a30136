/*
 * Fills the layout's card places once from the store's attendant list and starts the fade of the
 * tip label.
 */
#include "ui/ghostDup/GhostGetAttendantUI.h"

#include "Game.h"
#include "lib/ActionEx.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/ghostDup/GhostDupDB.h"

GhostGetAttendantUI::GhostGetAttendantUI(GhostDupCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/ghostDup/ghostGetAttendantUI", ViewType::partScr);
    const AttendantList pool = Game.ghostDupDB->getAttendantList();
    Node& cards = at("panCards");
    // The layout sets the count: places are p1, p2 and so on, and the first missing name ends the
    // loop. Slots start at 1, so p3 shows pool[2].
    for (size_t slot = 1;; ++slot) {
        Node* card = cards.getChildByName(formatText("p%s", slot));
        if (!card) break;
        // The pool may hold fewer attendants than the layout has places.
        card->setVisible(slot <= pool.size());
        if (slot <= pool.size()) AttendantCom::updateCardWidget(*card, pool[slot - 1]);
    }
    ActionEx::FadeInAndFadeOut(at("labTips"), {.time = 1, .delay_time_1 = 0, .delay_time_2 = 0});
}
