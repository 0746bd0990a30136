#pragma once

#include "engine/scene/Node.h"

/// A web page that the phone draws over this node's rectangle. `NativeBridge` makes one where there is such a thing.
class WebView : public Node {
public:
    virtual void loadURL(const std::string& address) = 0;
    virtual void loadHTMLString(const std::string& html) = 0;
    virtual void reload() = 0;
    virtual void setScalesPageToFit(bool scales) = 0;
};
