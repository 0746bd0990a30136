#pragma once

#include <map>
#include <vector>

#include "ui/common/UIer.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

struct MysteryWordTriggerRow;

/// A word gear's question: a line of blanks filled a character at a time from a keyboard of 16 characters, or from
/// a digit pad for a number. The screen judges the answer and tells the server only right or wrong; a wrong answer
/// colours each blank and shows the question's hint until the player starts again.
class CCMysteryWordTrigger : public UIer {
public:
    /// A text question's keyboard, and a number question's pad.
    struct Shape {
        int columns = 4;
        int rows = 4;
    };
    static constexpr Shape kTextShape{4, 4}, kNumberShape{4, 3};
    static constexpr double kKeyPitch = 70;

    CCMysteryWordTrigger(int64_t logicId, int questionId, MysteryLogicCom::GearResult onResult);

    /// The characters entered so far, one a filled blank.
    const std::vector<std::string>& getEntries() const { return m_tCurSelectAnser; }
    /// The characters of the text keyboard's keys in order: the answer's own and random decoys, shuffled.
    static std::vector<std::string> calcRandomLiraryText(const std::vector<std::string>& answer, size_t count);

private:
    void bindWidgets();
    void init();
    void initAnswerLibrary();
    void resetView();
    /// The key's name for a character of the answer: "ques_anwser" and its last position; "" for a decoy.
    std::string calcAnwerIdx(const std::string& character) const;
    void initTextCharLibrary(Shape shape);
    void initNumCharLibrary(Shape shape);
    static void placeKey(Node& panel, Node& key, int place, Shape shape);
    void onClickBtnSend();
    void onClickBtnReset();
    void onClickBtnDel();
    void onClickSelectItem(const std::string& character);
    void checkCanSendAnser();
    bool calcResult() const;
    void updateResView();
    void setSelectAnswerIdx(size_t blank);

    int64_t m_nLogicId = 0;
    int m_nId = 0;
    MysteryLogicCom::GearResult m_fCb;
    const MysteryWordTriggerRow* row_ = nullptr;
    std::vector<std::string> m_tAnswerChar;
    std::map<std::string, size_t> m_tAnswerMap;
    std::vector<Weak<Node>> m_tAnswetItem;
    std::vector<std::string> m_tCurSelectAnser;
    Weak<Node> m_curPanLibrary;
    /// One send per reply.
    bool waiting_ = false;
};
