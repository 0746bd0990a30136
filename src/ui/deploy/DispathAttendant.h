#pragma once

#include "ui/attendant/AttendantData.h"
#include "ui/common/UIer.h"

/// Lends one of the player's attendants to the guild for others' fights, or withdraws the one lent.
class DispathAttendant : public UIer {
public:
    explicit DispathAttendant(BaseCom* ctrler);

    void refresh() override;

private:
    void fillRow(Node& row, const AttendantData& attendant, bool lent);

    /// The row of the lent attendant, kept between rebuilds; null while nothing is lent.
    Ref<Widget> selectedItem_;
};
