#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"
#include "protocol/home.h"
#include "types/AttrTriple.h"
#include "types/HallBuildingType.h"

struct AttendantData;

/// One entry of the training view: an unlocked slot, or one that the platform or the VIP level would open.
struct TrainingSlotEntry {
    int pos = 0;
    int attId = 0;
    JLT_ITEM_STATE state = JLT_ITEM_STATE::NEED_TRAIN;
    int64_t startTime = 0;
    int64_t endTime = 0;
    /// What unlocking costs; only on entries that are not unlocked.
    AttrTriple cost;
    std::string conditionStr;
};

/// The home city's training platform: its unlocked slots as the server reports them, its requests, and what the
/// views and the platform's bubble derive from them.
class CCJuLingTaiCom : public BaseCom {
public:
    /// A training run lasts twelve hours.
    static constexpr int64_t kRunSeconds = 43'200;
    static constexpr int kExpCard = 10250;
    /// A card reckoned as this many minutes of training.
    static constexpr int64_t kCardMinutes = 120;

    CCJuLingTaiCom();
    void clear() override;

    /// The platform's slots as the home base's full request brings them.
    void setGridInfo(const std::vector<TrainingSlot>& grids);
    const std::map<int, TrainingSlot>& getGridInfo() const { return gridInfo_; }

    void reqUnlock(int pos);
    /// An attendant into the slot or a new run for the one in it; 0 takes it out.
    void reqSelectToTrain(int pos, int attTid);
    void reqUseExpCard(int attTid, int64_t count = 1);

    std::vector<TrainingSlotEntry> getPosDataList() const;
    /// The attendants that no slot holds, those that can gain before those that cannot, then by level and experience.
    std::vector<AttendantData> getSortedAttList() const;
    /// Whether the attendant can gain nothing more on the platform.
    static bool isFull(const AttendantData& attendant);
    /// Attendants whose training has reached the top of what they may gain.
    int getTrainFullExpAttNum() const;
    /// Attendants whose run is over.
    int getTrainOverAttNum() const;
    /// Open slots without an attendant.
    int getNeedTrainNum() const;
    /// Experience a minute.
    static double getAttAddExpPerMin();
    static AttrTriple getExpCardCost() { return AttrTriple::item(kExpCard, 1); }
    /// With quick use, the cards that reach the attendant's next level, as far as they are held.
    static AttrTriple getUpgradeToNextLvCostTool(int attTid, bool quickUse = false);

    /// The platform's menu; `clickParam` 1 marks upgrading, 2 training.
    void openJuLingTaiOpt(std::optional<int> clickParam, Vec2 worldPos);
    void openJuLingTaiView();
    void openSelectAttView(int pos);

private:
    void onGridUpdate(const s2c_training_slots& push);

    std::map<int, TrainingSlot> gridInfo_;
};
