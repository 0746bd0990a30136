#pragma once

#include "engine/scene/Node.h"

/// Lets the buttons "btnPre" and "btnNext" beside a list scroll it by what it shows at once.
class PageListDecorator : public Component {
public:
    explicit PageListDecorator(Node& list);
    static PageListDecorator& decorate(Node& list) { return list.component<PageListDecorator>(); }

private:
    void turn(int pages);
};
