#pragma once

#include "support/Journey.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/TalismanPage.h"

/// The mid-game account with its talismans; the pages of the hub stand in a plain screen of their own.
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

    /// Hosts the page as the hub does, over the whole screen.
    template <class Page, class... Args>
    Page& openPage(Args&&... arguments) {
        struct Host : UIer {};
        auto host = make<Host>();
        Game.addLayer(host);
        auto& page = host->add(make<Page>(std::forward<Args>(arguments)...));
        page.fixParentSize();
        player.wait(1);
        return page;
    }
};
