#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A decoration element placed on a template, in template units (106 a tile).
struct SlgMapPlacement {
    /// Unique within its template; 0 when the file gave none, and then its list position stands for it.
    int guid = 0;
    int element_id = 0;
    double posX = 0;
    double posY = 0;
};

/// A template of 10 × 10 tiles: tile key x·1000 + y → `SLG_MAP_BLOCK_FLAG`, and its placements in the order placed.
struct SlgMapTemplate {
    int id = 0;
    std::map<int, int> block;
    std::vector<SlgMapPlacement> element;
};

/// The template table `SlgMapTemplte`: template id → template.
using SlgMapTemplateTable = std::map<int, SlgMapTemplate>;

/// Where the developer tools read and write. The storage root is `platform_util::getStorageEx()`; the developer
/// workspace lies two levels above it, and the layout project (`uiproject/`, with its resource folder `res/`) inside
/// it.
namespace slg_tool_paths {
std::string storageRoot();
/// The workspace's client configuration folder.
std::string workspaceClientConfig();
/// The workspace's server data folder.
std::string workspaceServerData();
/// The layout project's configuration folder.
std::string layoutProjectConfig();
/// The layout project's picture of a map element.
std::string elementImage(std::string_view pathName);
/// Writes the file whole; false when it could not.
bool writeWhole(const std::string& path, std::string_view text);
}  // namespace slg_tool_paths

namespace slg_map_template {
/// The file name of the configuration module.
inline constexpr std::string_view kModule = "SlgMapTemplte";

/// Reads the module's text as data; absent when it is no such module.
std::optional<SlgMapTemplateTable> parse(std::string_view text);
/// The module's text, as the editor saves it.
std::string seriseConfig(const SlgMapTemplateTable& table);
/// One template's lines of the module.
std::string seriseConfigItem(const SlgMapTemplate& item);
std::string seriseConfigBlock(const std::map<int, int>& block);
std::string seriseConfigElement(const std::vector<SlgMapPlacement>& element);
/// The table as saved, read afresh: the layout project's module, else the one installed with the game; empty when
/// there is none or it cannot be read.
SlgMapTemplateTable load();
}  // namespace slg_map_template
