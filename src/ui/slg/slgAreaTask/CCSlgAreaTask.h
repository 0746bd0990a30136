#pragma once

/// The tasks of a world area and the area's total award.
class CCSlgAreaTask {
public:
    /// Area 0 stands for the castle's own area.
    static void open(int area);
};
