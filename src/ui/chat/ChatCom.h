#pragma once

#include "lib/BaseCom.h"

/// Sends and receives chat, and opens its views.
class ChatCom : public BaseCom {
public:
    void openChatUI(int channel = 0);
};
