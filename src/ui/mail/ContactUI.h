#pragma once

#include "protocol/player.h"
#include "ui/common/UIer.h"
#include "ui/mail/MailCom.h"
#include "util/component/ScrollViewListControlorV.h"

/// Picks friends or guild members: to write to, or to invite into the guild.
class ContactUI : public UIer {
public:
    ContactUI(BaseCom* ctrler, ContactMode mode);

private:
    enum class Tab { FRIEND = 1, LEAGUE = 2 };

    void showTab(Tab tab);
    std::vector<PlayerHeadInfo> listPlayers() const;
    void fillRow(Node& row, const PlayerHeadInfo& player);
    void tick(int64_t uid, bool ticked);
    void tickAll(bool ticked);
    void confirm();

    ContactMode mode_;
    Tab tab_ = Tab::FRIEND;
    std::set<int64_t> ticked_;
    ScrollViewListControlorV<PlayerHeadInfo> players_;
};
