#include "ui/slg/slgAreaTask/CCSlgAreaTask.h"

#include "lib/BaseCom.h"

void CCSlgAreaTask::open(int /*area*/) {
    notYetBuiltOpener("CCSlgAreaTask::open");
}
