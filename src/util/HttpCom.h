#pragma once

#include "lib/BaseCom.h"

/// Makes HTTP requests and downloads.
class HttpCom : public BaseCom {
public:
    using TextCallback = Callback<void(const std::string&)>;

    /// `onOk` gets the body, `onFail` the reason.
    void httpGet(const std::string& url, TextCallback onOk = {}, TextCallback onFail = {});
    void httpGetZip(const std::string& url, TextCallback onOk = {}, TextCallback onFail = {});
};
