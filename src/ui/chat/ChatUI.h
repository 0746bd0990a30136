/*
 * Holds one Tab per public channel; channel_ selects the tab that is visible and that messages are
 * sent to, so it must be a key of tabs_.
 */
#pragma once

#include "ui/chat/ChatViewBase.h"

enum class ScrollEvent;

/// The public channels, a tab each: world, guild, system and team.
class ChatUI : public ChatViewBase {
public:
    ChatUI(BaseCom* ctrler, E_CHAT_CHANNEL channel);
    void onClose() override;

private:
    struct Tab {
        Weak<Widget> button;
        Weak<ListView> list;
        // Turns false again when history arrives or the channel may not be used, so that the cells
        // are rebuilt from the store.
        bool filled = false;
        // Set on arriving at the top, and used up by the pull that loads an older page.
        bool reachedTop = false;
        /// Older pages go on from this message.
        int64_t oldestRead = 0;
    };

    void onSend() override;
    void onMessage(const ChatMessage& message) override;
    void onVoiceRecorded(const std::vector<ContentParam>& voice) override;
    void onHeadTapped(int64_t uid) override;

    void addTab(E_CHAT_CHANNEL channel, const std::string& name);
    void lockInput();
    void showTabs();
    void showJoinTip();
    void showUnreadTip();
    void showNotice();
    void fill();
    void insertPage(E_CHAT_CHANNEL channel, size_t offset);
    void insertOlderPage(E_CHAT_CHANNEL channel);
    void onScroll(E_CHAT_CHANNEL channel, ScrollEvent event);
    Ref<Widget> makeTaggedCell(const ChatMessage& message);
    bool mayUse(E_CHAT_CHANNEL channel) const;

    E_CHAT_CHANNEL channel_;
    std::map<E_CHAT_CHANNEL, Tab> tabs_;
};
