#pragma once

#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/talisman/TalismanBagUI.h"
#include "ui/talisman/TalismanDB.h"

/// The mid-game account with its talismans, reached from the main screen as a player would.
class TalismanPages : public Journey {
protected:
    /// The first owned talisman of the template, as the client holds it.
    static const TalismanData& owned(int tid, std::optional<int> star = {}) {
        for (const TalismanData& each : Game.talismanDB->getTailsmanList()) {
            if (each.tid == tid && (!star || each.star == *star)) return each;
        }
        fail(formatText("no talisman %s", tid));
    }
    static int count(int tid) {
        int found = 0;
        for (const TalismanData& each : Game.talismanDB->getTailsmanList()) found += each.tid == tid;
        return found;
    }

    /// The hub opens on the first talisman of the sorted list.
    void openHub() { player.tap("btnTalisman").wait(1); }
    void openBag() {
        openHub();
        player.tap("btnLst").wait(1);
    }
    /// The bag's cell of that talisman.
    static Node& bagCell(int64_t id) {
        Node* found = nullptr;
        Game.uiManager->getLayer<TalismanBagUI>()->traverseChildren([&](Node& node) {
            if (node.getName().starts_with("panItem_") && node.getExData("id").asInt64() == id) found = &node;
            return found == nullptr;
        });
        if (!found) fail(formatText("no cell for %s", id));
        return *found;
    }
    /// By way of the bag, the hub on that talisman, at the tab given.
    void openHubOn(int64_t id, int tab = 1) {
        if (!Game.uiManager->isOpen<TalismanBagUI>()) openBag();
        player.tap(bagCell(id)).wait(1);
        if (tab > 1) player.tap("tab" + std::to_string(tab)).wait(1);
    }
};
