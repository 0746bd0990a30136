#pragma once

#include "ui/common/UIer.h"

class Text;
struct RoleAttrAdd;
struct ToolAdd;

/// The overlay in which gained items fly to the HUD and a change of the fight power is shown.
class PerformView : public UIer {
public:
    explicit PerformView(BaseCom* ctrler);

    /// Flies an icon for each entry to the target, which flashes and pulses at each arrival.
    void flyTools(const ToolAdd& gain, Node& target);
    /// Starts anew when a figure is showing.
    void playPowerUp(const RoleAttrAdd& change);
    /// Nothing flies, and no figure plays.
    bool shouldClose() const { return getChildren().size() == 1 && !isPlayPowerUp_; }
    static std::vector<std::string> getIcon(const ToolAdd& gain);

protected:
    int defaultZOrder() const override { return UIZorder::ToolGain; }

private:
    void launch(const std::string& icon, int index, Node& target);
    void playLight();
    void slideAndFade(Text& label, bool upwards);

    double restingHeight_ = 0;
    bool isPlayPowerUp_ = false;
};
