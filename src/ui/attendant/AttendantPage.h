#pragma once

#include "ui/attendant/AttendantData.h"
#include "ui/common/UIer.h"

/// A page inside the detail hub, which shows one attendant: the player's own, or one from another player's list.
class AttendantPage : public UIer {
public:
    void setAttendantId(int tid) { data_.tid = tid; }
    /// Reads the record again.
    void updateData();
    /// Draws the page.
    virtual void init() = 0;

protected:
    AttendantPage(std::string_view layout, const AttendantData& attendant, AttendantList list = {},
                  bool isOther = false);

    AttendantData data_;
    const bool isOther_;

private:
    AttendantList list_;
};

/// From the list for another player's attendant, else from the store.
AttendantData findAttendantRecord(int tid, const AttendantList& list, bool isOther);
/// Replaces what the panel holds by the idle figure of that skin, standing at its bottom.
void showAttendantFigure(Node& panel, int skin, double scale);
/// Fills a node of the style `attendantValues` with the attendant as it is, or would be, at that step.
void showValuesAtStep(Node& column, const AttendantData& attendant, int breach, bool asItIs = false);
/// Fills a node of the style `skillCard`, and lets a tap open the skill's description.
void showAttendantSkill(Node& card, int tid, int skill);
