#pragma once

#include "ui/attendant/AttendantData.h"
#include "ui/common/UIer.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "util/component/ScrollViewGridControlorV.h"

/// The attendants that an attendant trial may send: the recommended first, then the strongest. A tap picks or drops
/// one; the list closes once the trial's slots are full or nobody is left to pick, and always tells the trial.
class CCMysterySelectAtt : public UIer {
public:
    explicit CCMysterySelectAtt(MysterySelectAttParams params);

    /// Tells the trial first, whatever closes the list.
    void destroy(Task closed = {}) override;
    bool isAttendSelect(int tid) const;
    int getSelectList() const { return int(params_.tSelectList.size()); }
    bool isRecommend(int tid) const;
    const AttendantList& getSortedList() const { return sorted_; }

private:
    void bindWidgets();
    void cancleSelectAttr(int tid);
    void init();
    void updateListItem(Node& cell, const AttendantData& attendant);
    void onClickCell(int tid, bool wasChosen);
    void updateView();
    void finish();

    MysterySelectAttParams params_;
    ScrollViewGridControlorV<AttendantData> grid_;
    AttendantList sorted_;
    bool sortedOnce_ = false;
    bool told_ = false;
};
