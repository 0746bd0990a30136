#include "ui/talisman/TalismanCom.h"

#include "Game.h"
#include "config/StringTable.h"
#include "types/ChatType.h"
#include "ui/talisman/TalismanDB.h"

GAME_MODULE(TalismanCom)

TalismanCom::TalismanCom() {
    registerNetHandler(
        cmd::TalismanList, [](const s2c_talisman_list& list) { Game.talismanDB->handleTalismanList(list); }, true,
        true);
    registerNetHandler(
        cmd::TalismanNew, [](const s2c_talisman_new& added) { Game.talismanDB->handleNewTalismans(added); }, true,
        true);
    registerNetHandler(
        cmd::TalismanUpdate, [](const s2c_talisman_update& update) { Game.talismanDB->handleTalismanUpdate(update); },
        true, true);
}

// ---- Requests

void TalismanCom::reqToGetTalismanList(Task done) {
    // The standing handler has applied the list by the time this runs.
    request(cmd::TalismanList, {0}, [done](const s2c_talisman_list& list) {
        if (list.code == 0) done();
    });
}

void TalismanCom::reqToTalismanStreng(int64_t id, Done done) {
    request(cmd::TalismanStreng, {id}, [done](const CodeReply& reply) {
        Game.notify(cmd::TalismanStreng, reply);
        done(reply.code);
    });
}

void TalismanCom::reqToTalismanUpStar(int64_t id, const std::vector<int64_t>& sameTemplate,
                                      const std::vector<int64_t>& anyTemplate, Task done) {
    request(cmd::TalismanUpStar, {id, counted(sameTemplate), counted(anyTemplate)},
            [this, id, done](const CodeReply& reply) {
                Game.notify(cmd::TalismanUpStar, reply);
                if (reply.code != 0) return;
                openTalismanUpgradeStarSuccUI(id);
                done();
            });
}

void TalismanCom::reqLockTalisman(const std::vector<int64_t>& ids) {
    request(cmd::TalismanLock, {1, counted(ids)}, [](const CodeReply& reply) {
        Game.notify(cmd::TalismanLock, reply);
        if (reply.code == 0) Game.tipMsg(stringCfgCom.content("talisman_tips_lock_succ"));
    });
}

void TalismanCom::reqUnlockTalisman(const std::vector<int64_t>& ids) {
    request(cmd::TalismanLock, {0, counted(ids)}, [](const CodeReply& reply) {
        Game.notify(cmd::TalismanLock, reply);
        if (reply.code == 0) Game.tipMsg(stringCfgCom.content("talisman_tips_unlock_succ"));
    });
}

void TalismanCom::reqCombineTalisman(int itemTid, int64_t count) {
    request(cmd::TalismanCombine, {itemTid, count},
            [](const CodeReply& reply) { Game.notify(cmd::TalismanCombine, reply); });
}

void TalismanCom::reqTalismanDecompose(const std::vector<int64_t>& ids) {
    request(cmd::TalismanDecompose, {counted(ids)},
            [](const CodeReply& reply) { Game.notify(cmd::TalismanDecompose, reply); });
}

void TalismanCom::reqToShareTalisman(std::optional<int64_t> id, std::optional<int> channel, Task done) {
    request(cmd::TalismanShare, {channel.value_or(toInt(E_CHAT_CHANNEL::CN_WORLD)), id.value_or(0)},
            [done](const CodeReply& reply) {
                if (reply.code == 0) Game.tipMsg(stringCfgCom.content("share_tips_2"));
                done();
            });
}

void TalismanCom::reqResetTalisman(int64_t id) {
    request(cmd::TalismanReset, {id});
}

void TalismanCom::reqActiveSoul(int64_t id) {
    request(cmd::TalismanSoulActive, {id}, [](const CodeReply& reply) {
        if (reply.code == 0) Game.notify(cmd::TalismanSoulActive);
    });
}

void TalismanCom::reqUpgradeSoul(int64_t id, int type, int cell) {
    request(cmd::TalismanSoulUpgrade, {id, type, cell}, [](const CodeReply& reply) {
        if (reply.code == 0) Game.notify(cmd::TalismanSoulUpgrade);
    });
}

