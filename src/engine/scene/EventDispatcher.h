#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Callback.h"

/// What an event or notification carries: nothing, a `Value` (any number, text or enumerator), or a record of any
/// type. A record is borrowed, and only valid during the dispatch.
struct Event;

class EventData {
public:
    EventData() = default;
    /// Not from an `Event`: a listener takes the event and reads its `data`.
    template <class T>
    requires(!std::is_same_v<T, Event>) EventData(const T& data) {
        if constexpr (std::is_convertible_v<const T&, Value>) value_ = data;
        if constexpr (std::is_class_v<T>) {
            record_ = &data;
            type_ = &typeid(T);
        } else {
            static_assert(std::is_convertible_v<const T&, Value>, "put a pointer into a record");
        }
    }

    const Value& value() const { return value_; }

    /// The record, if it is exactly a `T`.
    template <class T>
    const T* find() const {
        return type_ && *type_ == typeid(T) ? static_cast<const T*>(record_) : nullptr;
    }

    template <class T>
    const T& as() const {
        if (!find<T>()) failWrongType(typeid(T));
        return *find<T>();
    }

private:
    [[noreturn]] void failWrongType(const std::type_info& wanted) const;

    Value value_;
    const void* record_ = nullptr;
    const std::type_info* type_ = nullptr;
};

struct Event {
    std::string_view name;
    const EventData& data;
};

using EventListener = Callback<void(const Event&)>;

/// Names a listener of the dispatcher; the default one names none.
struct ListenerId {
    uint64_t number = 0;
    explicit operator bool() const { return number != 0; }
};

/// Delivers named events at once, lowest priority number first and then in order of listening. A listener ends with
/// its callback's owner. One that is added during a dispatch does not hear it; one that is removed hears no more.
class EventDispatcher {
public:
    ListenerId addListener(std::string_view name, EventListener listener, int priority = 1);
    /// Removes the listener, if it is still there, and empties the id.
    void removeListener(ListenerId& listener);
    /// Adds a listener whose id joins `kept`, the ids that one owner removes together; a nameless or ownerless one is
    /// refused with a logged error and an empty id.
    ListenerId addKeptListener(std::vector<ListenerId>& kept, std::string_view name, EventListener listener,
                               int priority = 1);
    /// Removes every listener of `kept`, and empties it.
    void removeKeptListeners(std::vector<ListenerId>& kept);
    void removeListenersOf(const Owner& owner);
    void dispatch(std::string_view name, const EventData& data = {});
    size_t listenerCount() const;

private:
    struct Entry {
        int priority;
        uint64_t number;
        EventListener listener;
    };

    std::map<std::string, std::vector<Entry>, std::less<>> listeners_;
    uint64_t lastNumber_ = 0;
};

EventDispatcher& eventDispatcher();
