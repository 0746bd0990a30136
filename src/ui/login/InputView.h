#pragma once

#include "ui/common/UIer.h"

/// Asks for the account and the channel where no SDK supplies them. Fields count from 1.
class InputView : public UIer {
public:
    static constexpr int kAccountField = 1;
    static constexpr int kChannelField = 2;

    explicit InputView(BaseCom* ctrler = nullptr);

    /// Hears the confirm button, even with an empty account, before the view closes.
    void setCallback(Callback<void(InputView&)> confirmed) { confirmed_ = confirmed; }
    std::string getTfString(int field);
    void setTxtString(int field, const std::string& label);
    /// Takes the account and closes, unless there is none.
    void onClose() override;

protected:
    int defaultZOrder() const override { return UIZorder::Dialog; }

private:
    Node& row(int field) { return at("pan" + std::to_string(field)); }

    Callback<void(InputView&)> confirmed_;
};