// ---- Views

void TalismanCom::openTalismanUI() {
    notYetBuiltOpener("TalismanCom::openTalismanUI");
}

void TalismanCom::openTalismanDetailUI(int64_t /*talismanId*/, int /*tab*/) {
    notYetBuiltOpener("TalismanCom::openTalismanDetailUI");
}

void TalismanCom::openTalismanUpgradeStarSuccUI(int64_t /*talismanId*/) {
    notYetBuiltOpener("TalismanCom::openTalismanUpgradeStarSuccUI");
}

void TalismanCom::openTalismanDecomposeTipsUI(const TalismanDecomposeTipsParams& /*params*/) {
    notYetBuiltOpener("TalismanCom::openTalismanDecomposeTipsUI");
}

void TalismanCom::openGetNewTalismanUI(const TalismanData& /*talisman*/) {
    notYetBuiltOpener("TalismanCom::openGetNewTalismanUI");
}

void TalismanCom::openTalismanShareUI(int /*tid*/, std::optional<TalismanData> /*talisman*/,
                                      TalismanShareState /*state*/) {
    notYetBuiltOpener("TalismanCom::openTalismanShareUI");
}

void TalismanCom::openTalismanChipTipsUI(int /*chipTid*/) {
    notYetBuiltOpener("TalismanCom::openTalismanChipTipsUI");
}

void TalismanCom::openTalismanBagUI(int /*mode*/) {
    notYetBuiltOpener("TalismanCom::openTalismanBagUI");
}

void TalismanCom::openTalismanStarTipsUI(const TalismanData& /*talisman*/) {
    notYetBuiltOpener("TalismanCom::openTalismanStarTipsUI");
}

void TalismanCom::openTalismanSoulMasterTipsUI(const TalismanData& /*talisman*/, int /*type*/) {
    notYetBuiltOpener("TalismanCom::openTalismanSoulMasterTipsUI");
}

void TalismanCom::openTalismanSoulMasterUpgradeUI(const TalismanData& /*talisman*/, int /*type*/) {
    notYetBuiltOpener("TalismanCom::openTalismanSoulMasterUpgradeUI");
}

// ---- Drawing

TalismanSpines TalismanCom::createTalismanSpine(Node* /*panel*/, int /*tid*/, std::optional<int> /*star*/,
                                                bool /*forceExtra*/, bool /*centred*/) {
    notYetBuilt("TalismanCom::createTalismanSpine");
    return {};
}

std::string TalismanCom::getStarTexturePath(int64_t stars) {
    return formatText("uires/common/star%d.png", stars <= 5 ? 1 : stars <= 9 ? 2 : 3);
}

std::string TalismanCom::getPosBadgePath(int position) {
    constexpr std::array kBadges = {"uires/fonts/word/font_bz9.png", "uires/fonts/word/font_bz6.png",
                                    "uires/fonts/word/font_bz8.png"};
    return kBadges[size_t(std::clamp(position, 1, 3) - 1)];
}

void TalismanCom::updateStarPanel(Node& /*panel*/, const std::vector<Node*>& /*images*/, int /*star*/) {
    notYetBuilt("TalismanCom::updateStarPanel");
}

void TalismanCom::updateTailsmanCardWidget(Node& /*card*/, const TalismanData& /*talisman*/) {
    notYetBuilt("TalismanCom::updateTailsmanCardWidget");
}

void TalismanCom::updateTalismanSKillItem(Node& /*cell*/, const SkillData& /*skill*/) {
    notYetBuilt("TalismanCom::updateTalismanSKillItem");
}

void TalismanCom::updateTalismanSkillWidget(Node& /*widget*/, const SkillData& /*skill*/) {
    notYetBuilt("TalismanCom::updateTalismanSkillWidget");
}

void TalismanCom::showAttrTips(int /*tid*/, int /*levelBefore*/, int /*levelAfter*/, int /*starBefore*/,
                               int /*starAfter*/) {
    notYetBuilt("TalismanCom::showAttrTips");
}

void TalismanCom::fillRecommendedTalismans(Node&, const std::vector<int>&) {
    notYetBuilt("TalismanCom::fillRecommendedTalismans");
}
