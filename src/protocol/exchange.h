#pragma once

#include "protocol/Command.h"

/// So many of one recruit item are made from another.
struct ExchangeStep {
    int from = 0;
    int to = 0;
    int64_t obtained = 0;
    FIELDS(from, to, obtained)
};

namespace cmd {
/// {`LingbaoExchangeConfig` row, count}: so many higher items made or broken
inline constexpr Command<CodeReply> ExchangeLingbao{20010};
/// {counted steps}, carried out in order
inline constexpr Command<CodeReply> ExchangeItems{20103};
}  // namespace cmd
