#pragma once

#include <map>

#include "config/ConfigTable.h"
#include "types/GuideType.h"

/// A step of a guide. Its id is its group × 100 + its place in the group.
struct GuideRow {
    int id = 0;
    /// Its group, an id of `GuideBelongConfig`.
    int belong = 0;
    GuideType type = GuideType::Normal;
    /// What the step works on: the host layout, widget paths, a command key or seconds, by `type`.
    Value widget;
    /// 1 lets touches through only on the target, and the back key is ignored meanwhile.
    int force = 0;
    /// 1 to 8: where the text board stands beside the finger, clockwise from above.
    int dir = 4;
    std::string finger_spine = "zhiyin";
    std::string text;
    /// A voice line under "sound/"; "" for none.
    std::string sound;
    /// While the view of this layout is shown, the step counts as done.
    std::string next_view;
    /// 1: completing the step is never saved.
    int clear = 0;
    Value param;
    /// {width, height} of a highlight window; empty for the target's own size.
    std::vector<double> windows;
    int key = 0;
    int cmplt_close = 0;
    FIELDS(id, belong, type, widget, force, dir, finger_spine, text, sound, next_view, clear, param, windows, key,
           cmplt_close)

    /// The voice's file; "" for none.
    std::string soundPath() const { return sound.empty() ? "" : "sound/" + sound + ".mp3"; }
    /// The `widget` element at that place as a text; "" past the end or for a number.
    std::string widgetText(size_t index) const {
        return index < widget.size() && widget[index].isText() ? widget[index].text() : std::string();
    }
};

inline const ConfigTable<GuideRow> GuideConfig{"GuideConfig"};

/// A guide group: run and saved by the server, or a client-only navigation guide.
struct GuideBelongRow {
    int id = 0;
    int client_only = 0;
    FIELDS(id, client_only)
};

inline const ConfigTable<GuideBelongRow> GuideBelongConfig{"GuideBelongConfig"};

/// The row of a step; null, and a diagnostic, for a step without one.
const GuideRow* guideRowOf(int stepId);
/// Whether the group is a navigation guide. A group without a row, which is reported, is a server group.
bool isClientOnlyGuide(int group);

std::map<int, std::vector<int>> groupGuidesByBelong();
std::map<int, int> belongOfGuides();

/// Group -> its steps, ascending.
inline const Derived<std::map<int, std::vector<int>>> GuideConfigMap{groupGuidesByBelong};
/// Step -> its group.
inline const Derived<std::map<int, int>> GuideSubBelongMap{belongOfGuides};
