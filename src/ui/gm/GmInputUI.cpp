/*
 * Runs the developers' command line. Choosing a preset, by tap or arrow key, only copies its
 * command into the field, where it can still be edited. Sending reads the field, lets the first
 * character pick the path and hands the text to DelegateGm; the batch does the same for each row
 * of GmCmdConfig and leaves the field out of it. The index of the last chosen preset is the one
 * thing remembered, and it is empty until the first choice.
 */
#include "ui/gm/GmInputUI.h"

#include "Game.h"
#include "config/GmCmdConfig.h"
#include "config/Settings.h"
#include "data/LoginDB.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "ui/guide/GuideCom.h"
#include "ui/role/PlayerDB.h"

namespace {

constexpr int kLongestCommand = 999;

// Changes ASCII letters alone, so multi-byte characters stay intact. A typed "+guide 12" becomes
// "+GUIDE 12", the form that its rule in runLocal compares with.
std::string capitals(std::string text) {
    for (char& ch : text) {
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    }
    return text;
}

/// "-…" takes the server path, "+…" the local one, anything else none.
std::optional<int> modeOf(std::string_view text) {
    if (text.starts_with('-')) return DelegateGm::kServer;
    if (text.starts_with('+')) return DelegateGm::kLocal;
    return std::nullopt;
}

}  // namespace

GmInputUI::GmInputUI() {
    loadLayout("ui/gm/GmPanel");
    ignoreGuideUpdate();
    Node& content = at("panRoot/panContent");
    field_ = &content.at<TextField>("tfInput");
    field_->setMaxLength(kLongestCommand);
    field_->attachWithIME();

    // Step 0 means that no guide is being shown, and it also stands in when the guide module does
    // not exist.
    const int step = Game.guideCom ? Game.guideCom->currGuideSubId() : 0;
    content.at<Text>("labGuide").setString("当前引导ID:" + (step != 0 ? std::to_string(step) : std::string("无")));
    content.at<Text>("labUid").setString(formatText("玩家id:%s", Game.playerDB->getPlayerUid().value_or(0)));
    fillPresets();

    onClick(content.at("btnSend"), [this] { send(); });
    onClick(content.at("btnOut"), [this] { runBatch(); });
    onClick("panRoot", [this] { destroy(); });
    inputDispatcher().addKeyListener({this, [this](const KeyEvent& event) { onKey(event); }});
}

bool GmInputUI::isAllowed() {
    const std::string& channel = Game.loginDB->getDisbuteId();
    const DebugSwitches& debug = settings().DebugCfg;
    return platform().isDesktop() || channel == debug.AndroidInnerTestChannel || channel == debug.Windows_ChannelId;
}

void GmInputUI::fillPresets() {
    ListView& list = at<ListView>("panRoot/panContent/lvGM");
    Node& model = at("panGmItem");
    const std::vector<GmPreset>& presets = DelegateGm::getGmList();
    for (size_t i = 0; i < presets.size(); ++i) {
        const Ref<Widget> row = model.deepClone<Widget>();
        row->at<Text>("labGm").setString(presets[i].commond);
        row->at<Text>("labGmDes").setString(presets[i].des);
        list.pushBackCustomItem(row);
        onClick(*row, [this, i] { choose(i); });
    }
}

void GmInputUI::choose(size_t index) {
    chosen_ = index;
    field_->setString(DelegateGm::getGmList().at(index).commond);
}

void GmInputUI::choosePrevious() {
    // From 3 this goes to 2; at 0, or with nothing chosen yet, it gives the first preset.
    choose(chosen_ && *chosen_ > 0 ? *chosen_ - 1 : 0);
}

void GmInputUI::chooseNext() {
    // Relies on a list that is not empty, since size() - 1 would wrap around for an empty one.
    const size_t last = DelegateGm::getGmList().size() - 1;
    // With nothing chosen yet this jumps to the last preset, as if the list were walked from
    // below.
    choose(chosen_ ? std::min(*chosen_ + 1, last) : last);
}

void GmInputUI::send() {
    const std::string text = capitals(field_->getString());
    // A text with neither sign is not sent, yet the view closes all the same.
    if (const std::optional<int> mode = modeOf(text)) delegate_.sendGm(text, *mode);
    destroy();
}

void GmInputUI::runBatch() {
    for (const GmCmdRow& row : GmCmdConfig) {
        // Rows go out as they are written, without capitals, so a local command in the config
        // needs the exact case that runLocal uses.
        if (const std::optional<int> mode = modeOf(row.command)) delegate_.sendGm(row.command, *mode);
    }
    destroy();
}

void GmInputUI::onKey(const KeyEvent& event) {
    // The field keeps the presses while it has the keyboard; the releases come here.
    if (event.pressed || !isRunning()) return;
    switch (event.key) {
        case Key::Enter: send(); break;
        case Key::Back: destroy(); break;
        case Key::Up: choosePrevious(); break;
        case Key::Down: chooseNext(); break;
        default: break;
    }
}
