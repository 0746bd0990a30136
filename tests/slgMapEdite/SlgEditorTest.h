#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Files.h"
#include "support/GameTest.h"
#include "ui/slgMapEdite/SlgMapTemplate.h"

/// The developer tools' storage root lies two levels below a folder of the test's own, so that the workspace beside
/// it ("../../workspace") stays inside that folder.
template <class Fixture = GameTest>
class WithSlgToolRoot : public Fixture {
protected:
    WithSlgToolRoot() {
        base_ = std::filesystem::path(files().getWritablePath()).parent_path().parent_path() / "slg-tools";
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(base_ / "dev" / "store");
        files().setWritablePath((base_ / "dev" / "store").string() + "/");
    }
    ~WithSlgToolRoot() override { std::filesystem::remove_all(base_); }

    std::filesystem::path workspace() const { return base_ / "workspace"; }
    std::filesystem::path layoutConfig() const { return base_ / "dev" / "store" / "uiproject" / "res" / "config"; }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void writeFile(const std::filesystem::path& path, std::string_view text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path base_;
};

using SlgEditorTest = WithSlgToolRoot<>;
