#pragma once

#include <string>

#include "engine/core/Value.h"
#include "engine/scene/Component.h"

/// What a layout says about a node for the game to act on. Only nodes with something to say have one.
class LayoutData : public Component {
public:
    using Component::Component;

    /// The name of the view's handler for a click on the node; empty for none.
    std::string clickName;
    /// On a layout's root: the path by which it was loaded.
    std::string layoutPath;

    /// JSON, as a rule a list of codes; empty for none.
    const std::string& getExtensionData() const { return extensionData_; }
    /// Decoded; absent when there is none or it is malformed.
    Value decodeExtensionData() const;
    /// Also tells `LayoutRegistry::onExtensionData`.
    void setExtensionData(std::string json);

    void cloneOnto(Node& copy) const override;

private:
    std::string extensionData_;
};
