/*
 * Keeps the sound switches and the random shops' id lists in the local store under fixed keys, and
 * opens the settings panel. Readers fetch from the store each time, so no copy is held here.
 */
#include "ui/setting/SettingCom.h"

#include "Game.h"
#include "data/LocalDB.h"
#include "types/ViewType.h"
#include "ui/setting/settingUI.h"
#include "util/sound_util.h"

GAME_MODULE(SettingCom)

namespace {

constexpr const char* kMusicKey = "bgm_state";
constexpr const char* kEffectsKey = "audio_state";

std::string randomListKey(int list) {
    return "random_list" + std::to_string(list);
}

int readSwitch(const char* key) {
    // Sound counts as on while there is no local store yet, or no stored value.
    return Game.localDB ? int(Game.localDB->getIntForKey(key, G_ON)) : G_ON;
}

}  // namespace

int SettingCom::getBGMStatus() {
    return readSwitch(kMusicKey);
}

int SettingCom::getAudioStatus() {
    return readSwitch(kEffectsKey);
}

void SettingCom::setBGMStatus(int state) {
    Game.localDB->setIntForKey(kMusicKey, state);
    // Music may already be playing, so its volume changes at once; the effects switch is only
    // stored.
    common_util::setMusicVolume(state == G_ON ? 1 : 0);
}

void SettingCom::setAudioStatus(int state) {
    Game.localDB->setIntForKey(kEffectsKey, state);
}

void SettingCom::storeRandomIds(const std::string& ids, int list) {
    Game.localDB->setStringForKey(randomListKey(list), ids);
}

std::string SettingCom::getRandomShowIdList(int list) const {
    return Game.localDB->getStringForKey(randomListKey(list));
}

void SettingCom::openSettingUI() {
    openView<settingUI>();
}
