#pragma once

#include "ui/common/UIer.h"
#include "ui/tool/ToolCom.h"

/// Asks how many times to use, compose or exchange something, and sends the request of its mode.
class useToolUI : public UIer {
public:
    /// Without a mode, a talisman spirit is combined and anything else used.
    useToolUI(const ToolData& stack, std::optional<E_USE_TOOL_MODE> mode, const UseToolParams& params);
    /// The exchange of an activity's reward.
    explicit useToolUI(const UseToolParams& params);

private:
    void show(const AttrTriple& thing, std::string_view actionKey, int64_t maximum, int64_t preset);
    int64_t presetFor(const ToolData& stack, int64_t maximum) const;
    void onConfirm();
    void send() const;

    E_USE_TOOL_MODE mode_;
    UseToolParams params_;
    int tid_ = 0;
    int64_t count_ = 0;
};
