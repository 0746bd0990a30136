#pragma once

#include "ui/common/UIer.h"

struct AttendantData;

/// Presents the attendant that takes another card's place in the middle of a scripted fight: its figure, what it does
/// and its skill. The fight waits while it is open; it cannot be closed in its first two seconds, and closing it sends
/// the figure into the card's place.
class CCBatAttDesc : public UIer {
public:
    /// Seconds before a tap closes it, and of the figure's flight into its place.
    static constexpr double kCloseDelay = 2;
    static constexpr double kFlyTime = 0.5;

    CCBatAttDesc(const AttendantData& attendant, int swapId, Vec2 screenPoint, Task onClose);

    static void open(const AttendantData& attendant, int swapId, Vec2 screenPoint, Task onClose);

private:
    void showFigure(const AttendantData& attendant);
    void onMaskClicked();

    double _closeTime = 0;
    Vec2 _pos;
    Task _callback;
    bool closing_ = false;
};
