#pragma once

#include "ui/attendant/AttendantData.h"
#include "ui/common/Spine.h"

/// The moving parts of the pellet page: the liquid in each hole, the lines to the centre, and the centre itself.
/// Holes count from 1, and a quality of 0 is none.
class PelletEffects : public Component {
public:
    explicit PelletEffects(Node& page);

    Node& cell(int index) const;
    /// `share` is from 0 to 1.
    void showFill(int index, int quality, double share);
    void showLine(int index, int quality);
    void playActivation(int index, int quality);
    /// The liquid takes a second to reach its new level; a further wash meanwhile drops `settled`.
    void playWash(int index, int quality, double share, Task settled);

    void showCentre(E_ATTENDANT_RACE race, int pageQuality);
    /// As `showCentre`, with a burst when the quality is new.
    void changeCentre(E_ATTENDANT_RACE race, int pageQuality);
    void burstRing();
    /// Names the page's bonus for a moment, once for each change.
    void announceBonus(int pageQuality);

private:
    Spine& effect(Node& host, std::string_view name, std::string_view path = {});

    int centreQuality_ = 0;
    int announcedQuality_ = 0;
};
