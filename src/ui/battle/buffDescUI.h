#pragma once

#include <optional>

#include "ui/common/UIer.h"

enum class EBatSide;

/// Names and describes a buff that the player tapped on the battle screen; any tap closes it.
class buffDescUI : public UIer {
public:
    buffDescUI(int buffId, std::optional<double> posY = {});

    /// Where the panel stands for a buff of that side: above the own side's cards, or below the enemy's.
    static double panelYFor(EBatSide side);
    /// Opens it for a buff of that side.
    static void open(int buffId, EBatSide side);

    int getBuffId() const { return m_id; }

private:
    int m_id = 0;
    std::optional<double> m_posY;
};
