// The helpers of `common_util` that need tables, files or the network.
#include "Game.h"
#include "config/ColorConfig.h"
#include "config/ItemConfig.h"
#include "config/Settings.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "util/HttpCom.h"
#include "util/common_util.h"
#include "util/platform_util.h"
#include "util/string_util.h"

namespace common_util {

// Goods are merged first, so an id listed twice appears once with its sum, in ascending order of
// id. A separator follows the last entry too.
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

// The answer tells whether the folder was there before the call, not whether creating it worked.
bool checkDir(const std::string& path) {
    if (files().isDirectoryExist(path)) return true;
    files().createDirectory(path);
    return false;
}

bool checkDirNew(const std::string& path) {
    if (platform().isDesktop()) return checkDir(path);
    if (files().isDirectoryExist(path)) return true;
    platform_util::makeDir(path);
    return false;
}

void renameFile(const std::string& source, std::string target, std::string_view suffix) {
    // "a.zip.tmp" becomes "a.zip". A source without the suffix becomes its own target, and the
    // next line then returns before the file is touched.
    if (target.empty()) target = source.substr(0, source.size() - (source.ends_with(suffix) ? suffix.size() : 0));
    if (target == source || !files().isRealFile(source)) return;
    if (platform().isMobile()) return platform_util::fileRename(source, target);
    if (const auto bytes = files().read(source)) files().write(target, *bytes);
}

// The answer may come during the call or later: short numbers and a missing `httpCom` are settled
// at once, the rest when the request ends.
void is_phone(const Value& number, Callback<void(bool)> answer) {
    constexpr int64_t kFirstOfElevenDigits = 10'000'000'000;
    if (number.asInt64() < kFirstOfElevenDigits) return answer(false);
    // With nothing to ask, a number that is long enough is accepted.
    if (!Game.httpCom) return answer(true);

    const std::string digits = std::to_string(number.asInt64());
    Game.httpCom->httpGetZip(
        settings().phoneLookupHost + "/cc/json/mobile_tel_segment.htm?tel=" + digits,
        {&Game, [=](const std::string& reply) { answer(reply.find(digits) != std::string::npos); }},
        {&Game, [=] { answer(false); }});
}

Color colorConvert(Color color, bool secondScheme) {
    // A colour without a partner stays as it is.
    return secondScheme ? ColorConfig.alternativeOf(color).value_or(color) : color;
}

}  // namespace common_util
