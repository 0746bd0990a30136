#pragma once

#include "lib/BaseCom.h"
#include "ui/marquee/MsgDB.h"

/// Queues the server's marquee messages and opens the banner for them.
class MsgCom : public BaseCom {
public:
    MsgCom();

    MsgDB& getDB() { return db_; }
    void showMsg();

private:
    MsgDB db_;
};
