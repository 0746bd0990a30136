#pragma once

#include "protocol/codec.h"

namespace server {

class Player;

/// A request's payload, read value by value. One that does not fit the handler's parameters is refused.
class Request {
public:
    Request(int command, std::string_view body) : command_(command), reader_(body) {}

    template <class T>
    T next() {
        T argument{};
        read(typeOf<T>(), &argument);
        return argument;
    }

private:
    void read(const TypeInfo& type, void* argument);

    int command_;
    BodyReader reader_;
};

namespace detail {

/// A call as a constructor, because only between braces are the arguments read from left to right.
template <class Reply>
struct Answer {
    template <class Handler, class... Args>
    Answer(const Handler& handler, Player& player, Args&&... arguments) {
        if constexpr (std::is_void_v<decltype(handler(player, std::move(arguments)...))>) {
            handler(player, std::move(arguments)...);
            body = packRecord(Reply{});
        } else {
            body = packRecord<Reply>(handler(player, std::move(arguments)...));
        }
    }
    std::string body;
};

template <class Reply, class Result, class Who, class... Args>
std::string answer(Result (*function)(Who&, Args...), Player& player, [[maybe_unused]] Request& request) {
    return Answer<Reply>{function, player, request.next<std::decay_t<Args>>()...}.body;
}

template <class Reply, class Lambda, class Result, class Who, class... Args>
std::string answer(const Lambda& lambda, Result (Lambda::*)(Who&, Args...) const, Player& player,
                   [[maybe_unused]] Request& request) {
    return Answer<Reply>{lambda, player, request.next<std::decay_t<Args>>()...}.body;
}

template <class Reply, class Lambda>
requires std::is_class_v<Lambda> std::string answer(const Lambda& lambda, Player& player, Request& request) {
    return answer<Reply>(lambda, &Lambda::operator(), player, request);
}

}  // namespace detail
}  // namespace server
