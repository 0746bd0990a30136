/*
 * Sits in front of the earlier error handler for as long as the object lives. An error goes to
 * that handler first, then to the Android side, and at the end of the frame perhaps to a view.
 * Since the destructor puts the earlier handler back, nested reporters must end in reverse order.
 */
#include "ErrorReporter.h"

#include "Game.h"
#include "config/Settings.h"
#include "data/GameCom.h"
#include "engine/platform/NativeBridge.h"
#include "engine/scene/Director.h"
#include "util/platform_util.h"

namespace {

// An app without a channel id counts as no match.
bool showsErrors() {
    if (settings().SHOW_ERROR_IN_SCRN) return true;
    const Value channel = platform_util::getAppInfo()["QEMVEL_ChanleId"];
    return !channel.isNil() && channel.toString() == settings().DebugCfg.AndroidInnerTestChannel;
}

}  // namespace

ErrorReporter::ErrorReporter()
    : previous_(setErrorHandler([this](const auto& message, const auto& trace) { report(message, trace); })) {}

ErrorReporter::~ErrorReporter() {
    setErrorHandler(previous_);
}

void ErrorReporter::report(const std::string& message, const std::string& trace) {
    if (previous_) previous_(message, trace);
    nativeBridge().callAndroid("NativeInterface", "reportException", {message, trace});
    // Not at once, since the error may have interrupted a walk over the very nodes that the view is added to.
    if (!showing_) director().atFrameEnd({&Game, [this, text = message + "\n" + trace] { show(text); }});
}

void ErrorReporter::show(const std::string& text) {
    // An error raised while the view opens is still reported, but queues no further view;
    // otherwise a view that fails to open would ask for itself again frame after frame.
    showing_ = true;
    trap([&] {
        if (Game.tinyCom && Game.getNowScenceObj() && showsErrors()) Game.tinyCom->openErrorView(text);
    });
    showing_ = false;
}
