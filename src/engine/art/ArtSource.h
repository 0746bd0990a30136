#pragma once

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
    bool provides(std::string_view path) const;

private:
    const ArtCatalogue& catalogue_;
};

/// Lets the standard catalogue answer for missing files until the services are shut down.
void installArt();
