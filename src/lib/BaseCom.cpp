/*
 * Does the untemplated part of the module base: it passes requests, timers and listeners on to the
 * network, scheduler and dispatcher services. Listeners are also noted in `listeners_`, which lets
 * `destroy` take down what the module registered.
 */
#include "lib/BaseCom.h"

#include "Game.h"
#include "data/GameCom.h"
#include "data/LocalDB.h"
#include "lib/NetCom.h"
#include "lib/TimeEx.h"
#include "ui/role/PlayerDB.h"

void notYetBuiltOpener(std::string_view operation) {
    notYetBuilt(operation);
    Game.tipMsg("功能暂未开放");
}

BaseCom::BaseCom() = default;
BaseCom::~BaseCom() = default;

void BaseCom::destroy() {
    // The subclass hook runs first, while timers, listeners and cached views are still in place.
    doDestroy();
    unscheduleUpdate();
    scheduler().unscheduleAllOf(*this);
    eventDispatcher().removeKeptListeners(listeners_);
    viewCache_.clear();
}

void BaseCom::sendRequest(const AnyCommand& command, const Payload& payload, const MessageCallback& onReply,
                          const Task& onLost) {
    netCom().sendAny(command, payload, onReply, {}, onLost);
}

void BaseCom::addNetHandler(const AnyCommand& command, const MessageCallback& handler, bool keep,
                            EventData (*describe)(const void*)) {
    // The module's handler runs before the views are notified, so they find its data already
    // updated.
    const auto hear = [=](const NetMessage& message) {
        handler(message);
        if (describe) Game.notify(message.cmd, describe(message.record));
    };
    netCom().registerAny(command, {this, hear}, keep);
}

void BaseCom::unschedule(TimerId& timer) {
    scheduler().unschedule(timer);
}

void BaseCom::scheduleUpdate(double interval) {
    if (!updateEntry_) updateEntry_ = schedule(&BaseCom::update, interval);
}

void BaseCom::unscheduleUpdate() {
    unschedule(updateEntry_);
}

ListenerId BaseCom::addListener(std::string_view name, EventListener listener, int priority) {
    return eventDispatcher().addKeptListener(listeners_, name, listener, priority);
}

void BaseCom::removeEventListener(ListenerId& listener) {
    // Matching by number in the module's own list is what leaves a foreign listener alone.
    if (std::erase_if(listeners_, [&](ListenerId kept) { return kept.number == listener.number; }))
        eventDispatcher().removeListener(listener);
}

std::string BaseCom::tryShowModalDialog(const ModalDialogParams& params, const Value& keySuffix) {
    // Player, date, concrete module type and suffix all enter the key, so silencing one question
    // leaves other players, days, modules and suffixes unaffected. Without a `directCallback`, a
    // silenced question answers through `callback2(false)`.
    const std::string key = formatText("%s%s%s%sno_Tips", Game.playerDB->getPlayerUid(), TimeEx::getDateForKey(),
                                       typeName(typeid(*this)), keySuffix);
    if (Game.localDB->getStringForKey(key) != "true") {
        Game.tinyCom->showModalDialog(params, true, key);
    } else if (params.directCallback) {
        params.directCallback();
    } else {
        params.callback2(false);
    }
    return key;
}
