#include "ui/lingshan/LingShanCom.h"

GAME_MODULE(LingShanCom)

void LingShanCom::reqInitInfo(Task done) {
    notYetBuilt("LingShanCom::reqInitInfo");
    done();
}
