#pragma once

// The exploration tables of the last version, kept under tests/mystery/formerTables: the areas and main-dungeon modules
// of the opening and the dungeons after it as they shipped before their ways and scripts were laid anew. A test stands
// them in for the shipped ones while it plays a run as players of then did, and puts the shipped ones back to load it.
// The next change of those files copies the shipped ones of before it here.
#include <map>
#include <stdexcept>
#include <string>

#include "config/ConfigCom.h"
#include "config/MysteryDupData.h"
#include "engine/platform/Files.h"

class FormerTables {
public:
    /// The files that the last version shipped otherwise than now.
    static constexpr const char* kFiles[] = {"dupAreaConfig7",  "dupAreaConfig8",  "dupAreaConfig9",
                                             "dupAreaConfig10", "dupAreaConfig11", "dupAreaConfig12",
                                             "mainDupConfig6",  "mainDupConfig7",  "mainDupConfig8",
                                             "mainDupConfig9",  "mainDupConfig10", "mainDupConfig11"};

    FormerTables() {
        for (const char* name : kFiles) {
            const std::string file = mysteryDataFile(name);
            const std::optional<std::string> shipped = ConfigCom::readFile(file);
            const std::optional<std::string> former =
                readWholeFile(files().getInstallPath() + "tests/mystery/formerTables/" + name);
            if (!shipped || !former) throw std::runtime_error(std::string("no table ") + name);
            shipped_[file] = *shipped;
            former_[file] = *former;
        }
    }
    FormerTables(const FormerTables&) = delete;
    FormerTables& operator=(const FormerTables&) = delete;
    ~FormerTables() { standIn(shipped_); }

    /// The tables of before are read until `now`.
    void before() const { standIn(former_); }
    /// The shipped tables are read again.
    void now() const { standIn(shipped_); }

private:
    static void standIn(const std::map<std::string, std::string>& texts) {
        for (const auto& [file, text] : texts) ConfigCom::substituteFile(file, text);
    }

    std::map<std::string, std::string> shipped_, former_;
};
