/*
 * Builds a DebugView under this controller and shows it.
 */
#include "ui/debugger/DebugCom.h"

#include "ui/debugger/DebugView.h"

GAME_MODULE(DebugCom)

void DebugCom::openDebugView() {
    make<DebugView>(this)->addToScene(kPanelZOrder, true);
}
