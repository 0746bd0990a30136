#include "protocol/exchange.h"

#include "config/CanpuExchangeConfig.h"
#include "server/Feature.h"

namespace server {
namespace {

constexpr int64_t kMostAtOnce = 1'000'000;

void convert(Player& p, const ExchangeStep& step) {
    const auto& targets = found(CanpuExchangeConfig.find(step.from), ResultCode::Failed).target_list;
    const auto rule = std::ranges::find(targets, step.to, &CanpuTarget::target);
    require(rule != targets.end() && step.obtained >= 0 && step.obtained <= kMostAtOnce &&
                step.obtained % rule->targetCount == 0,
            ResultCode::Failed);
    if (step.obtained == 0) return;
    p.charge({AttrTriple::item(step.from, step.obtained / rule->targetCount * rule->materialCount)});
    p.grant({AttrTriple::item(step.to, step.obtained)});
}

}  // namespace

FEATURE(Exchange) {
    on(cmd::ExchangeItems, [](Player& p, const std::vector<ExchangeStep>& steps) {
        for (const ExchangeStep& step : steps) convert(p, step);
    });
}

}  // namespace server
