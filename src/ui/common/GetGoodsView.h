#pragma once

#include "engine/scene/Node.h"
#include "lib/ModuleSlot.h"
#include "types/AttrTriple.h"
#include "types/GainSource.h"

/// The grid of gained goods that goes into an award frame.
class GetGoodsView : public Node {
public:
    GetGoodsView(BaseCom* ctrler, const AttrList& goods, E_SOURCE source, const std::string& text,
                 const std::string& secondText);
};
