#include "ui/activity/ActivityPages.h"

#include "engine/core/Findings.h"

InvestmentActUI::InvestmentActUI() {
    notYetBuilt("InvestmentActUI::InvestmentActUI");
}

ActivityKillMon::ActivityKillMon(const Node& /*cellTemplate*/, const Node& /*rewardTemplate*/, int /*activityId*/,
                                 Node* /*bar*/) {
    notYetBuilt("ActivityKillMon::ActivityKillMon");
}

activityHonorableGifts::activityHonorableGifts(const Node& /*cellTemplate*/, const Node& /*rewardTemplate*/,
                                               int /*activityId*/, Node* /*bar*/) {
    notYetBuilt("activityHonorableGifts::activityHonorableGifts");
}

SeriesRcg& SeriesRcg::decorate(Node& panel, UIer& /*hub*/) {
    notYetBuilt("SeriesRcg::decorate");
    return panel.component<SeriesRcg>();
}

void SeriesRcg::setId(int /*activityId*/) {
    notYetBuilt("SeriesRcg::setId");
}

void SeriesRcg::initSeries(int /*activityId*/) {
    notYetBuilt("SeriesRcg::initSeries");
}

void SeriesRcg::refresh() {
    notYetBuilt("SeriesRcg::refresh");
}
