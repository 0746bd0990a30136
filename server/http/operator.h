#pragma once

#include "engine/core/Fields.h"
#include "types/LoginType.h"

namespace server {

/// What the operator has decided; a record of the world. The server list tells it to every client.
struct OperatorChoices {
    /// They all lead to this one world.
    int serverCount = 45;
    /// By server number; the rest follow from their age.
    std::map<int, SvrState> states = {{38, SvrState::SVR_OVERLOAD}, {42, SvrState::SVR_MAINTAIN}};
    std::set<int> hidden = {13};
    /// 0 while the build is under store review.
    int package_verify = 1;
    int is_copyright = 1;
    /// 0 offers nothing, 1 the resources at `url`, 2 the app package at `apkpath`.
    int update_status = 0;
    std::string full_version;
    std::string gamein_version;
    std::string url;
    std::string apkpath;
    FIELDS(serverCount, states, hidden, package_verify, is_copyright, update_status, full_version, gamein_version, url,
           apkpath)
};

/// How often each point, and each type of track, has been reported; a record of the world.
struct Analytics {
    std::map<std::string, int64_t> points;
    std::map<int, int64_t> tracks;
    FIELDS(points, tracks)
};

/// Where the web API listens, for the features that check the addresses it hands out; a record of the world, which
/// the web API writes as it starts.
struct WebAddress {
    /// "http://127.0.0.1:8720"
    std::string url;
    FIELDS(url)
};

/// Announced for a player who has made a test purchase, or whose payment the publisher confirms. The feature that
/// sells the product delivers it, and says so. An order that has been delivered before counts as delivered and is not
/// credited again.
struct TestPurchase {
    std::string productId;
    /// Empty for the desktop's test purchase, which names none.
    std::string orderId;
    mutable bool delivered = false;
    /// Why the feature would not sell it.
    mutable std::string refusal;
};

}  // namespace server
