#pragma once

#include "ui/common/SharedViewParams.h"
#include "ui/common/UIer.h"

/// Content of an award frame that can close it, and that hears when it has closed. Any other node will do as well.
class AwardContent : public Node {
public:
    /// Closes the content together with its frame.
    void close();

protected:
    /// Runs once, whichever side began.
    virtual void onClose() {}

private:
    friend class ComAwardContent;

    Task closeFrame_;
    bool closed_ = false;
};

/// The animated frame around a reward.
class ComAwardContent : public UIer {
public:
    ComAwardContent(const AwardFrameParams& params, const Ref<Node>& content);
    void destroy(Task closed = {}) override;
    /// The banner: the title effect over the top of the band, as it shows now.
    void addToastKeepOuts(std::vector<Rect>& boxes) const override;
    /// The joint of the title effect that paints its banner.
    static constexpr std::string_view kBannerJoint = "cloth";

private:
    void placeBand();
    void placeContent();
    void showTitle();
    void springOpen();
    void onFrameTapped();

    AwardFrameParams params_;
    Ref<Node> content_;
    double openedAt_;
};
