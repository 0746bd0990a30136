#pragma once

#include "ui/common/UIer.h"

class LoginCom;
class WebView;

/// The operator's notice board. It opens behind everything, and comes to the front once its page has had time to load.
class ContentView : public UIer {
public:
    explicit ContentView(LoginCom& ctrler);

private:
    void comeToFront();

    Weak<WebView> page_;
};
