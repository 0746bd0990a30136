#pragma once

#include "protocol/Command.h"

struct s2c_customer_service_url {
    std::string url;
    FIELDS(url)
};

namespace cmd {
/// {the server's name}
inline constexpr Command<s2c_customer_service_url> CustomerServiceUrl{11030};
}  // namespace cmd
