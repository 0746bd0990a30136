#include "engine/core/Findings.h"
#include "engine/scene/Node.h"

void Node::visit(Renderer&, const DrawState&) {
    notYetBuilt("Node::visit");
}
