#pragma once

#include "protocol/player.h"
#include "protocol/slg.h"
#include "ui/common/UIer.h"

/// The panel of a castle on the world map: its owner, its place, level and prosperity, and either the player's own
/// controls (protection, what attackers could take, buying prosperity back, going home) or those towards another
/// player (friend, mail, chat, favourite, spy, and attack or a guild mate's garrison).
class CCSlgPlayerInfo : public UIer {
public:
    CCSlgPlayerInfo(MirrorPlayer owner, WorldCastleRecord castle);

    void notify(Topic topic, const EventData& data) override;
    void onSecondEvent(double dt) override;

    /// The protection's countdown: none once it has ended, "forever" past thirty days.
    static std::optional<std::string> protectionText(double secondsLeft);

    bool isOwnCastle() const;
    bool isLeagueMate() const;

private:
    void drawHead();
    void drawInfo();
    void drawProsperity();
    void drawBottom();
    void drawRobbable();
    void drawNewPlayerRow();
    void stepProtection();

    void toggleFriend();
    void writeMail();
    void chat();
    void spy();
    void attack();
    void afterFullResources();
    void openPicker();
    void help();
    void recallHelp();
    void buyProsperity();

    MirrorPlayer owner_;
    WorldCastleRecord castle_;
    bool ticking_ = false;
};
