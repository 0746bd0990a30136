#pragma once

#include <typeinfo>

class BaseCom;

/// Defined by `GAME_MODULE(T)` in the module's own source file, so that registering it needs no header.
template <class T>
BaseCom* createModule(T* tag);

#define GAME_MODULE(Class)          \
    template <>                     \
    BaseCom* createModule(Class*) { \
        return new Class();         \
    }

[[noreturn]] void failUnregisteredModule(const std::type_info& pointerType);

/// A field of `Game` that holds one module. `->` and `*` throw while the module is not registered.
template <class T>
class ModuleSlot {
public:
    ModuleSlot() = default;
    ModuleSlot(const ModuleSlot&) = delete;

    T* get() const { return static_cast<T*>(module_); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!module_) failUnregisteredModule(typeid(T*));
        return *get();
    }
    explicit operator bool() const { return module_ != nullptr; }

private:
    friend class GameClass;
    BaseCom* module_ = nullptr;
};
