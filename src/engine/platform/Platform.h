#pragma once

#include <string_view>

/// What the client runs on. It is a run-time value, so that the phones' branches are tested on the desktop.
class Platform {
public:
    /// The desktop build takes every Windows branch.
    enum class Target { Desktop, Android, IPhone, IPad };

    Target getTarget() const { return target_; }
    void setTarget(Target target) { target_ = target; }

    bool isDesktop() const { return target_ == Target::Desktop; }
    bool isAndroid() const { return target_ == Target::Android; }
    bool isIos() const { return target_ == Target::IPhone || target_ == Target::IPad; }
    bool isMobile() const { return !isDesktop(); }
    std::string_view getName() const { return isDesktop() ? "windows" : isAndroid() ? "android" : "ios"; }

private:
    Target target_ = Target::Desktop;
};

Platform& platform();
