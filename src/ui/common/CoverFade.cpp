#include "ui/common/CoverFade.h"

#include <algorithm>

#include "engine/widget/Widget.h"

void CoverFade::watchView(const Affine& view) {
    if (view == view_) return;
    view_ = view;
    renew();
}

void CoverFade::startPass(double dt) {
    shapeEpoch_ = Node::takeShapeEpoch();
    step_ = placed_ ? 255 * dt / kFade : 255;
    placed_ = true;
    if (cover_ != lastCover_) {
        lastCover_ = cover_;
        renew();
    }
}

namespace {

/// Rows of about this height; a tall cover has fewer of them, no more than `kMostBands`.
constexpr double kBandHeight = 64;
constexpr size_t kMostBands = 64;

}  // namespace

void CoverFade::band() const {
    banded_ = true;
    // The rows keep what they hold, emptied, so that banding the same cover again each pass allocates nothing.
    for (std::vector<uint32_t>& band : bands_) band.clear();
    if (cover_.empty()) {
        bands_.clear();
        return;
    }
    double low = cover_.front().y, high = cover_.front().top();
    for (const Rect& part : cover_) {
        low = std::min(low, part.y);
        high = std::max(high, part.top());
    }
    bandsFrom_ = low;
    bandHeight_ = std::max(kBandHeight, (high - low) / double(kMostBands - 1));
    bands_.resize(size_t((high - low) / bandHeight_) + 1);
    for (uint32_t i = 0; i < cover_.size(); ++i) {
        const size_t first = size_t((cover_[i].y - low) / bandHeight_);
        const size_t last = std::min(bands_.size() - 1, size_t((cover_[i].top() - low) / bandHeight_));
        for (size_t row = first; row <= last; ++row) bands_[row].push_back(i);
    }
}

bool CoverFade::isCovered(const Rect& box) const {
    if (!banded_) band();
    // A part covers only what it overlaps in height, so it is in a row that the box reaches into.
    if (bands_.empty() || box.top() < bandsFrom_) return false;
    const double from = std::max(0.0, (box.y - bandsFrom_) / bandHeight_);
    if (from >= double(bands_.size())) return false;
    const size_t last = std::min(bands_.size() - 1, size_t(std::max(0.0, (box.top() - bandsFrom_) / bandHeight_)));
    for (size_t row = size_t(from); row <= last; ++row) {
        for (const uint32_t i : bands_[row]) {
            // The overlap along each side, as `Rect::intersection` has it but for the clamp at 0, which a sliver
            // passes anyway: a map's every plate and flag asks each frame.
            const Rect& cover = cover_[i];
            if (std::min(box.right(), cover.right()) - std::max(box.x, cover.x) > kSliver &&
                std::min(box.top(), cover.top()) - std::max(box.y, cover.y) > kSliver)
                return true;
        }
    }
    return false;
}

void CoverFade::fadeTowards(Node& node, bool shown, bool inSight) const {
    const double wanted = shown ? 255 : 0;
    const double change = inSight ? step_ : 255;
    const double now = node.getOpacity();
    if (now != wanted) node.setOpacity(now + std::clamp(wanted - now, -change, change));
}

bool CoverFade::fade(const Part& part) const {
    Node* panel = part.panel.get();
    if (!panel) return false;
    Rect box = panel->getGlobalFixedBoundingBox();
    bool first = true;
    for (const Weak<Node>& each : part.boxes) {
        const Node* node = each.get();
        if (node && (first || node->isVisible())) {
            box = first ? node->getGlobalFixedBoundingBox() : box.unionWith(node->getGlobalFixedBoundingBox());
        }
        first = false;
    }
    for (const Weak<Widget>& button : part.buttons) {
        if (const Node* shown = button.get(); shown && shown->isVisible()) {
            box = box.unionWith(shown->getGlobalFixedBoundingBox());
        }
    }
    const bool shown = !isCovered(box);
    const bool inSight = panel->canSeen();
    for (const Weak<Node>& faded : part.faded) {
        if (Node* each = faded.get()) fadeTowards(*each, shown, inSight);
    }
    for (const Weak<Widget>& button : part.buttons) {
        if (Widget* each = button.get(); each && each->isTouchEnabled() != shown) each->setTouchEnabled(shown);
    }
    return shown;
}
