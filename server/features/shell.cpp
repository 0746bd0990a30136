#include "protocol/shell.h"

#include "server/Feature.h"

namespace server {

FEATURE(Shell) {
    // This server pushes everything at once, also during a battle, so there is never anything to release.
    on(cmd::SpecMsgHandle, [](Player&) {});
}

}  // namespace server
