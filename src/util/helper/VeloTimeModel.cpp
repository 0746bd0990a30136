#include "util/helper/VeloTimeModel.h"

#include "engine/core/Error.h"

double VeloTimeModel::getDeltaStep(size_t end) const {
    return getAverageVelo(end - 1, end) * vertList_[end].deltaTime.value_or(0);
}

void VeloTimeModel::initVertList() {
    for (size_t end = 1; end < vertList_.size(); ++end) {
        VeloVertex& vertex = vertList_[end];
        if (!vertex.deltaTime) fail("segment %d of the velocity curve has no length", end);
        vertex.time = vertList_[end - 1].time + *vertex.deltaTime;
        vertex.deltaStep = getDeltaStep(end);
        vertex.step = vertList_[end - 1].step + vertex.deltaStep;
    }
}

std::optional<double> VeloTimeModel::getConstStep() const {
    if (vertList_.empty()) return {};
    double distance = 0;
    for (size_t end = 1; end < vertList_.size(); ++end) distance += getDeltaStep(end);
    return distance;
}

std::optional<double> VeloTimeModel::getConstTime() const {
    if (vertList_.empty()) return {};
    double seconds = 0;
    for (const VeloVertex& vertex : vertList_) seconds += vertex.deltaTime.value_or(0);
    return seconds;
}

double VeloTimeModel::getAverageVelo(size_t from, size_t to) const {
    const VeloVertex &first = vertList_.at(from), &last = vertList_.at(to);
    if (to == from + 1 || first.time == last.time) return (first.velo + last.velo) / 2;
    return (last.step - first.step) / (last.time - first.time);
}

std::optional<size_t> VeloTimeModel::segmentAt(double time) const {
    for (size_t end = 1; end < vertList_.size(); ++end) {
        const double from = vertList_[end - 1].time, to = vertList_[end].time;
        if (from < to && from <= time && time <= to) return end;
    }
    return {};
}

double VeloTimeModel::getStep(double time) const {
    const std::optional<size_t> end = segmentAt(time);
    if (!end) return vertList_.empty() || time < 0 ? 0 : vertList_.back().step;
    const VeloVertex& start = vertList_[*end - 1];
    const double elapsed = time - start.time;
    return start.step + (start.velo + getAcceleration(time) * elapsed / 2) * elapsed;
}

double VeloTimeModel::getAcceleration(double time) const {
    const std::optional<size_t> end = segmentAt(time);
    return end ? (vertList_[*end].velo - vertList_[*end - 1].velo) / *vertList_[*end].deltaTime : 0;
}
