#pragma once

#include "engine/widget/LoadingBar.h"

/// Reward boxes along the top edge of a loading bar. Each keeps its place, a fraction, as its extra data.
class BarRewards : public Component {
public:
    using Handler = Callback<void(Widget& item)>;

    using Component::Component;
    static BarRewards& of(LoadingBar& bar) { return bar.component<BarRewards>(); }
    static BarRewards& decorate(LoadingBar& bar, const Ref<Widget>& model, Handler reached = {},
                                Handler notReached = {});

    /// Starts a new list; the items of the old one stay on the bar.
    void setRewardTmplt(const Ref<Widget>& model);
    /// A click goes to the first when the bar has reached the item, and to the second otherwise.
    void setRewardClicked(Handler reached, Handler notReached);
    /// Without an item, a copy of the template; null when there is neither.
    Widget* addRewardItem(double fraction, Ref<Widget> item = {});
    void onRewardClicked(Widget& item);
    void removeAllRewards();
    int getRewardItemNum() const { return int(items_.size()); }

private:
    Ref<Widget> model_;
    std::vector<Weak<Widget>> items_;
    Handler reached_;
    Handler notReached_;
};
