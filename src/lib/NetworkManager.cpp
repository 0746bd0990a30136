#include "lib/NetworkManager.h"

GAME_MODULE(NetworkManager)

bool NetworkManager::getNetBad() const {
    notYetBuilt("NetworkManager::getNetBad");
    return false;
}

void NetworkManager::clearEnv() {
    notYetBuilt("NetworkManager::clearEnv");
}
