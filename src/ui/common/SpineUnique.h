#pragma once

#include "ui/common/Spine.h"

/// A named effect of which only one node shows at a time, such as the pointing hand.
class SpineUnique : public Spine {
public:
    static Ref<SpineUnique> create(std::string_view name, SpineParams params = {}, std::string_view state = {});
    SpineUnique(const SkeletonTemplate& source, std::string_view name, bool forceUnique);

    /// The owner's wish; the node shows when it is also its turn.
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

protected:
    void onEnter() override { addSpine(); }
    void onExit() override { removeSpine(); }
    void setShown(bool shown) override { setVisible(shown); }

private:
    std::vector<Weak<SpineUnique>>& namesakes() const;
    void addSpine();
    void removeSpine();
    void setNextSpineVisible();
    void setInnerVisible(bool visible);
    void updateVisible();
    void updateFunc();

    std::string innName_;
    bool forceUnique_;
    bool innVisible_ = true;
    bool selfVisible_ = true;
};
