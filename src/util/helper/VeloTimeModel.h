#pragma once

#include <cstddef>
#include <optional>
#include <vector>

/// A corner of a velocity curve. The first of a curve is all zeros.
struct VeloVertex {
    /// Seconds from the previous vertex; absent on the one segment whose length is still to be solved.
    std::optional<double> deltaTime = 0;
    double velo = 0;
    /// Derived: seconds from the start, and the distance from the previous vertex and from the start.
    double time = 0;
    double deltaStep = 0;
    double step = 0;
};

/// A velocity that changes linearly from vertex to vertex, and the distance that it covers. Indices count from 0.
class VeloTimeModel {
public:
    using VertList = std::vector<VeloVertex>;

    void setVertList(VertList vertList) { vertList_ = std::move(vertList); }
    const VertList& getVertList() const { return vertList_; }
    /// Derives the vertices' times and distances; throws while a segment is still open.
    void initVertList();

    /// The distance and the seconds of all but the open segment; absent without vertices.
    std::optional<double> getConstStep() const;
    std::optional<double> getConstTime() const;
    /// Between neighbours it needs no derived values.
    double getAverageVelo(size_t from, size_t to) const;

    /// After the last vertex, the whole distance.
    double getStep(double time) const;
    /// At a vertex, that of the earlier segment; 0 outside the curve.
    double getAcceleration(double time) const;

private:
    double getDeltaStep(size_t end) const;
    /// The end vertex of the first segment that contains the time.
    std::optional<size_t> segmentAt(double time) const;

    VertList vertList_;
};
