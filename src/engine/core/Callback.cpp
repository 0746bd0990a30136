/*
 * Counts the holders behind callbacks: copies of a handle share one body, which holds on to its
 * owner's life token until the last handle goes and deletes it.
 */
#include "engine/core/Callback.h"

namespace detail {

CallbackBody::CallbackBody(LifeToken* ownerToken) : owner(ownerToken) {
    LifeToken::hold(owner);
}
CallbackBody::~CallbackBody() {
    LifeToken::drop(owner);
}

CallbackHandle::CallbackHandle(const CallbackHandle& other) : body_(other.body_) {
    if (body_) ++body_->holders;
}

CallbackHandle& CallbackHandle::operator=(const CallbackHandle& other) {
    // The old body is released with `copy`, after the swap, so assigning a handle to itself works
    // too.
    CallbackHandle copy(other);
    std::swap(body_, copy.body_);
    return *this;
}

CallbackHandle::~CallbackHandle() {
    if (body_ && --body_->holders == 0) delete body_;
}

}  // namespace detail

template class Callback<void()>;
template class Callback<void(int)>;
template class Callback<void(double)>;
