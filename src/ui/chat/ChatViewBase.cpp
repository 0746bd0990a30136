/*
 * Builds message cells from the layout's templates, keeps a list's scroll position while cells are
 * added, and runs the voice controls. Incoming messages, uploaded recordings, the send button and
 * taps on heads go to the virtual methods of the derived view, which decides the channel. A tapped
 * voice bubble goes through fetchVoice to playVoice, and playing_ keeps a second recording from
 * starting meanwhile.
 */
#include "ui/chat/ChatViewBase.h"

#include "Game.h"
#include "engine/action/Actions.h"
#include "engine/platform/Files.h"
#include "engine/widget/ListView.h"
#include "engine/widget/TextField.h"
#include "protocol/chat.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/widget_ext.h"
#include "ui/role/PlayerDB.h"
#include "util/HttpCom.h"
#include "util/RichTextUtil.h"
#include "util/sdk_util.h"
#include "util/sound_util.h"

namespace {

using enum E_CONTENT_TYPE;

constexpr double kFollowDistance = 200;
constexpr double kTitleScale = 0.75;
// Stands in when a message gives no length.
constexpr double kUsualVoiceSeconds = 5;
constexpr double kFullBubbleSeconds = 30;
constexpr double kLongestVoiceSeconds = 120;
// 4 * 1,048,576 = 4,194,304, the size limit handed to the download.
constexpr size_t kLargestRecording = 4 << 20;
constexpr int kVoiceFrames = 3;
constexpr double kVoiceFrameTime = 0.3;
constexpr int kTalkBars = 5;
constexpr double kTalkBarTime = 0.15;

const ContentParam* findParam(const ChatMessage& message, E_CONTENT_TYPE kind) {
    const auto param = std::ranges::find(message.param, kind, &ContentParam::type);
    // A parameter without values counts as absent, so callers can read value 1 directly.
    return param == message.param.end() || param->value.empty() ? nullptr : &*param;
}

void showVoiceFrame(Node& icon, int shown) {
    for (int frame = 1; frame <= kVoiceFrames; ++frame)
        icon.at("icon_" + std::to_string(frame)).setVisible(frame == shown);
}

void showTalkBars(Node& overlay, int count) {
    for (int bar = 1; bar <= kTalkBars; ++bar) overlay.at("line_" + std::to_string(bar)).setVisible(bar <= count);
}

}  // namespace

ChatViewBase::ChatViewBase(BaseCom* ctrler, std::string_view layout, double emojiScale) : UIer(ctrler) {
    // The controls looked up below come from this layout, so it has to be loaded first.
    loadLayout(layout, ViewType::fullScr);
    input_ = addComponent<EmojiInput>(at<TextField>("tfInput"), EmojiInput::Typing::StopsAtLimit, emojiScale);
    onClick("btnSend", &ChatViewBase::onSend);
    onClick("btnVoice", [this] {
        at<TextField>("tfInput").detachWithIME();
        at("panInput/panVoice").setVisible(!at("panInput/panVoice").isVisible());
    });
    onTouch(at<Widget>("panInput/panVoice"), {this, [this](Widget&, TouchType type) { onTalkTouch(type); }});
    onNotify({cmd::Chat}, [this](const EventData& data) { onMessage(data.as<ChatMessage>()); });
    listenCustomEvent(GlobalEvent::ON_CHAT_VOICE_UPLOAD_FINISHED, [this](const Event& event) {
        const auto& voice = event.data.as<VoiceUploaded>();
        // The same two parameters that fillVoiceBubble reads back when the message is shown.
        onVoiceRecorded({{VOICE, {std::to_string(voice.time)}}, {VOICE_URL, {voice.url}}});
    });
}

Ref<Widget> ChatViewBase::makeCell(const ChatMessage& message) {
    const auto cell = at(Game.playerDB->isPlayerSelf(message.uid) ? "panSelf" : "panOther").deepClone<Widget>();
    cell->setName("message");
    // Takes the uid by value, because the tap can come long after `message` is gone. System
    // messages get an empty task instead.
    const Task tapped{this, [this, uid = message.uid] { onHeadTapped(uid); }};
    ComponentRender::renderPanRoleHead(cell->at("panPlayer"),
                                       {.avatar_id = message.avatar,
                                        .pendant_id = message.pendant,
                                        .title = message.title,
                                        .title_scale = kTitleScale,
                                        .callBack = message.msg_type == E_MSG_TYPE::SYS ? Task() : tapped});
    Game.richTextUtil->createByParams({.richtext_type = TITLE_FOR_CHAT,
                                       .content_seq = {PLAYER_NAME, VIP, TIME_FOR_CHAT},
                                       .channel = message.channel,
                                       .msg_type = message.msg_type,
                                       .nick = message.nick,
                                       .dh = message.dh,
                                       .vip_lv = message.vip_lv,
                                       .time = message.time,
                                       .parentNode = cell->at("panContentTitle"),
                                       .auto_fit_width = true,
                                       .is_one_line = true,
                                       .bIsC2 = true});

    Node& bubble = cell->at("pan");
    if (message.msg_type == E_MSG_TYPE::VOICE) {
        fillVoiceBubble(bubble, message);
        return cell;
    }
    // Taken before the text is laid out, since the bubble is passed as its background and can
    // grow. A cell of 100 whose bubble goes from 40 to 90 becomes 150 high.
    const double oneLine = bubble.getContentHeight();
    Game.richTextUtil->createByParams({.content = message.content,
                                       .param = message.param,
                                       .richtext_type = CONTENT_FOR_CHAT,
                                       .parentNode = bubble.at("panContent"),
                                       .auto_fit_width = true,
                                       .bgNode = bubble,
                                       .bIsC2 = true});
    cell->setContentHeight(cell->getContentHeight() + bubble.getContentHeight() - oneLine);
    return cell;
}

