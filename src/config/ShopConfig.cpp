#include "config/ShopConfig.h"

#include "config/SystemParamConfig.h"

std::optional<AttrTriple> steryRefreshPrice(int kind) {
    if (kind == 1) return AttrTriple::item(kSteryTalRefreshItem, systemParam<int64_t>(kSteryTalRefreshPriceParam));
    const AttrList prices = systemParam<AttrList>(kSteryRefreshPriceParam);
    if (prices.empty()) return std::nullopt;
    return prices.front();
}
