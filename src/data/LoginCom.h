#pragma once

#include "lib/BaseCom.h"

/// Logs the player in and out, and fetches the player's data.
class LoginCom : public BaseCom {};
