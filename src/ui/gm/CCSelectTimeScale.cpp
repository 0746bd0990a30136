/*
 * Lays out one button for each speed in a grid, cloned from a model; a click sets the scheduler's
 * time scale and closes the view.
 */
#include "ui/gm/CCSelectTimeScale.h"

#include "engine/scene/Scheduler.h"
#include "engine/widget/Button.h"

namespace {

constexpr int kRows = 3;
constexpr int kColumns = 4;
constexpr double kColumnStep = 130;
constexpr double kFirstX = 120;
constexpr double kRowStep = 80;
constexpr double kFirstRowDrop = 80;

}  // namespace

CCSelectTimeScale::CCSelectTimeScale() {
    loadLayout("ui/gm/CCSelectTimeScale");
    onClick("panMain/btnClose", [this] { destroy(); });
    Node& content = at("panMain/panContent");
    Node& model = at("itembtn");
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            // Counts along the rows: row 2, column 3 gives 1 * 4 + 3 = 7.
            const int scale = (r - 1) * kColumns + c;
            Button& button = content.add(model.deepClone<Button>());
            // Rows are measured down from the top edge, since y grows upwards: row 2, column 3
            // lies at x 380, 160 below the top.
            button.setPosition({(c - 1) * kColumnStep + kFirstX,
                                content.getContentSize().height - ((r - 1) * kRowStep + kFirstRowDrop)});
            button.setTitleString(formatText("%d倍", scale));
            onClick(button, [this, scale] {
                scheduler().setTimeScale(scale);
                destroy();
            });
        }
    }
}
