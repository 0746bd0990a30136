#pragma once

namespace detail {
void atServiceShutdown(void (*destroy)());

template <class T>
inline T* serviceInstance = nullptr;
}  // namespace detail

/// The running client's one `T`, made on first use. Services are the only home of process-wide state that changes:
/// `shutDownServices` destroys them, newest first, so that the next run in this process starts clean.
template <class T>
T& service() {
    if (!detail::serviceInstance<T>) {
        detail::serviceInstance<T> = new T();
        detail::atServiceShutdown([] {
            T* instance = detail::serviceInstance<T>;
            detail::serviceInstance<T> = nullptr;
            delete instance;
        });
    }
    return *detail::serviceInstance<T>;
}

/// The service if it exists; for destructors, which must not bring one back.
template <class T>
T* findService() {
    return detail::serviceInstance<T>;
}

void shutDownServices();
