#pragma once

#include <set>

/// The red dots of function entries that only ask for a first tap: some once in each run of the client, some once a
/// day. The client's is `service<EntryMarks>()`.
class EntryMarks {
public:
    bool isOn(int entryId) const;
    void switchOff(int entryId);

private:
    std::set<int> untapped_{5, 6, 7};
};
