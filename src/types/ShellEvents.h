#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "types/ViewType.h"

class Node;

/// The data of `CMD_CLICK_EVENT`, and with a target, of `CMD_DRAG_EVENT`.
struct WidgetEvent {
    std::string name;
    int tag = 0;
    Node* sender = nullptr;
    Node* target = nullptr;
};

/// The data of `VIEW_OPEN_EVENT`; a plain node has neither name nor kind.
struct ViewOpenEvent {
    std::string name;
    Node* addr = nullptr;
    std::optional<ViewType> viewType;
};

/// The data of `CMD_NET_EVENT`.
struct NetEvent {
    /// "s" sent, "t" timed out, "o" connected, "c" disconnected.
    std::string act;
    int cmd = 0;
    /// "host:port"
    std::string net = {};
};

/// The data of `NET_PACKET_TIME_OUT`.
struct PacketTimeOut {
    int id = 0;
    int seq = 0;
};

/// The data of `CMD_DESTROY_EVENT`.
struct DestroyEvent {
    int64_t timestamp = 0;
};
