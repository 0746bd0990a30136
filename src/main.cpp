#include "engine/core/Findings.h"

int main() {
    notYetBuilt("main");
}
