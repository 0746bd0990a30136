#pragma once

#include "Game.h"
#include "ui/common/UIer.h"

/// Collects the custom events of one name, with their data if that is a `Data`.
template <class Data = NoReply>
class Overheard : public Owner {
public:
    explicit Overheard(std::string_view name) {
        eventDispatcher().addListener(name, {this, [this](const Event& event) {
                                                 const Data* data = event.data.find<Data>();
                                                 events.push_back(data ? *data : Data{});
                                             }});
    }

    /// How many have come since the last call.
    size_t take() { return std::exchange(events, {}).size(); }

    std::vector<Data> events;
};

/// An empty view that counts what the open views are notified of: `openView<NotifiedView>()`.
class NotifiedView : public UIer {
public:
    void notify(Topic topic, const EventData&) override { topics_.push_back(topic); }

    /// How often it has heard of this since the last call for it.
    size_t take(Topic topic) { return std::erase(topics_, topic); }

private:
    std::vector<Topic> topics_;
};
