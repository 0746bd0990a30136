/*
 * Loads the match layout, hides the texts and board of its round tabs, and wires three buttons to
 * `Game.championCom`.
 */
#include "ui/championShip/CCChampionMatch.h"

#include "Game.h"
#include "ui/championShip/CCChampionCom.h"

CCChampionMatch::CCChampionMatch(CCChampionCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/championShip/CCChampionMatch");
    for (int tab = 1; tab <= 5; ++tab) {
        Node* round = find(formatText("panOpt/pan_%s", tab));
        // A tab or part that the layout lacks is skipped.
        if (!round) continue;
        for (const char* part : {"txt1", "txt2", "board"})
            if (Node* node = round->find(part)) node->setVisible(false);
    }
    onClick("panAward/btn", [] { Game.championCom->openAwardPanel(); });
    onClick("panRule/btn", [] { Game.championCom->openRulePanel(); });
    onClick("panBet/btn", [] { Game.championCom->openBetPanel(); });
}