bool ChatViewBase::appendCell(ListView& list, const Ref<Widget>& cell, int most) {
    // Read before the list changes. It is 0 at the bottom and falls as the reader goes up, so -150
    // still follows and -250 does not.
    const double offset = list.getInnerContainerPosition().y;
    const bool follows = offset >= -kFollowDistance;
    list.pushBackCustomItem(cell);
    while (list.getItemCount() > most) list.removeItem(0);
    list.doLayout();
    // For a reader further up, the new cell's height is subtracted to hold the same messages in
    // view: -500 with a cell of 80 becomes -580.
    list.jumpTo({0, follows ? offset : offset - cell->getContentHeight()});
    return follows;
}

void ChatViewBase::sendText(E_CHAT_CHANNEL channel, int64_t objectId) {
    rules_.send(channel, objectId, input_->getText());
    input_->setText("");
}

void ChatViewBase::fillVoiceBubble(Node& bubble, const ChatMessage& message) {
    const ContentParam* length = findParam(message, VOICE);
    // The length comes with the message and also sets how long playback lasts, so it is held
    // between 0 and 120.
    const double seconds =
        length ? std::clamp(double(length->number(1)), 0.0, kLongestVoiceSeconds) : kUsualVoiceSeconds;
    // 15 seconds give half the width; 3 seconds would give 0.1 and are raised to 0.2, and 30
    // seconds are cut to 0.7.
    bubble.setContentWidth(bubble.getContentWidth() * std::clamp(seconds / kFullBubbleSeconds, 0.2, 0.7));
    Node& icon = bubble.at("panVoice");
    icon.show();
    showVoiceFrame(icon, kVoiceFrames);
    // Without an address the bubble gets no tap handler. The URL is copied, as `address` points
    // into the message.
    if (const ContentParam* address = findParam(message, VOICE_URL))
        onClick(bubble, [this, &icon, url = address->text(1), seconds] { fetchVoice(icon, url, seconds); });
}

void ChatViewBase::fetchVoice(Node& icon, const std::string& url, double seconds) {
    if (playing_) return;
    const HttpCom::TextCallback failed{this, [] { printError("error download voice"); }};
    // Other schemes take the same path as a failed download, without a request.
    if (!url.starts_with("http://") && !url.starts_with("https://")) return failed(url);
    Game.httpCom->httpGetZip(
        url, {&icon, [this, &icon, seconds](const std::string& body) { playVoice(icon, body, seconds); }}, failed,
        kLargestRecording);
}

void ChatViewBase::playVoice(Node& icon, const std::string& recording, double seconds) {
    // Checked again, because another recording may have started during the download.
    if (playing_) return;
    const std::string file = files().getWritablePath() + "downloadvoice.wav";
    // Every recording is written to the same file, so a cached sound would replay the previous
    // one.
    common_util::uncacheSound(file);
    if (!files().write(file, recording)) return;
    common_util::playSound(file);
    playing_ = icon;
    // Starting from the resting frame 3, the icon shows 2, 3, 1 and so on.
    icon.schedule({&icon, [&icon, turn = 0]() mutable { showVoiceFrame(icon, ++turn % kVoiceFrames + 1); }},
                  kVoiceFrameTime);
    // The end is timed by the message's length, not by the sound itself. Until then playing_ stays
    // set and further taps do nothing.
    icon.doSthDelay({this,
                     [this, &icon] {
                         playing_ = {};
                         icon.stopAllActions();
                         showVoiceFrame(icon, kVoiceFrames);
                     }},
                    seconds);
}

void ChatViewBase::onTalkTouch(TouchType type) {
    // Any other touch type counts as letting go, which ends the recording below.
    const bool held = type == TouchType::began || type == TouchType::moved;
    Node& speaking = at("panSpeaking");
    at("imgVoiceSend").setVisible(held);
    speaking.setVisible(type == TouchType::began);
    at("panCancelSpeaking").setVisible(type == TouchType::moved);
    if (type == TouchType::began) {
        // The bars shown run 2, 3, 4, 5, 1. The timer goes on while the finger moves, until the
        // release stops it.
        speaking.schedule(
            {&speaking, [&speaking, turn = 0]() mutable { showTalkBars(speaking, ++turn % kTalkBars + 1); }},
            kTalkBarTime);
        sdk_util::startVoice();
    } else if (!held) {
        speaking.stopAllActions();
        showTalkBars(speaking, kTalkBars);
        sdk_util::endVoice();
        sdk_util::playVoice();
    }
}
