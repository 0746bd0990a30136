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
/// A screen is stuck when, for this many events and this long, nothing that can be touched came or went although
/// the back key was pressed this often.
constexpr int kStuckEvents = 200;
constexpr double kStuckSeconds = 120;
constexpr int kStuckBackPresses = 5;

void collectTouchable(Node& node, std::vector<Node*>& found) {
    if (!node.isVisible()) return;
    if (node.findComponent<TouchListener>()) found.push_back(&node);
    for (const Ref<Node>& child : node.getChildren()) collectTouchable(*child, found);
}

/// Where the screen stands: its scene and whatever is shown there that takes touches.
struct Screen {
    Weak<Node> scene;
    std::vector<Weak<Node>> touchable;

    bool operator==(const Screen& other) const {
        return scene && scene == other.scene && touchable == other.touchable &&
               std::ranges::all_of(touchable, [](const Weak<Node>& node) { return bool(node); });
    }
};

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
            ++backPresses_;
            player.back(pause());
        } else if (pick < 0.997) {
            visitBackground();
        } else {
            crossMidnight();
        }
    }

    void spoil() {
        constexpr int kNext = server::Mishaps::kAnyCommand;
        switch (random_.between(0, 90)) {
            case 0: return server.mishaps.delay(kNext, random_.real(0.1, 6));
            case 1: return server.mishaps.refuse(kNext, ResultCode::Failed);
            case 2: return server.mishaps.drop(kNext);
            case 3: return server.mishaps.garble(kNext);
            case 4: return server.mishaps.repeat(kNext);
            case 5: return server.mishaps.truncate(kNext);
            case 6: return server.dropConnections();
            default: return;
        }
    }

    /// Why the screen counts as stuck, or nothing.
    std::optional<std::string> stuck() {
        Screen now = screen();
        if (!(now == still_)) {
            still_ = std::move(now);
            stillSince_ = {.event = 0, .time = server.world().now(), .backPresses = backPresses_};
            return {};
        }
        ++stillSince_.event;
        if (stillSince_.event < kStuckEvents || server.world().now() - stillSince_.time < kStuckSeconds ||
            backPresses_ - stillSince_.backPresses < kStuckBackPresses)
            return {};
        return formatText(
            "for %d events nothing that can be touched has come or gone, and the back key was pressed %d "
            "times",
            stillSince_.event, backPresses_ - stillSince_.backPresses);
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

    static std::vector<Node*> touchableNodes() {
        std::vector<Node*> nodes;
        if (Scene* scene = director().getRunningScene()) collectTouchable(*scene, nodes);
        return nodes;
    }

    static Screen screen() {
        Screen now{.scene = director().getRunningScene()};
        for (Node* node : touchableNodes()) now.touchable.emplace_back(node);
        return now;
    }

    /// The middle of something that a touch would reach.
    Vec2 aim() {
        std::vector<Node*> nodes = touchableNodes();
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

    /// Up to midnight and over it frame by frame, or in one leap of the clock that lands beyond it.
    void crossMidnight() {
        const server::World& world = server.world();
        const double untilMidnight =
            std::max<double>(0, world.dayStart() + server::World::kSecondsPerDay - world.now());
        if (random_.chance(0.5)) return passTime(untilMidnight + random_.real(1, 600));
        passTime(std::max<double>(0, untilMidnight - 2));
        player.wait(3);
    }

    Random random_{options.seed};
    int awayFor_ = 0;
    int backPresses_ = 0;
    Screen still_;
    struct {
        int event = 0;
        int64_t time = 0;
        int backPresses = 0;
    } stillSince_;
};

/// The share of layouts that play opened, and the ones it never reached.
void printLayoutShare() {
    const auto& opened = findings()["layout opened"];
    const auto wasOpened = [&](const std::string& layout) {
        return std::ranges::any_of(opened, [&](std::string_view path) {
            if (path.ends_with(".xml")) path.remove_suffix(4);
            return path.ends_with("/" + layout) || path == layout;
        });
    };
    int total = 0;
    std::vector<std::string> unopened;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("res/ui")) {
        if (entry.path().extension() != ".xml" || entry.path().parent_path().filename() == "styles") continue;
        ++total;
        const std::string layout = entry.path().lexically_relative("res/ui").replace_extension().string();
        if (!wasOpened(layout)) unopened.push_back(layout);
    }
    std::ranges::sort(unopened);
    const int reached = total - int(unopened.size());
    std::cout << "Opened " << reached << " of " << total << " layouts (" << (total ? 100 * reached / total : 0)
              << "%).\nNot opened:";
    for (const std::string& layout : unopened) std::cout << ' ' << layout;
    std::cout << '\n';
}

std::string replay(int event) {
    return formatText("seed %d, event %d (again: ./run monkey --seed %d --events %d%s)", options.seed, event,
                      options.seed, event, options.hostile ? " --hostile" : "");
}

TEST_F(Monkey, Plays) {
    struct ShareOnTheWayOut {
        ~ShareOnTheWayOut() { printLayoutShare(); }
    } share;
    for (int event = 1; event <= options.events; ++event) {
        if (options.hostile) spoil();
        act();
        returnToGame();
        for (const std::string& error : takeErrors()) {
            if (options.hostile && error.find("decode") != std::string::npos) continue;
            FAIL() << replay(event) << ": " << error << "\n" << player.screenText();
        }
        if (const auto why = stuck())
            FAIL() << replay(event) << ": the screen is stuck: " << *why << "\n" << player.screenText();
        log.clear();
    }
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
