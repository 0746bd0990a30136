#include "ui/slg/slgAward/CCSlgAwardBoxOpenAnim.h"

#include "lib/BaseCom.h"

void CCSlgAwardBoxOpenAnim::open(int /*chestTid*/, const AttrList& /*gains*/) {
    notYetBuiltOpener("CCSlgAwardBoxOpenAnim::open");
}
