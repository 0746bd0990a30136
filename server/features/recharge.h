#pragma once

#include "server/World.h"

namespace server {

/// Announced once a payment for a pack (product type 4 and up) has been delivered.
struct PackPaid {
    int productId = 0;
};

}  // namespace server
