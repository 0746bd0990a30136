/*
 * Plays twenty looping skeletons and a particle system, counting the allocations of one second of
 * frames and then timing single frames, with rehearseFrame in place of real drawing.
 */
#include "Bench.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/art/ArtSource.h"
#include "engine/core/Services.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

BENCH(FiguresAtPlay) {
    constexpr int kFigures = 20;
    installArt();
    const Ref<Scene> scene = make<Scene>();
    director().replaceScene(scene);
    for (int i = 0; i < kFigures; ++i) {
        auto& figure = scene->emplace<SkeletonNode>("battle/model/11/skeleton", 0.5);
        figure.setPosition(320, 40 * i);
        figure.setAnimation(0, "attack", true);
        // The empty handler gives each finished loop a listener, so delivering the event is
        // measured too.
        figure.setEventHandler(SkeletonEventKind::complete, {&figure, [] {}});
    }
    scene->emplace<ParticleSystem>("particles/fubjiemjian").setPosition(320, 568);
    const auto frame = [] {
        director().step(1.0 / 60);
        renderer().rehearseFrame();
    };
    const auto aSecond = [&] {
        for (int i = 0; i < 60; ++i) frame();
    };
    // One uncounted second comes first, keeping allocations made only at the start out of the
    // figure.
    aSecond();
    reportFigure("a second of 20 figures and particles", allocationsIn(aSecond), 0, "allocs");
    reportFigure("a frame of 20 figures and particles", secondsPerCall(frame) * 1000, 2, "ms");
    director().clearScenes();
    shutDownServices();
}
