#pragma once

#include "protocol/slg.h"
#include "ui/slg/slgActor/BaseActor.h"

class SlgActorLayout;
class Widget;

/// A player's castle on the map: its figure by level or as ruins, its area decal, prosperity bar and protection
/// shield, the owner's name in green on the own castle and in yellow on the others, and beside the plate the defence
/// troop: on the own castle its first attendant or a button to set it up, on a guild mate's the button that sends it
/// to help.
class WorldCastel : public MapActor<WorldCastleRecord> {
public:
    explicit WorldCastel(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::Castle) {}
    void setActorLayout(SlgActorLayout& layout) { layout_ = &layout; }
    SlgActorLayout* getActorLayout() const { return layout_; }
    void updateInfo(const WorldCastleRecord* record) override;
    void attachWidget() override;
    void onDestroy() override;
    double calcNameContentWidth() const override;
    void adjustNamePosX() override;

    const std::string& getName() const { return node().getName(); }
    Node* getChildByName(std::string_view name) const { return node().find(name); }
    /// Whether the protection shield stands over the castle.
    bool isShieldShown() const { return shield_ && shield_->isVisible(); }

    /// The name of the own castle's widget, which the guide points at.
    static constexpr std::string_view kOwnCastle = "my_castle";
    static constexpr uint32_t kOwnInk = 0x9eff61;
    static constexpr uint32_t kOtherInk = 0xffd117;
    static constexpr std::string_view kOwnPlate = "board_dk201.png";
    static constexpr std::string_view kOtherPlate = "other_dt02.png";
    static constexpr std::string_view kShield = "slghuzhao";
    static constexpr std::string_view kAreaDecal = "slg_castle_area";
    /// The most troops that may help one castle.
    static constexpr int kHelpersParam = 186;
    static constexpr double kLeastPlateWidth = 130;
    static constexpr double kNameExtra = 35;
    static constexpr int kControlsZ = 1000;
    static constexpr double kAddTroopScale = 0.7;

private:
    void drawFigure(const WorldCastleRecord& castle);
    void showShield(bool shown);
    void drawOwnControls();
    void drawOtherControls(const WorldCastleRecord& castle);
    /// Shows the troop display with the attendant's head, or hides it without one.
    void showTroop(const SlgTeamAtt* attendant);

    SlgActorLayout* layout_ = nullptr;
    Weak<Widget> btnAddtroop_;
    Weak<Widget> panShowTroop_;
    Ref<Node> shield_;
};
