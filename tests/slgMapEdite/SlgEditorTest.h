#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/InputDispatcher.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/Files.h"
#include "support/GameTest.h"
#include "ui/slgMapEdite/CCslgMapEditeUI.h"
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

    /// Saved templates, as the editor would have left them in the layout project.
    void shipTemplates(std::string_view module) { writeFile(layoutConfig() / "SlgMapTemplte", module); }
    /// A key as the keyboard gives it.
    void key(Key which, bool pressed, char character = 0) {
        inputDispatcher().key({.key = which, .character = character, .pressed = pressed});
        this->player.wait(0.1);
    }
    /// The screen point inside tile (x, y) of the editor's tile area, `inset` units from its far corner.
    static Vec2 tilePoint(CCslgMapEditeUI& editor, double x, double y, double inset = 53) {
        return editor.getGridWidget(1, 1).getParent()->convertToWorldSpace({x * 106 - inset, y * 106 - inset});
    }
    /// Where an element node's anchor is on the screen.
    static Vec2 anchorOf(const Node& node) { return node.getParent()->convertToWorldSpace(node.getPosition()); }

    std::filesystem::path base_;
};

using SlgEditorTest = WithSlgToolRoot<>;
