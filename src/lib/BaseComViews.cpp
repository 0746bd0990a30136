/*
 * Tracks a module's open views in views_, a list of weak handles, and its preloaded views in
 * viewCache_, which holds references to them. Both are searched by exact dynamic type through
 * isOfType. Adding a view drops an earlier entry of the same type, so a type has at most one entry
 * in views_. Handles whose view has died are skipped, and swept out on the next add or erase.
 */
#include "lib/BaseCom.h"
#include "ui/common/UIer.h"

namespace {

// A null type matches any live view. The comparison is exact, so the type of a base class does not
// match a derived view.
bool isOfType(const UIer* view, const std::type_info* type) {
    return view && (!type || typeid(*view) == *type);
}

template <class Handle>
UIer* findOfType(const std::vector<Handle>& views, const std::type_info& type) {
    const auto found = std::ranges::find_if(views, [&](const Handle& view) { return isOfType(view.get(), &type); });
    return found == views.end() ? nullptr : found->get();
}

}  // namespace

void BaseCom::addView(UIer& view) {
    std::erase_if(views_, [&](const Weak<UIer>& open) { return !open || isOfType(open.get(), &typeid(view)); });
    views_.push_back(view);
}

void BaseCom::eraseView(UIer& view) {
    std::erase_if(views_, [&](const Weak<UIer>& open) { return !open || open.get() == &view; });
}

UIer* BaseCom::findView(const std::type_info& type) const {
    return findOfType(views_, type);
}

void BaseCom::refreshViews(const std::type_info* type) {
    // Iterates over a copy, since a refresh may add or erase entries of views_.
    for (const Weak<UIer>& view : std::vector(views_)) {
        if (isOfType(view.get(), type)) view->requestRefresh();
    }
}

void BaseCom::closeViews(const std::type_info* type, bool cleanup) {
    for (const Weak<UIer>& view : std::vector(views_)) {
        if (!isOfType(view.get(), type)) continue;
        // The strong reference keeps the view alive once its parent has let go, so that eraseView
        // can still compare its address.
        const Ref<UIer> closing = view.get();
        closing->removeFromParent(cleanup);
        eraseView(*closing);
    }
}

UIer* BaseCom::findCachedView(const std::type_info& type) const {
    return findOfType(viewCache_, type);
}

bool BaseCom::showCachedView(const std::type_info& type) {
    UIer* view = findCachedView(type);
    if (!view) printError("%s file is not preload", typeName(type));
    if (view && !view->getParent()) view->addToScene();
    return view != nullptr;
}

void BaseCom::removeUnusedViews() {
    // A count of 1 means that the cache holds the last reference.
    std::erase_if(viewCache_, [](const Ref<UIer>& view) { return view->referenceCount() == 1; });
}
