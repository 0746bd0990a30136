#include "protocol/home.h"

#include "server/Feature.h"

namespace server {

struct HomeCity {
    s2c_home_info info;
    FIELDS(info)
};

FEATURE(Home) {
    on(cmd::HomeInfo, [](Player& p) { return p.state<HomeCity>().info; });
}

}  // namespace server
