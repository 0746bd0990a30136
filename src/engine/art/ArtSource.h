#pragma once

#include <map>
#include <string>

#include "engine/art/ArtCatalogue.h"
#include "engine/audio/Audio.h"
#include "engine/render/Pictures.h"
#include "engine/text/PictureFont.h"

/// Stands in, from a catalogue, for the pictures, picture fonts and sounds that have no file.
class ArtSource : public PictureSource, public Owner {
public:
    explicit ArtSource(const ArtCatalogue& catalogue) : catalogue_(catalogue) {}

    Ref<Picture> findPicture(std::string_view path) override;
    std::optional<PictureFont> findFont(std::string_view path) const;
    std::optional<SoundSamples> findSound(std::string_view path) const;
    /// What synthesises the sound on any thread; null when there is no recipe for it.
    Audio::Making soundMaking(std::string_view path) const;
    /// Whether a recipe stands for the file; asked again and again of the same paths, so each answer is kept.
    bool provides(std::string_view path) const;

private:
    bool findsRecipeFor(std::string_view path) const;

    const ArtCatalogue& catalogue_;
    mutable std::map<std::string, bool, std::less<>> provided_;
};

/// Lets the standard catalogue answer for missing files until the services are shut down.
void installArt();
