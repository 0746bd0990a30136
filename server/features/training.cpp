// The home base's training platform: its slots, the attendants training in them and the experience cards.
#include "config/ConvergerConfig.h"
#include "config/SlgBuildLvConfig.h"
#include "protocol/home.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/home.h"
#include "server/features/player.h"

namespace server {
namespace {

// Keeps each player's slots in one `Training` record and works out a run's experience from its
// start time when the run is settled, with no timer behind it. Free slots are opened on demand by
// `openFreeSlots`, paid ones by `TrainingUnlock`. `TrainingSelect` places, restarts or removes an
// attendant, and settles the slot's earlier run first. Cards add experience directly and leave the
// runs as they are.
constexpr int64_t kRunSeconds = 12 * 3'600;
constexpr int kExpCard = 10250;
constexpr int64_t kCardMinutes = 120;

namespace code {
inline constexpr int SlotLocked = 31030001;
inline constexpr int SlotOpen = 31030002;
inline constexpr int NoSuchSlot = 31031001;
inline constexpr int AlreadyTraining = 31031002;
inline constexpr int NotTraining = 31032001;
}  // namespace code

struct Training {
    /// Unlocked slots by position.
    std::map<int, TrainingSlot> slots;
    FIELDS(slots)
};

int platformLevel(Player& player) {
    return int(player.holds({E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::JULINGTAI)}));
}

bool available(Player& player, const ConvergerRow& row) {
    return platformLevel(player) >= row.converger_lv && vipOf(player) >= row.vip_lv;
}

/// Opens the free slots whose levels are reached; pushes them when `push` is set.
void openFreeSlots(Player& player, bool push) {
    Training& training = player.state<Training>();
    s2c_training_slots opened;
    for (const ConvergerRow& row : ConvergerConfig) {
        // Paid slots wait for `TrainingUnlock`. Skipping those already held matters as much: the
        // assignment below would wipe the attendant and start time of a slot in use.
        if (row.cost > 0 || training.slots.contains(row.id) || !available(player, row)) continue;
        training.slots[row.id] = {.id = row.id};
        opened.conveger.push_back(training.slots[row.id]);
    }
    if (push && !opened.conveger.empty()) player.push(cmd::TrainingSlots, opened);
}

/// Credits the experience of the slot's run so far, at most a whole run, and ends the run.
void settle(Player& player, TrainingSlot& slot) {
    // An empty or already settled slot gives nothing, so settling twice credits a run once.
    if (slot.att_tid == 0 || slot.start_time == 0) return;
    // The lower bound keeps a start time ahead of the clock from giving negative experience.
    const int64_t seconds = std::clamp<int64_t>(player.world.now() - slot.start_time, 0, kRunSeconds);
    // Whole minutes only: 3,659 seconds count as 60 minutes, and a full run as 720.
    addAttendantExp(player, slot.att_tid, seconds / 60 * worldParamsOf(player).exp_min);
    slot.start_time = 0;
}

}  // namespace

void openFreeTrainingSlots(Player& player) {
    openFreeSlots(player, true);
}

std::vector<TrainingSlot> trainingSlotsOf(Player& player) {
    // No push is needed, as the returned list already holds any slot opened here.
    openFreeSlots(player, false);
    std::vector<TrainingSlot> slots;
    for (const auto& [id, slot] : player.state<Training>().slots) slots.push_back(slot);
    return slots;
}

FEATURE(Training) {
    onSeed(Profile::MidGame, [](Player& p) {
        // One attendant training, one whose run is over, and a free slot.
        openFreeSlots(p, false);
        const std::vector<int> strongest = strongestAttendants(p, 2);
        auto& slots = p.state<Training>().slots;
        if (strongest.size() >= 2 && slots.size() >= 3) {
            slots[1] = {1, strongest[0], p.world.now() - 3'600};
            // A minute past its end, this run still settles for 720 minutes; the one above, an
            // hour in, for 60.
            slots[2] = {2, strongest[1], p.world.now() - kRunSeconds - 60};
        }
        p.grant({AttrTriple::item(kExpCard, 5)});
    });
    on(cmd::TrainingUnlock, kTrainingSystem, [](Player& p, int position) {
        const ConvergerRow& row = found(ConvergerConfig.find(position), code::NoSuchSlot);
        Training& training = p.state<Training>();
        require(!training.slots.contains(position), code::SlotOpen);
        require(available(p, row), code::SlotLocked);
        // Charged only after both checks, so a refused unlock costs nothing.
        if (row.cost > 0) p.charge({{E_CURRENCY_ATTR::GOLD, row.cost}});
        training.slots[position] = {.id = position};
        p.push(cmd::TrainingSlots, {{training.slots[position]}});
    });
    on(cmd::TrainingSelect, kTrainingSystem, [](Player& p, int position, int tid) {
        Training& training = p.state<Training>();
        TrainingSlot& slot = found(training.slots, position, code::NoSuchSlot);
        if (tid != 0) {
            attendantOf(p, tid);
            // The slot's own position is exempt, so its attendant can be selected again to start a
            // new run.
            for (const auto& [id, other] : training.slots) {
                require(id == position || other.att_tid != tid, code::AlreadyTraining);
            }
            // Another attendant needs the slot emptied first, by a select with tid 0.
            require(slot.att_tid == 0 || slot.att_tid == tid, code::AlreadyTraining);
        }
        // Must come before `att_tid` changes, or the old run's experience would go to the
        // newcomer.
        settle(p, slot);
        slot.att_tid = tid;
        slot.start_time = tid == 0 ? 0 : p.world.now();
        p.push(cmd::TrainingSlots, {{slot}});
    });
    on(cmd::TrainingUseCard, kTrainingSystem, [](Player& p, int tid, int count) {
        require(count > 0);
        const auto& slots = p.state<Training>().slots;
        // An attendant whose run is over still counts until it is taken out of the slot.
        require(std::ranges::any_of(slots, [&](const auto& each) { return each.second.att_tid == tid; }),
                code::NotTraining);
        p.charge({AttrTriple::item(kExpCard, count)});
        // Three cards give 360 minutes' worth at once, without the limit of a run.
        addAttendantExp(p, tid, count * kCardMinutes * worldParamsOf(p).exp_min);
    });
}

}  // namespace server
