#pragma once

#include <memory>

#include "engine/scene/Node.h"

class LayoutLibrary;

/// Builds node trees from the layout files (docs/layouts.md); the client's is `service<LayoutLoader>()`. Each file is
/// read once. Whatever is wrong in one is an `Error` that names the file and the line.
class LayoutLoader {
public:
    LayoutLoader();
    ~LayoutLoader();

    /// By path without extension: "ui/common/confirmBox". A root that states no size has the screen's.
    Ref<Node> load(std::string_view path);
    /// From the text itself; `name` stands for the file in errors.
    Ref<Node> loadText(std::string_view xml, std::string_view name = "layout");
    /// One element in a style, for nodes made in code: `create("Button", "btnGold")`.
    Ref<Node> create(std::string_view element, std::string_view style);
    /// Adds styles to those of the files in "ui/styles".
    void addStyles(std::string_view xml, std::string_view name = "styles");
    /// Forgets what was read, as after an update of the files.
    void clearCache();

private:
    std::unique_ptr<LayoutLibrary> library_;
};

LayoutLoader& layoutLoader();
