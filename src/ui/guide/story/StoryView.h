#pragma once

#include "ui/common/UIer.h"
#include "ui/guide/story/StoryCom.h"

class Actor;
class Text;

/// Shows a story's Dialog steps, as narration (lines fading in over a backdrop) or as dialogue (two facing figures,
/// a speaker and a line), and plays the music and voice of every step that runs while it is open, even hidden.
class StoryView : public UIer {
public:
    explicit StoryView(StoryCom* owner);

    void refresh() override;
    void tryToRefresh() override;
    /// Ends the step.
    void nextStep();
    /// Whether it narrates at present.
    bool isNarrating() const { return narrating_; }

protected:
    int defaultZOrder() const override { return UIZorder::Guide; }
    void onEnter() override;
    void onExit() override;

private:
    void buildFigures(const StoryCom::AnimTab& figures);
    void addFigure(Node& panel, int res, bool mirrored, bool now);
    void handleSound(const StoryRow& step);
    void handleVisual(const StoryRow& step);
    void showEffect(const StoryRow& step);
    void initPan1(const StoryRow& step);
    void initPan2(const StoryRow& step);
    void setRolePanel(const StoryRow& step, int side);
    void onNextClicked();
    void onSkipClicked();
    /// Stops the lines' fading and shows them whole.
    void completeLines();
    void cancelStepTimers();
    std::string withPlayerName(std::string text) const;

    // ---- Typing of the dialogue text
    void decorateText(Text& text);
    void showTyped(const std::string& content);
    void startAppendChar();
    void stopUpdate();

    StoryCom* owner_;
    bool __roleNull = false;
    bool narrating_ = false;
    Weak<Actor> _lastActor;
    /// The step whose timer, action or effect may still end it.
    std::optional<int> drawnStep_;
    Text* txtDialog_ = nullptr;
    std::string typedText_;
    size_t typedChars_ = 0;
    Weak<Action> typing_;
    /// What may still end the drawn step by time.
    std::vector<Weak<Action>> stepTimers_;
    /// The narration's lines, in order.
    std::vector<Weak<Node>> lines_;
};

/// The first `characters` whole UTF-8 characters of the text.
std::string_view utf8Prefix(std::string_view text, size_t characters);
