#include "config/MysteryDupData.h"

#include "config/ConfigCom.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"

namespace {

template <class T>
std::optional<T> loadRecord(std::string_view name) {
    const std::string file = mysteryDataFile(name);
    const std::optional<std::string> text = ConfigCom::readFile(file);
    if (!text) return std::nullopt;
    try {
        return fromValue<T>(parseJson(*text));
    } catch (const std::exception& error) {
        fail("%s: %s", file, error.what());
    }
}

}  // namespace

const Value& MysteryInstruct::param(size_t index) const {
    static const Value absent;
    return index < params.size() ? params[index] : absent;
}

int MysteryInstruct::intParam(size_t index) const {
    return param(index).asInt(0);
}

std::string mysteryDataFile(std::string_view name) {
    return formatText("config/mystery/%s.json", name);
}

std::optional<MysteryDupConfig> loadMainDupConfig(int dungeonId) {
    return loadRecord<MysteryDupConfig>(formatText("mainDupConfig%d", dungeonId));
}

std::optional<MysteryAreaConfig> loadDupAreaConfig(int areaId) {
    return loadRecord<MysteryAreaConfig>(formatText("dupAreaConfig%d", areaId));
}

std::vector<int> loadMysteryIdList(std::string_view name) {
    return loadRecord<std::vector<int>>(name).value_or(std::vector<int>{});
}
