#pragma once

#include <memory>

#include "types/DeployType.h"
#include "ui/deploy/CCDeployUIBase.h"
#include "ui/deploy/deployParams.h"

class delegateDeploy;

/// The line-up editor of one kind of fight or one world-map troop: five attendant positions and three talisman slots,
/// filled from the paged lists by tapping or dragging cards, with the line-up's power, its race resonance and guild
/// help attendants. The rules belong to the rules object; the editor asks it, changes the line-up through it, and
/// redraws. It saves the line-up, and never starts a fight itself.
class CCDeployUI : public CCDeployUIBase {
public:
    CCDeployUI(BaseCom* ctrler, DeployParamsRef params);

    /// Asks first when the line-up has changed.
    void destroy(Task closed = {}) override;
    void onClose() override { destroy(); }
    void notify(Topic topic, const EventData& data) override;

    const std::shared_ptr<delegateDeploy>& getDelegate() const { return delegate; }
    bool checkCurDeployChange() const;
    // What a tap or a drop does, for the cards and for the guide.
    void onSelectAttClicked(const LeagueHelpAttData& entry, std::optional<int> position = {});
    void onCancelSelectAtt(int tid);
    void onDragDelpoyAttItemToTarget(int fromPosition, int toPosition);
    void onSelectTalismanClicked(int64_t key, int pos);
    void onDragListTailsmanItemToTarget(int64_t key, int pos, int slot);
    void onCancelTalismanSelect(int64_t key);
    void onClickBtnSaveDeploy();
    void onClickBtnCalcMaxDeploy();

    /// "bench": the list card of the first attendant in view that is not in the line-up yet, while a position is
    /// free; the list itself, which counts as done, when there is none.
    Node* seekGuideWidget(std::string_view path) override;
    bool checkViewGuideCanSkip(Node& widget, int guideId) override;

protected:
    void onEnter() override;
    void onChangePageType(DEPLOY_PAGE_TYPE oldType, DEPLOY_PAGE_TYPE newType) override;
    void onAttendantBtnClicked(Node& button) override;
    void onTalismanBtnClicked(Node& button) override;
    void updateListAttItem(Node& card, const LeagueHelpAttData& entry, int row, int column) override;
    void updateListTailsmanItem(Node& card, const TalismanData& entry, int row, int column) override;
    void updateListSkillItem(Node& card, const DeployEntry& entry, int row, int column) override;
    void showPageItem(const std::vector<Ref<Node>>& cards) override;

private:
    // ---- Set-up
    void setDelegate();
    void bindWidgets();
    void registerEvent();
    void init();
    void initDetailView();
    void initPanelView();
    void createRoleSpine();
    void initSpecialDupTips();
    void saveLastDeploy();

    // ---- Drawing
    void initSelectedList();
    void updateView();
    void updateAttendantShowList(std::optional<DEPLOY_LIST_FLAG> flag = {});
    void updateTalismanShowList(std::optional<DEPLOY_LIST_FLAG> flag = {});
    void updateTipsView(size_t listSize);
    void initAttendantDeployView();
    void initTalismanDeployView();
    void updateUseHelpAttInfo();
    void updateRedView();
    /// The add cell of the player's own place in the help list, made once per card.
    void showAddCell(Node& card, bool shown);

    // ---- Gestures
    const DeployDropTargets& getDragAttItemTagetList();
    const DeployDropTargets& getTailsmanDragTargetList();
    void bindListAttItemDrag(Widget& face, const LeagueHelpAttData& entry);
    void bindDeloyAttItemDrag(Widget& face, int position);
    void bindListTailsmanItemDrag(Widget& face, const TalismanData& entry);
    void onClickListAttItem(Widget& face, const LeagueHelpAttData& entry);
    void onClickListTailsmanItem(Widget& face, const TalismanData& entry);
    void onDragListAttItemToTarget(Widget& face, const LeagueHelpAttData& entry, Node& target, int position);

    // ---- Buttons
    void onSwitchClick(Node& button);
    void onClickBtnPageLeft();
    void onClickBtnPageRight();
    void onBtnTipsClicked();
    void onOpenDispathAttdant();

    // ---- Saving and closing
    void checkDeployCallBack();
    void onCloseView();
    void destroyView(Task closed = {});
    /// Puts the positions, slots and help marks of the opening back into the stored line-up.
    void restoreLastDeploy();

    // ---- Presentation
    void showViewAnimation();
    void hidePageItem(const std::vector<Ref<Node>>& cards);
    void initPanDetail();
    void dealWithAttrData();
    void initHaloView();
    void playHaloSpine();
    void playHaloAnimation(Node& holder);

    DeployParamsRef m_params;
    std::shared_ptr<delegateDeploy> delegate;
    std::vector<int> m_lastDeployAtt;
    std::vector<int64_t> m_lastDeployTails;
    /// The help marks of the opening, by template id.
    std::vector<std::pair<int, int64_t>> m_lastHelpMarks;
    bool m_bDragAttendantGuide = false;
    std::optional<DeployDropTargets> m_tDragAttItemTaget;
    std::optional<DeployDropTargets> m_tDragTailsmanTarget;
    std::optional<int64_t> m_nCurPower;
    std::optional<int> m_should_show_race;
    /// The final close has begun, so the close button asks nothing more.
    bool closing_ = false;
};
