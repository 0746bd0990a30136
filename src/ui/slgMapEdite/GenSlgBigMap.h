#pragma once

#include <string>

#include "config/WorldMapConfig.h"
#include "ui/slgMapEdite/SlgMapTemplate.h"

/// The world-map generator: lays the map templates of `SlgMapConfig` out over the world, adds the function buildings'
/// footprints, the areas' borders and the summit's cloud, and writes the world data as the client module
/// `data_world_map` and the server's "data_world_map.erl".
class GenSlgBigMap {
public:
    /// The entry of the GM command "+GENSLGMAP" (no argument) and of the world map's debug mode (`debug` true: the
    /// client module alone, into the layout project). Reads the saved templates afresh, writes every output whole,
    /// and toasts success only when each was written, else names the one that was not. The running client then
    /// plays the written world data. True when every file was written.
    static bool run(bool debug = false);

    /// The world data of those templates over the current tables.
    static SlgWorldMap generate(const SlgMapTemplateTable& templates);
    /// The text of "data_world_map.erl".
    static std::string serverModule(const SlgWorldMap& world);
    /// Where a run writes the client module.
    static std::string clientModulePath(bool debug);
    static std::string serverModulePath();
    /// Makes the running client play the client module at that path, read afresh; false when it is unreadable.
    static bool loadClientModule(const std::string& path);
};
