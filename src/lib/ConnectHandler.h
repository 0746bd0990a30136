#pragma once

#include "lib/BaseCom.h"

/// Connects to the game server and keeps the heartbeat.
class ConnectHandler : public BaseCom {};
