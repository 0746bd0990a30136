#pragma once

#include "ui/common/UIer.h"

/// The settings panel: music and sound, another account, customer service and the bind id.
class settingUI : public UIer {
public:
    settingUI();

private:
    void bindSwitch(Node& box, Node& onLabel, Node& offLabel, int state, Callback<void(int state)> store);
    void switchAccount();
    void askCustomerService();
    void copyBindId();
};
