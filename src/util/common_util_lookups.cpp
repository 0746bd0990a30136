// The helpers of `common_util` that need tables, files or the network.
#include "config/ColorConfig.h"
#include "config/ItemConfig.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "util/common_util.h"
#include "util/string_util.h"

namespace common_util {

std::string goodsListToString(const std::vector<GoodsPair>& goods, std::string_view separator) {
    std::string text;
    for (const auto& [id, count] : mergeGoodsList(goods)) {
        text += ItemConfig.get(id).name + (count > 1 ? formatText("x%d", count) : "");
        text += separator;
    }
    return text;
}

std::string md5(const Value& value) {
    return string_util::upper(crypto::md5Hex(value.toString()));
}

bool checkDir(const std::string& path) {
    if (files().isDirectoryExist(path)) return true;
    files().createDirectory(path);
    return false;
}

Color colorConvert(Color color, bool secondScheme) {
    return secondScheme ? ColorConfig.alternativeOf(color).value_or(color) : color;
}

}  // namespace common_util
