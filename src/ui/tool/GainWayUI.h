#pragma once

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"
#include "ui/tool/GainWayTopic.h"

class ListView;
struct GainWayEntry;
struct ShopItemData;
struct ToolData;

/// Where to obtain a thing: the held items that yield it, the shops that sell it and the functions that produce it.
class GainWayUI : public UIer {
public:
    /// The number is how many are wanted in all; 0 leaves that to the view.
    explicit GainWayUI(const AttrTriple& wanted);
    explicit GainWayUI(GainWayTopic topic) : GainWayUI(std::move(topic), std::nullopt) {}

    /// After the player has gone on from here, the open views hear `GAINWAY_GOTO_DESTROY`.
    void destroy(Task closed = {}) override;

private:
    /// A shop row that is on sale for a time.
    struct Countdown {
        Weak<Node> row;
        int64_t endTime = 0;
    };

    GainWayUI(GainWayTopic topic, std::optional<AttrTriple> wanted);

    void build();
    void showHeader();
    Widget& addRow(std::string_view model);

    /// The attendant whose chips are wanted; 0 for any other thing.
    int wantedAttendant() const;
    bool listsTool(int tid) const;
    void addToolRow(const ToolData& tool);
    void use(const ToolData& tool);
    void exchangeChoice(const ToolData& tool);
    void exchangeChips(const ToolData& chips);

    void addShopRow(const ShopItemData& goods);
    void onSecondEvent(double dt) override;

    void addWayRow(const GainWayEntry& entry);
    void go(const GainWayEntry& entry);

    GainWayTopic topic_;
    /// Absent when the view was opened with a topic.
    std::optional<AttrTriple> wanted_;
    Weak<ListView> list_;
    std::vector<Countdown> countdowns_;
    bool wentOn_ = false;
};
