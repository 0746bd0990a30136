#pragma once

#include "ui/common/UIer.h"
#include "ui/talisman/TalismanCom.h"

/// A talisman's card, which anyone may open: from a share in chat, a rank list, a card item or the catalogue. The
/// talisman need not be owned.
class TalismanShareUI : public UIer {
public:
    static constexpr int kAttrSlots = 4;

    TalismanShareUI(BaseCom* ctrler, int tid, const TalismanData& talisman,
                    TalismanShareState state = TalismanShareState::SHARE);

    /// One line of the attribute slots; a locked one tells the star that opens it.
    struct AttrRow {
        std::string head;
        std::string value;
        bool locked = false;
        int star = 0;
    };
    /// The shown rows, then the locked ones, at most four.
    static std::vector<AttrRow> attrRows(const TalismanData& talisman);

private:
    void initTitle();
    void initDisplay();
    void initSkill();
    void initPanAttrView();
    void initPanGet();

    int tid_;
    TalismanData talisman_;
    TalismanShareState state_;
};
