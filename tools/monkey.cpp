// Random play: seeded taps, drags, holds, typing and interruptions, against the local server.
#include <filesystem>
#include <iostream>

#include "engine/core/Findings.h"
#include "engine/core/Random.h"
#include "engine/input/InputDispatcher.h"
#include "support/Journey.h"
#include "ui/common/display.h"

namespace {

struct Options {
    uint64_t seed = 1;
    int events = 5000;
    /// The server also spoils replies and cuts the connection.
    bool hostile = false;
} options;

constexpr int kEventsAwayFromGame = 60;

void collectTouchable(Node& node, std::vector<Node*>& found) {
    if (!node.isVisible()) return;
    if (node.findComponent<TouchListener>()) found.push_back(&node);
    for (const Ref<Node>& child : node.getChildren()) collectTouchable(*child, found);
}

class Monkey : public Journey {
protected:
    void act() {
        if (inputDispatcher().getTextInputClient() && random_.chance(0.7)) return type();
        const double pick = random_.real();
        if (pick < 0.76) {
            player.tapAt(aim(), pause());
        } else if (pick < 0.80) {
            player.tapAt(anywhere(), pause());
        } else if (pick < 0.89) {
            const Vec2 from = aim();
            player.drag(from, anywhere(), 0.1);
        } else if (pick < 0.92) {
            const Vec2 point = aim();
            player.drag(point, point, 1.6);
        } else if (pick < 0.99) {
            player.back(pause());
        } else if (pick < 0.997) {
            visitBackground();
        } else {
            crossMidnight();
        }
    }

    void spoil() {
        constexpr int kNext = server::Mishaps::kAnyCommand;
        switch (random_.between(0, 70)) {
            case 0: return server.mishaps.delay(kNext, random_.real(0.1, 6));
            case 1: return server.mishaps.refuse(kNext, ResultCode::Failed);
            case 2: return server.mishaps.drop(kNext);
            case 3: return server.mishaps.garble(kNext);
            case 4: return server.dropConnections();
            default: return;
        }
    }

    /// Play may lead to the login screen; it is tried for a while, and then left.
    void returnToGame() {
        awayFor_ = Game.getScenceIdx() == SCENCE_ID::PLATEFORM ? 0 : awayFor_ + 1;
        if (awayFor_ < kEventsAwayFromGame && !director().hasEnded()) return;
        server.mishaps.clear();
        restart();
    }

private:
    Vec2 anywhere() { return {random_.real(0, display::width()), random_.real(0, display::height())}; }
    double pause() { return random_.chance(0.3) ? kFrame : 0.3; }

    /// The middle of something that a touch would reach.
    Vec2 aim() {
        std::vector<Node*> nodes;
        if (Scene* scene = director().getRunningScene()) collectTouchable(*scene, nodes);
        random_.shuffle(nodes);
        for (const Node* node : nodes) {
            const Vec2 point = node->getGlobalFixedBoundingBox().center();
            if (inputDispatcher().findTouchTarget(point) == node) return point;
        }
        return anywhere();
    }

    void type() {
        const std::string texts[] = {"",      "云中客", "道友安好[003]",       "%s%d%n", "[1][[]]<b>#G#",
                                     "😀\xff", "007",    std::string(3000, 'W')};
        inputDispatcher().textInput(texts[random_.between(0, std::size(texts) - 1)]);
        inputDispatcher().clearFocus();
        player.wait(kFrame);
    }

    void visitBackground() {
        eventDispatcher().dispatch(EngineEvent::EnterBackground);
        passTime(random_.real(1, 100));
        eventDispatcher().dispatch(EngineEvent::EnterForeground);
    }

    void crossMidnight() {
        const server::World& world = server.world();
        passTime(std::max<double>(0, world.dayStart() + server::World::kSecondsPerDay - world.now() - 2));
        player.wait(3);
    }

    Random random_{options.seed};
    int awayFor_ = 0;
};

void printLayoutShare() {
    int total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("res/ui"))
        total += entry.path().extension() == ".xml" && entry.path().parent_path().filename() != "styles";
    std::cout << "Opened " << findings()["layout opened"].size() << " of " << total << " layouts.\n";
}

TEST_F(Monkey, Plays) {
    for (int event = 1; event <= options.events; ++event) {
        if (options.hostile) spoil();
        act();
        returnToGame();
        for (const std::string& error : takeErrors()) {
            if (options.hostile && error.find("decode") != std::string::npos) continue;
            FAIL() << "seed " << options.seed << ", event " << event << ": " << error << "\n" << player.screenText();
        }
        log.clear();
    }
    printLayoutShare();
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    for (int index = 1; index < argc; ++index) {
        const std::string_view option = argv[index];
        if (option == "--hostile") {
            options.hostile = true;
        } else if (option == "--seed" && index + 1 < argc) {
            options.seed = std::strtoull(argv[++index], nullptr, 10);
        } else if (option == "--events" && index + 1 < argc) {
            options.events = std::atoi(argv[++index]);
        } else {
            std::cerr << "usage: cloudroad-monkey [--seed N] [--events N] [--hostile]\n";
            return 2;
        }
    }
    std::cout << "Seed " << options.seed << std::endl;
    return RUN_ALL_TESTS();
}
