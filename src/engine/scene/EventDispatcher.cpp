/*
 * Keeps a list of listeners for each event name, sorted by priority and then by the number given
 * on adding, and calls them in that order. Dispatching relies on this order to resume after each
 * call. Expired listeners may linger in a list until another is added under the same name, so
 * counting passes over them.
 */
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Services.h"

void EventData::failWrongType(const std::type_info& wanted) const {
    fail("the event carries %s, not %s", type_ ? typeName(*type_) : "no record", typeName(wanted));
}

EventDispatcher& eventDispatcher() {
    return service<EventDispatcher>();
}

ListenerId EventDispatcher::addListener(std::string_view name, EventListener listener, int priority) {
    auto& entries = listeners_[std::string(name)];
    std::erase_if(entries, [](const Entry& entry) { return entry.listener.isExpired(); });
    // Goes behind its equals: with priorities 0, 0 and 5 present, a new 0 takes the third place.
    // As numbers only grow, they ascend within a priority.
    entries.insert(std::ranges::upper_bound(entries, priority, {}, &Entry::priority),
                   {priority, ++lastNumber_, listener});
    return {lastNumber_};
}

void EventDispatcher::removeListener(ListenerId& listener) {
    const uint64_t number = std::exchange(listener, {}).number;
    for (auto& [name, entries] : listeners_) {
        // A number is given to one listener only, so the search ends at the first hit.
        if (std::erase_if(entries, [number](const Entry& entry) { return entry.number == number; })) return;
    }
}

ListenerId EventDispatcher::addKeptListener(std::vector<ListenerId>& kept, std::string_view name,
                                            EventListener listener, int priority) {
    if (name.empty() || listener.isExpired()) {
        printError("add nil Event Listener");
        return {};
    }
    // The list and the caller each hold a copy of the id; a refused listener is not added to the
    // list.
    return kept.emplace_back(addListener(name, listener, priority));
}

void EventDispatcher::removeKeptListeners(std::vector<ListenerId>& kept) {
    for (ListenerId& listener : std::exchange(kept, {})) removeListener(listener);
}

void EventDispatcher::removeListenersOf(const Owner& owner) {
    for (auto& [name, entries] : listeners_) {
        // Compares owners by life token under every name, since one owner may listen to several
        // events.
        std::erase_if(entries, [&](const Entry& entry) { return entry.listener.ownerToken() == owner.lifeToken(); });
    }
}

void EventDispatcher::dispatch(std::string_view name, const EventData& data) {
    const auto found = listeners_.find(name);
    if (found == listeners_.end()) return;
    // The list may change under every call, so the walk finds its place again by order instead of by position.
    const auto order = [](const Entry& entry) { return std::pair(entry.priority, entry.number); };
    // Listeners added during this dispatch get higher numbers and are first called by the next
    // one.
    const uint64_t newest = lastNumber_;
    std::pair<int, uint64_t> reached{INT_MIN, 0};
    for (auto& entries = found->second;;) {
        const auto next = std::ranges::upper_bound(entries, reached, {}, order);
        if (next == entries.end()) return;
        // Noted before the call, which may shift the list: if listener 1 of 1, 2 and 3 removes
        // itself, the search for what follows 1 still finds 2, where an index would skip it.
        reached = order(*next);
        if (next->number <= newest) next->listener({found->first, data});
    }
}

size_t EventDispatcher::listenerCount() const {
    size_t count = 0;
    for (const auto& [name, entries] : listeners_) {
        count += std::ranges::count_if(entries, [](const Entry& entry) { return !entry.listener.isExpired(); });
    }
    return count;
}
