/*
 * Emits, moves and draws particles as a catalogue entry describes. Each frame `animate` runs
 * `simulate`, which ages and moves the living, drops the spent and then emits what is owed; `draw`
 * derives fade, size and sideways drift from each particle's age without changing it. The room
 * reserved in the constructor is also the limit on living particles, so it has to be set before
 * the first emission.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/anim/SkeletonData.h"
#include "engine/art/ArtCatalogue.h"
#include "engine/core/Findings.h"
#include "engine/core/Services.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"

namespace {

constexpr std::string_view kKind = "particles";
constexpr size_t kMostParticles = 500;
/// The shares of its life over which a particle fades in and out.
constexpr double kFadeIn = 0.12;
constexpr double kFadeOut = 0.35;
constexpr double kWarmUpStep = 0.1;
/// The steps in which a snapped particle fades: a twentieth, which in a picture as faint as the mist is under two
/// levels of a channel.
constexpr double kSnappedFade = 1.0 / 20;
/// Radians a second of the sideways drift.
constexpr double kWobbleRate = 2.2;

/// "LOW,HIGH", or one number for both.
struct Range {
    Range(const ArtParams& params, std::string_view name, double fallback) {
        const std::vector<double> numbers = params.numbers(name);
        low = numbers.empty() ? fallback : numbers.front();
        high = numbers.empty() ? fallback : numbers.back();
    }
    double pick(Random& random) const { return random.real(low, high); }

    double low, high;
};

}  // namespace

/// The options of a catalogue entry of the kind "particles"; docs/animation.md explains them.
struct ParticlePreset {
    explicit ParticlePreset(const ArtParams& params)
        : picture(formatText("art:%s c=%s", params.text("shape", "fx_mote"), params.text("c", "white"))),
          rate(params.number("rate")),
          burst(params.number("burst")),
          duration(params.number("duration")),
          fall(params.number("fall")),
          drag(params.number("drag")),
          grow(params.number("grow", 1)),
          wobble(params.number("wobble")),
          additive(params.number("add") != 0),
          warm(params.number("warm") != 0),
          snapped(params.number("snap") != 0),
          x(params, "x", 0),
          y(params, "y", 0),
          life(params, "life", 1),
          speed(params, "speed", 0),
          angle(params, "angle", 0),
          size(params, "width", 16),
          spin(params, "spin", 0) {
        // `draw` divides by the life, so neither end of the range may be 0.
        if (std::min(life.low, life.high) <= 0) fail("'life' must be above 0");
    }

    std::string picture;
    double rate, burst, duration, fall, drag, grow, wobble;
    bool additive, warm;
    /// Each particle lands on whole pixels of the screen and fades in steps of `kSnappedFade`, so that a slow and
    /// faint one changes the frame only when it has moved a pixel or faded a step.
    bool snapped;
    Range x, y, life, speed, angle, size, spin;
};

namespace {

std::shared_ptr<const ParticlePreset> loadPreset(std::string_view path) {
    const std::string file = path.ends_with(".plist") ? std::string(path) : formatText("%s.plist", path);
    const std::optional<Recipe> recipe = ArtCatalogue::standard().find(kKind, file);
    if (!recipe) noteUnresolved(kKind, file);
    try {
        return std::make_shared<ParticlePreset>(recipe ? recipe->params : ArtParams());
    } catch (const std::exception& error) {
        // Only a catalogue entry can fail here, since empty options fall back to a life of 1;
        // `recipe` is therefore set.
        trap([&] { fail("%s: %s", recipe->origin, error.what()); });
        return std::make_shared<ParticlePreset>(ArtParams());
    }
}

}  // namespace

ParticleSystem::ParticleSystem(std::string_view path)
    : path_(path), preset_(loadPreset(path)), random_(service<Random>().next()) {
    // The most that can live at once: the burst, what the rate emits during the longest life and
    // one step more, and one for rounding. A burst of 5, a rate of 10 and a life of 2 make 5 + 21
    // + 1 = 27.
    const double most = preset_->burst + preset_->rate * (preset_->life.high + kWarmUpStep) + 1;
    particles_.reserve(size_t(std::clamp(most, 1.0, double(kMostParticles))));
    resetSystem();
    setAnimating(true);
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    owed_ = preset_->burst;
    emitting_ = true;
    // A warm system starts as if it had long been running: it is simulated in short steps for one
    // longest life, about 20 steps for a life of 2. These steps also count towards `duration`.
    for (double time = 0; preset_->warm && time < preset_->life.high; time += kWarmUpStep) simulate(kWarmUpStep);
}

void ParticleSystem::animate(double dt) {
    simulate(dt);
    // Waits for the last particle to fade, not just for the emission to end. A system with a rate
    // and no duration never gets here.
    if (autoRemove_ && !emitting_ && particles_.empty()) removeFromParent();
}

void ParticleSystem::simulate(double dt) {
    for (Particle& particle : particles_) {
        particle.age += dt;
        // The drag factor stops at 0, because a long step would otherwise turn the particle round:
        // a drag of 4 over 0.5 seconds would give -1.
        particle.velocity = (particle.velocity - Vec2{0, preset_->fall * dt}) * std::max(1 - preset_->drag * dt, 0.0);
        particle.position = particle.position + particle.velocity * dt;
        particle.angle += particle.spin * dt;
    }
    // Comes before the emission, so that the spent make room for new ones, and leaves `draw` only
    // ages below the life.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    if (!emitting_) return;

    elapsed_ += dt;
    // The fraction is carried over: a rate of 25 over 0.1 seconds owes 2.5, emits 2 and keeps 0.5.
    // The cap bounds the loop after a long frame. The burst waits in `owed_` and comes out in the
    // first step.
    for (owed_ = std::min(owed_ + preset_->rate * dt, double(kMostParticles)); owed_ >= 1; --owed_) emit();
    // Without a rate the emission ends after the step that let out the burst; with one, a duration
    // of 0 or less means without end.
    emitting_ = preset_->rate > 0 && (preset_->duration <= 0 || elapsed_ < preset_->duration);
}

void ParticleSystem::emit() {
    // When full, the particle is dropped and still counts as paid, so no backlog builds up.
    if (particles_.size() == particles_.capacity()) return;
    const ParticlePreset& preset = *preset_;
    const Affine heading = turnAndScale(preset.angle.pick(random_), 1, 1);
    const double spin = preset.spin.pick(random_);
    // `y` is negated, so a positive option places the particle lower, the way `fall` pulls.
    particles_.push_back({.position = {preset.x.pick(random_), -preset.y.pick(random_)},
                          .velocity = heading.apply({0, preset.speed.pick(random_)}),
                          .age = 0,
                          .life = preset.life.pick(random_),
                          .size = preset.size.pick(random_),
                          .angle = spin == 0 ? 0 : random_.real(0, 360),
                          .spin = spin,
                          .phase = random_.real(0, 7)});
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
    if (particles_.empty()) return;
    if (!picture_) picture_ = pictures().get(preset_->picture);
    const Size shape = picture_->getSize();
    if (shape.width <= 0) return;

    for (const Particle& particle : particles_) {
        const double spent = particle.age / particle.life;
        // The smallest of the two ramps and 1: at 0.06 of its life a particle is half faded in, at
        // 0.825 half faded out.
        double alpha = std::min({spent / kFadeIn, (1 - spent) / kFadeOut, 1.0});
        if (preset_->snapped) alpha = std::round(alpha / kSnappedFade) * kSnappedFade;
        // The size is a width on screen before the outer transform, so the picture's own width is
        // divided out. A size of 16 that grows to 2 is 24 halfway, which is a scale of 0.75 for a
        // picture 32 wide.
        const double scale = particle.size * (1 + (preset_->grow - 1) * spent) / shape.width;
        // The sway is added only for drawing and never enters the position, so it does not build
        // up.
        const Vec2 drift{preset_->wobble * std::sin(particle.phase + particle.age * kWobbleRate), 0};
        DrawState own = state.transformed(turnAndScale(particle.angle, scale, scale, particle.position + drift))
                            .tinted(Color().withAlpha(uint8_t(alpha * 255)));
        if (preset_->snapped) own.transform = renderer.snapOrigin(own.transform);
        if (preset_->additive) own.blend = BlendMode::Additive;
        renderer.drawPicture(*picture_, {-shape.width / 2, -shape.height / 2, shape.width, shape.height}, own);
    }
}

// Built from the path alone, so the copy starts its own emission and takes over no living
// particles.
Ref<Node> ParticleSystem::cloneSelf() const {
    return make<ParticleSystem>(path_);
}
