#include "ui/tool/ToolCom.h"

GAME_MODULE(ToolCom)

void ToolCom::openGainWayUI(const AttrTriple& /*wanted*/) {
    notYetBuiltOpener("ToolCom::openGainWayUI");
}

void ToolCom::openToolUI(int /*page*/) {
    notYetBuiltOpener("ToolCom::openToolUI");
}

void ToolCom::openToolDescUI(const AttrTriple&) {
    notYetBuiltOpener("ToolCom::openToolDescUI");
}

void ToolCom::reqToolList(Task done) {
    notYetBuilt("ToolCom::reqToolList");
    done();
}
