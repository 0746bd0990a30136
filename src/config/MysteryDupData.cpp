#include "config/MysteryDupData.h"

#include "config/ConfigCom.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "protocol/record_text.h"

namespace {

template <class T>
std::optional<T> loadRecord(std::string_view name) {
    const std::string file = mysteryDataFile(name);
    const std::optional<std::string> text = ConfigCom::readFile(file);
    if (!text) return std::nullopt;
    try {
        return fromValue<T>(parseMysteryData(*text));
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
    return formatText("config/mystery/%s", name);
}

Value parseMysteryData(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == text.npos || text[start] != '{') {
        Value module = common_util::unserializeModule(text);
        if (module.isNil()) fail("not a module of data");
        return module;
    }
    return parseJson(text);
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
