#pragma once

#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "ui/common/UIer.h"

/// The guild's home screen for a member: the guild's detail, the own job and contribution, the announcement, the
/// leader's contact, a speech bubble, the newest chat message and log line, and the doors to the other guild views.
class LeagueMainUI : public UIer {
public:
    /// Open mode 2 shows the buttons whatever face the view was left on.
    static constexpr int kModeButtons = 2;
    /// One bubble round: shown, fading in, held, fading out and gone.
    static constexpr double kBubbleFade = 0.5;
    static constexpr double kBubbleHold = 6;

    explicit LeagueMainUI(BaseCom* ctrler, int mode = 0);

    void init();
    void updateBtnState();
    void updateLeaderWx();
    bool checkViewGuideCanSkip(Node& widget, int guideId) override;

    bool isShowingButtons() const { return m_is_show_btn; }
    /// The line the bubble shows now.
    const std::string& getBubbleLine() const { return m_bubble_line; }
    std::optional<int64_t> getShownMsgId() const { return m_shown_msg_id; }
    int getPreviewBuilds() const { return m_preview_builds; }

private:
    void updateChat();
    void updateDialog();
    void updateDetail();
    void updateNotice();
    void updateRecord();
    void switchFace(bool buttons);
    void startEditing();
    void saveAnnouncement();
    void stopEditing();
    void askQuit();
    void close();

    bool m_is_show_btn = false;
    std::optional<int64_t> m_shown_msg_id;
    int m_preview_builds = 0;
    std::string m_bubble_line;
    Size m_bubble_text_size;
    Size m_bubble_bg_size;
    Size m_record_size;
};
