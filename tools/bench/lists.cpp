#include "Bench.h"
#include "engine/core/Services.h"
#include "engine/scene/Director.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "util/component/ScrollViewListControlorV.h"

namespace {

double scrollingFrame(int rows) {
    constexpr double kStride = 37, kRange = 5000;
    const Ref<Scene> scene = make<Scene>();
    director().replaceScene(scene);
    auto& view = scene->emplace<ScrollView>(Size{600, 900});
    const Ref<Panel> model = make<Panel>(Size{600, 100});
    model->emplace<Text>().setName("txt");
    ScrollViewListControlorV<int> list;
    list.attach(view, *model, {&view, [](Node& row, int item) { row.at<Text>("txt").setString(item); }});
    list.setDataList(std::vector<int>(rows, 1));
    double offset = 0;
    const double seconds = secondsPerCall([&] {
        offset = std::fmod(offset + kStride, kRange);
        view.setInnerContainerPosition({0, -offset});
        director().step(1.0 / 60);
    });
    director().clearScenes();
    return seconds;
}

}  // namespace

BENCH(Lists) {
    // A frame costs the same whatever the number of rows, and so little that a busy spell of the machine moves either
    // measure far: the two take turns in rounds until two rounds agree.
    const std::vector<double> frames =
        steadyLeasts({[] { return scrollingFrame(100); }, [] { return scrollingFrame(100000); }});
    reportFigure("a scrolling frame, 100,000 rows against 100", frames[1] / frames[0], 1.1, "x");
    shutDownServices();
}
