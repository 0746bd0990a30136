#include "protocol/exchange.h"

#include "config/CanpuExchangeConfig.h"
#include "config/LingbaoExchangeConfig.h"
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

/// So many of the row's higher item made, or broken into the lower one.
void exchangeNeighbours(Player& p, int rowId, int64_t count) {
    const LingbaoExchangeRow& row = found(LingbaoExchangeConfig.find(rowId), ResultCode::Failed);
    require(count > 0 && count <= kMostAtOnce && row.rate > 0, ResultCode::Failed);
    const bool compose = row.type == LingbaoDirection::LOW_TO_HIGH;
    require(compose || row.type == LingbaoDirection::HIGH_TO_LOW, ResultCode::Failed);
    p.charge({AttrTriple::item(row.mertial, compose ? count * row.rate : count)});
    p.grant({AttrTriple::item(row.target, compose ? count : count * row.rate)});
}

}  // namespace

FEATURE(Exchange) {
    // The exchange view, the function's own; the recruit view's offer to make up a shortage is part of recruiting.
    on(cmd::ExchangeLingbao, E_SYSTEM_TYPE::TAVEN_EXCHANGE, exchangeNeighbours);
    on(cmd::ExchangeItems, [](Player& p, const std::vector<ExchangeStep>& steps) {
        for (const ExchangeStep& step : steps) convert(p, step);
    });
}

}  // namespace server
