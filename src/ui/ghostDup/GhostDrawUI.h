#pragma once

#include <optional>
#include <set>
#include <variant>

#include "engine/core/Saturating.h"
#include "protocol/ghost_dup.h"
#include "protocol/limits.h"
#include "ui/attendant/AttendantData.h"
#include "ui/common/UIer.h"
#include "ui/talisman/TalismanData.h"

class GhostDupCom;
class Spine;

/// The card draw between tower floors: a row of face-down cards, changed or previewed at a price, of which the
/// player picks one; the picked card is flipped and shown, then the others turn over.
class GhostDrawUI : public UIer {
public:
    using Card = std::variant<AttendantData, TalismanData>;

    GhostDrawUI(GhostDupCom* ctrler, const s2c_ghost_dup_draw& record);
    void destroy(Task closed = {}) override;

    void setData(const s2c_ghost_dup_draw& record);
    /// The card data of each offered id, in slot order.
    std::vector<Card> getList() const;
    int changesLeft() const { return lackOf(GhostDupRule::kDrawChanges, m_change_times); }
    int previewsLeft() const { return lackOf(GhostDupRule::kDrawPreviews, m_view_times); }
    bool isShowView() const { return m_is_show_view; }
    std::optional<int> getSelected() const { return m_cur_selected; }
    int64_t getTotalValue() const { return m_total_value; }

private:
    void initView(bool animated);
    void fillSlot(Node& slot, const Card* card);
    void showFaceDown(Node& slot);
    void showVeiled(Node& slot);
    void flip(Node& slot, Task followUp = {});
    void onSelect(int slot);
    void onBtnChangeClicked();
    void onBtnShowClicked();
    void playRestAction();
    void slideCards();
    Spine& animOf(Node& slot, std::string_view face);
    Node* slotAt(int index);

    s2c_ghost_dup_draw m_data;
    int m_draw_type = 0;
    std::vector<int> m_draw_list;
    int m_change_times = 0;
    int m_view_times = 0;
    int64_t m_total_value = 0;
    bool m_is_show_view = false;
    std::optional<int> m_cur_selected;
    std::set<int> flipped_;
    /// While a change slides the old cards out.
    bool blocked_ = false;
};
