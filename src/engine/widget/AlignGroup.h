#pragma once

#include "engine/scene/Node.h"

/// From the left, right, top or bottom, or centred on the base point.
enum class AlignType { L, R, T, B, CX, CY };

struct AlignGroupArgs {
    AlignType alignType = AlignType::L;
    /// The pitch or, by sizes, the spacing.
    double d = 100;
    /// Where the line starts; absent, at its first node. The centred kinds need it.
    std::optional<double> baseX = {};
    std::optional<double> baseY = {};
    /// True for a fixed pitch, false to go by the nodes' sizes.
    bool bIgnoreSize = true;
};

/// Lines up any nodes along one axis, and again whenever one of them is shown or hidden with `changeVisible`.
class AlignGroup : public Owner {
public:
    explicit AlignGroup(const std::vector<Weak<Node>>& nodes = {}, AlignGroupArgs args = {});
    AlignGroup(const AlignGroup&) = delete;

    void format();
    void setDistance(double distance);
    void setBasePos(std::optional<double> x, std::optional<double> y);
    /// Indices count from 1; without one the node is appended.
    void addNode(Node& node, std::optional<int> index = {});
    void removeNode(int index);
    int getVisibleNum() const;
    const std::vector<Weak<Node>>& getNodeList() const { return nodes_; }

private:
    void enlist(Node& node);

    std::vector<Weak<Node>> nodes_;
    AlignGroupArgs args_;
};
