#pragma once

#include "engine/core/Random.h"
#include "engine/scene/Node.h"

class Picture;
struct ParticlePreset;

/// Emits and draws the particles of a preset around its origin. It starts by itself.
class ParticleSystem : public Node {
public:
    /// A path such as "particles/qipao-01.plist"; the extension may be left out. A missing preset is reported and
    /// emits nothing.
    explicit ParticleSystem(std::string_view path);
    ~ParticleSystem() override;

    /// The preset's path, as it was given.
    const std::string& getPath() const { return path_; }

    /// Emits no more; the particles in flight live on.
    void stopSystem() { emitting_ = false; }
    /// Drops all particles and starts again.
    void resetSystem();
    bool isActive() const { return emitting_; }
    size_t getParticleCount() const { return particles_.size(); }
    /// The node removes itself once it has stopped emitting and its last particle is gone.
    void setAutoRemoveOnFinish(bool enabled) { autoRemove_ = enabled; }

protected:
    void animate(double dt) override;
    void draw(Renderer& renderer, const DrawState& state) override;
    Ref<Node> cloneSelf() const override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        double age, life, size, angle, spin, phase;
    };

    void simulate(double dt);
    void emit();

    std::string path_;
    std::shared_ptr<const ParticlePreset> preset_;
    Ref<Picture> picture_;
    std::vector<Particle> particles_;
    Random random_;
    double elapsed_ = 0;
    double owed_ = 0;
    bool emitting_ = true;
    bool autoRemove_ = false;
};
