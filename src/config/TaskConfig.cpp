/*
 * Works out the daily points, the function a task stands behind, the end of the achievement bar,
 * and the time, price and fourth drop of a chest. It keeps no state: the caller passes in what the
 * player has done, and the config tables supply the rest.
 */
#include "config/TaskConfig.h"

#include <algorithm>

#include "config/ActivityContentConfig.h"
#include "config/CultivatedChestConfig.h"
#include "config/DungeonConfig.h"
#include "engine/core/Saturating.h"

int dailyActivePoints(const std::vector<int>& submitted) {
    int points = 0;
    for (const int id : submitted) {
        // Ids without a row add nothing, and an id listed twice counts twice.
        if (const TaskDailyRow* row = id == 0 ? nullptr : TaskDailyConfig.find(id)) points += row->score;
    }
    return points;
}

int taskSystemOf(TaskType kind, int taskId) {
    switch (kind) {
        case TaskType::Daily: return TaskSystem::Daily;
        case TaskType::WorldArea: return 0;
        case TaskType::DaoHang: return TaskSystem::DaoHang;
        default: {
            const TaskAchRow* row = TaskAchConfig.find(taskId);
            return row && row->kind() == TaskType::DaoHang ? TaskSystem::DaoHang : TaskSystem::Achievements;
        }
    }
}

int achievementBarEnd(int64_t points, const std::vector<int>& taken) {
    const std::vector<int>& stages = TaskAchAwardConfig.getIds();
    if (stages.empty()) return 0;
    for (size_t n = 0; n < stages.size(); ++n) {
        const TaskAchAwardRow& stage = TaskAchAwardConfig.at(stages[n]);
        // With stages at 100, 200 and 300 and 150 points, the bar ends at 200, or at 300 once the
        // stage of 200 is taken. This needs the ids to run in ascending order of score.
        if (stage.score < points) continue;
        if (std::ranges::find(taken, stage.id) == taken.end() || n + 1 == stages.size()) return stage.score;
        return TaskAchAwardConfig.at(stages[n + 1]).score;
    }
    return TaskAchAwardConfig.at(stages.back()).score;
}

int64_t CultivatedChestRow::timeLeft(int64_t endTime, int64_t now) const {
    return endTime == 0 ? need_time : std::max<int64_t>(saturatingSub(endTime, now), 0);
}

int64_t CultivatedChestRow::openPrice(int64_t left) const {
    if (need_time <= 0 || left <= 0) return 0;
    // A begun share is charged whole: 90 seconds left of 3600 at 100 gold is 2.5, so 3.
    return divideRoundingUp(saturatingMul(left, cost_gold), need_time);
}

std::optional<AttrTriple> CultivatedChestRow::fourthDrop(int chosen, FunctionRef<bool(int content)> contentOpen) const {
    for (const ChestPickPreview& pick : act_4pick1) {
        if (pick.attendant != chosen || (pick.content != 0 && !contentOpen(pick.content))) continue;
        // Row 0 serves both a pick without drops and a drop id without a row.
        const DropShowRow* shown = DropShowConfig.find(pick.drops.empty() ? 0 : pick.drops.front());
        if (!shown) shown = DropShowConfig.find(0);
        if (!shown || shown->showlist.empty()) return std::nullopt;
        return shown->showlist.front();
    }
    for (const int content : act_content_id) {
        if (!contentOpen(content)) continue;
        const ActivityContentRow* row = ActivityContentConfig.find(content);
        if (row && !row->award.empty()) return row->award.front();
    }
    return drop4;
}
