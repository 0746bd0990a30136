#pragma once

#include <vector>

#include "types/LoginType.h"

/// A game server, as the operator lists it.
struct ServerRow {
    int server_id = 0;
    std::string host_name;
    int port = 0;
    /// Its name.
    std::string desc;
    /// 0 hides it in release builds.
    int show = 1;
    std::string start_date = {};
    std::string prefectures = {};
    std::string message = {};
    std::optional<std::string> message_url = {};
    SvrState status = SvrState::SVR_HOT;
    std::string recharge_host = {};
};

/// The game servers by position, from 1 for the oldest. It is empty until the first reply, and survives a hot reload.
class ServerList {
public:
    const ServerRow* find(int position) const;
    /// A missing row is logged and reads as a blank one.
    const ServerRow& get(int position) const;
    int size() const { return int(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    std::vector<int> getIds() const;

    /// Replaces the first rows; any beyond them stay.
    void update(const std::vector<ServerRow>& rows);

private:
    std::vector<ServerRow> rows_;
};

ServerList& ServerListConfig();
