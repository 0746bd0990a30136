#include "util/HttpCom.h"

#include "engine/platform/HttpClient.h"

GAME_MODULE(HttpCom)

void HttpCom::httpGet(const std::string& url, TextCallback onOk, TextCallback onFail) {
    notYetBuilt("HttpCom::httpGet: the network check, the time-out and the events");
    httpClient().send({url}, {this, [=](const HttpResponse& response) {
                                  response.isSuccess() ? onOk(response.body) : onFail(response.statusText);
                              }});
}

void HttpCom::httpGetZip(const std::string& url, TextCallback onOk, TextCallback onFail) {
    httpGet(url, onOk, onFail);
}
