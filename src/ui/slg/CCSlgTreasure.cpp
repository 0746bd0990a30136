/*
 * Runs the windows of a treasure event: a dialog that leads on to a caller's task, a question with
 * its answers and awards, and a guardian to fight, pay or give up on. SlgBaseCom opens each window
 * and also sends its requests. In the question window answered_ lets one answer through; the reply
 * then turns the same window into the result. The guardian window closes once a fight or payment
 * is chosen, while giving up, there as in an unanswered question, goes through a confirmation
 * first.
 */
#include "ui/slg/CCSlgTreasure.h"

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/DungeonConfig.h"
#include "config/ItemConfig.h"
#include "config/MonsterConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "types/ContentType.h"
#include "ui/common/Actor.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/deployParams.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/wards/WardsCom.h"
#include "util/RichTextParams.h"
#include "util/RichTextUtil.h"
#include "util/common_util.h"

namespace {

// The question row whose dialogue and three answers serve as the guardian's text.
constexpr int kGuardianQuestion = 1;
// The system parameter that holds the price shown on the guardian's second answer.
constexpr int kGuardianPriceParam = 176;
// How far the answer panel is shifted in y when three answers are shown.
constexpr double kRaisedAnswers = 40;

}  // namespace

// ---- The dialog before the question

CCSlgTreasureDialog::CCSlgTreasureDialog(Task closed) : closed_(closed) {
    loadLayout("ui/slg/slgTreasure/CCSlgTreasureDialog", ViewType::modal);
    at("panContent/panAnim").add(Spine::create("102")).fixParentCenterPos();
    at<Text>("panContent/txtContent").setString(stringCfgCom.content("slg_treasure_tips18"));
    onClick("panContent", [this] {
        // Copied out first, because destroy() may take the dialog and its closed_ with it before
        // the task runs.
        const Task then = closed_;
        destroy();
        then();
    });
}

void SlgBaseCom::openTreasureDialog(Task closed) {
    Game.addLayer(make<CCSlgTreasureDialog>(closed));
}

// ---- The question

CCSlgTreasureEvent::CCSlgTreasureEvent(int eventType, int questionId)
    : eventType_(eventType), question_(QuestionsConfig.find(questionId)) {
    loadLayout("ui/slg/slgTreasure/CCSlgTreasureEvent", ViewType::modal);
    Node& main = at("panMain");
    // Start from a bare window; the branches below and showResult bring back the panels that the
    // event type needs.
    for (const char* name : {"panMutNpc", "panAward", "panDialog", "panSpineBg", "panSpineBg2", "panAnswer"}) {
        main.at(name).hide();
    }
    onClick("panMain/btnClose", [this] { onClose(); });
    onClick("panMain/btnClose2", [this] { onClose(); });
    onClick("panShade", [this] {
        // While answers are on show a tap beside the window does nothing, so a missed button
        // doesn't lead to forfeiting. Once showResult hides them, the same tap closes the window.
        if (!at("panMain/panAnswer").isVisible()) onClose();
    });
    for (int i = 1; i <= 3; ++i) {
        onClick(main.at(formatText("panAnswer/pan_%d", i)), [this, i] { answer(i); });
    }
    // The left and right buttons send 0 and 1, the listed answers 1 to 3. question_->corret is
    // compared with these values directly, so it has to use the numbering of its event type.
    onClick(main.at("btnLeft"), [this] { answer(0); });
    onClick(main.at("btnRight"), [this] { answer(1); });
    // An unknown question leaves the window without content, but the handlers above are already
    // bound, so it can still be closed.
    if (!question_) return;
    const QuestionsRow& row = *question_;
    // The list holds the picture name and an offset that is negated: an entry with 120 and 40 puts
    // the background at (-120, -40). A shorter list keeps the layout's own picture.
    if (row.bg.isList() && row.bg.size() >= 3) {
        ImageView& bg = main.at<ImageView>("imgBg");
        bg.loadTexture(formatText("battle/bg/%s.png", row.bg[0].text()));
        bg.setPosition({-row.bg[1].asReal(), -row.bg[2].asReal()});
    }
    main.at<Text>("labName").setString(row.name);
    // Three candidates stand side by side, so the single figure and its name are hidden until
    // showResult brings back the right one. An id without an attendant leaves an empty name and no
    // figure.
    if (eventType_ == int(TREASURE_EVENT_TYPE::CHOICE_QUES3)) {
        Node& three = main.at("panMutNpc");
        three.show();
        main.at("panNpcName").hide();
        main.at("panNpc").hide();
        const int npcs[] = {row.npc1, row.npc2, row.npc3};
        for (int i = 0; i < 3; ++i) {
            const BaseAttendantRow* person = BaseAttendantConfig.find(npcs[i]);
            Node& holder = three.at(formatText("pMutNpc%d", i + 1));
            three.at<Text>(formatText("txtMutNpcName%d", i + 1)).setString(person ? person->name : "");
            if (!person) continue;
            Actor& figure = holder.emplace<Actor>(person->spinePath(), ActorParams{.ani = "idle", .scale = 0.3});
            figure.setPosition({holder.getContentWidth() / 2, holder.getContentHeight() / 2 - 80});
            placeOnBone(holder, figure, 0);
        }
        three.at<Text>("txtMulNpcQuestion").setString(row.dialogue);
        // The question is in the panel of the three; labDesc stays blank until showResult writes
        // the outcome there.
        main.at<Text>("labDesc").setString("");
        showAnswers();
        return;
    }
    showSinglePerson(row.npc1, 0.5, 20);
    main.at<Text>("labDesc").setString(row.desc);
    // Other types are complete at this point and get neither speech bubble nor answer list.
    if (eventType_ != int(TREASURE_EVENT_TYPE::CHOICE_QUES2)) return;
    Node& bubble = main.at("panDialog");
    bubble.setVisible(!row.dialogue.empty());
    if (!row.dialogue.empty()) {
        Node& text = bubble.at("panText");
        text.removeAllChildren();
        Game.richTextUtil->createByParams(
            {.content = row.dialogue, .richtext_type = E_CONTENT_TYPE::CONTENT_FOR_SLG_TREASURE, .parentNode = &text});
    }
    showAnswers();
}

void CCSlgTreasureEvent::showAnswers() {
    Node& answers = at("panMain/panAnswer");
    answers.show();
    // Needs question_, which the constructor has checked before it calls this.
    const std::string* texts[] = {&question_->dialogue1, &question_->dialogue2, &question_->dialogue3};
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
        Node& button = answers.at(formatText("pan_%d", i + 1));
        // An empty text hides its button without renumbering the rest: with the second text empty,
        // the third button still sends 3.
        button.setVisible(!texts[i]->empty());
        if (texts[i]->empty()) continue;
        ++shown;
        button.at<Text>(formatText("answer_%d", i + 1)).setString(*texts[i]);
    }
    // The shift is relative, so a second call would raise the panel again; the constructor makes
    // just one.
    if (shown == 3) answers.shiftBy({0, kRaisedAnswers});
}

void CCSlgTreasureEvent::showSinglePerson(int attendantId, double scale, double lift) {
    Node& main = at("panMain");
    Node& holder = main.at("panNpc");
    main.at("panNpcName").show();
    // showResult calls this again for three-person questions, so an earlier figure is cleared
    // first. An id of 0 or an unknown one hides both holder and name.
    holder.removeAllChildren();
    const BaseAttendantRow* person = attendantId == 0 ? nullptr : BaseAttendantConfig.find(attendantId);
    holder.setVisible(person != nullptr);
    main.at("panNpcName/labNpcName").setVisible(person != nullptr);
    if (!person) return;
    holder.show();
    main.at<Text>("panNpcName/labNpcName").setString(person->name);
    Actor& figure = holder.emplace<Actor>(person->spinePath(), ActorParams{.ani = "idle", .scale = scale});
    figure.setPosition({holder.getContentWidth() / 2, holder.getContentHeight() / 2});
    placeOnBone(holder, figure, lift);
}

void CCSlgTreasureEvent::placeOnBone(Node& holder, Node& figure, double lift) {
    const Weak<Node> held = &figure;
    const Weak<Node> parent = &holder;
    // The bone is read in a delayed step, by which time the window may be gone; hence the weak
    // references and the check.
    doSthDelay([held, parent, lift] {
        if (!held || !parent) return;
        const auto* actor = dynamic_cast<const Actor*>(held.get());
        const Vec2 bone = actor ? actor->getSkeleton().getBonePosition("half_body") : Vec2{};
        // Puts the half_body bone, not the figure's origin, at the holder's middle. With a holder
        // 200 wide, the figure at y 100, the bone at (10, 150) and a lift of 20, the figure goes
        // to x 100 - 10 = 90 and y 100 - 150 + 20 = -30.
        held->setPosition({parent->getContentWidth() / 2 - bone.x, held->getPositionY() - bone.y + lift});
    });
}

void CCSlgTreasureEvent::answer(int value) {
    if (answered_ || !question_) return;
    // Set before the request goes out, so a second tap while waiting sends nothing. From here on
    // onClose also closes without asking.
    answered_ = true;
    Game.slgCom->reqTreasureMapEvent(value, {this, [this, value](const s2c_slg_treasure_event& reply) {
                                                 // Right or wrong is decided here against the config
                                                 // row; the awards come from the reply.
                                                 showResult(value == question_->corret, reply.awards);
                                             }});
}

void CCSlgTreasureEvent::showResult(bool right, const std::vector<SlgTreasureAward>& awards) {
    Node& main = at("panMain");
    main.at("panAnswer").hide();
    main.at("panDialog").hide();
    main.at("panMutNpc").hide();
    main.at<Text>("panMutNpc/txtMulNpcQuestion").setString("");
    showAwards(awards);
    if (eventType_ == int(TREASURE_EVENT_TYPE::CHOICE_QUES3)) {
        // Shows the person of the right answer, whichever one the player picked. The clamp maps a
        // value outside 1 to 3 to the nearest person, so 0 shows npc1.
        const int corret = std::clamp(question_->corret, 1, 3);
        showSinglePerson(corret == 1 ? question_->npc1 : corret == 2 ? question_->npc2 : question_->npc3, 0.5, 20);
    }
    main.at<Text>("labDesc").setString(right ? question_->result_tips1 : question_->result_tips2);
}

void CCSlgTreasureEvent::showAwards(const std::vector<SlgTreasureAward>& awards) {
    Node& panel = at("panMain/panAward");
    ListView& list = panel.at<ListView>("lv");
    list.removeAllItems();
    bool first = true;
    for (const SlgTreasureAward& award : awards) {
        Ref<Node> cell = panel.at("panItem").clone();
        cell->show();
        // The mark belongs between two awards, so the first cell goes without it.
        cell->at("panMark").setVisible(!first);
        first = false;
        decorator::addToolAttr(cell->at("cell"), {award.type, award.tid, award.num});
        list.addChild(cell);
        // Cards also open the recruit window, with the subtype of the item's first effect; an item
        // without effects is listed but opens nothing.
        if (!award.isCard) continue;
        const ItemRow* item = ItemConfig.find(award.tid);
        if (item && !item->effect_param.empty()) {
            Game.wardsCom->openRecruitSucceedUI(item->effect_param.front().subtype,
                                                {.num = award.num, .is_show_chip = award.isHave});
        }
    }
    panel.setVisible(!awards.empty());
}

void CCSlgTreasureEvent::onClose() {
    // With an answer already sent, or no question to answer, there is nothing to forfeit.
    if (answered_ || !question_) return destroy();
    const int forfeit = forfeitAnswer(question_->corret);
    Game.tinyCom->showModalDialog({.content = stringCfgCom.content("slg_treasure_tips15"),
                                   .callback1 = {this, [](bool) {}},
                                   .callback2 = {this, [this, forfeit](bool) {
                                                     // Blocks a later answer before the forfeit is sent.
                                                     // The window closes at once, so the reply to this
                                                     // request isn't shown.
                                                     answered_ = true;
                                                     Game.slgCom->reqTreasureMapEvent(forfeit);
                                                     destroy();
                                                 }}});
}

void SlgBaseCom::openTreasureEventUI(int eventType, int questionId) {
    Game.addLayer(make<CCSlgTreasureEvent>(eventType, questionId));
}

// ---- The guardian

std::string_view CCSlgTreasureMon::fightHint(int64_t power, int64_t recommended) {
    // For a recommended power of 10000, 10000 gives tips10, 8500 is 85 percent and gives tips11,
    // 7900 is 79 percent and gives tips12. The check for a value above 0 guards the division.
    if (power >= recommended) return "slg_treasure_tips10";
    if (recommended > 0 && double(power) / double(recommended) * 100 >= 80) return "slg_treasure_tips11";
    return "slg_treasure_tips12";
}

CCSlgTreasureMon::CCSlgTreasureMon(int dungeonId) : dungeonId_(dungeonId) {
    loadLayout("ui/slg/slgTreasure/CCSlgTreasureMon", ViewType::modal);
    Node& main = at("panMain");
    onClick("panMain/btnClose", [this] { askGiveUp(); });
    const DungeonRow* dungeon = DungeonConfig.find(dungeonId);
    const MonsterRow* monster = dungeon ? MonsterConfig.find(dungeon->monster_id) : nullptr;
    if (monster) {
        Node& holder = main.at("panSpine");
        Actor& figure =
            holder.emplace<Actor>(monster->spinePath(), ActorParams{.ani = "idle", .scale = SpineScale::story});
        figure.setPosition({holder.getContentWidth() / 2, holder.getContentHeight() / 2});
        const Weak<Actor> held = &figure;
        doSthDelay([held] {
            // Shifts the figure back by the bone's own offset, so that half_body ends up at the
            // holder's middle.
            if (held) held->shiftBy(-held->getSkeleton().getBonePosition("half_body"));
        });
        main.at<Text>("labName").setString(monster->name);
    }
    const QuestionsRow* choices = QuestionsConfig.find(kGuardianQuestion);
    if (choices) {
        main.at<Text>("labQuestion").setString(choices->dialogue);
        const std::string* texts[] = {&choices->dialogue1, &choices->dialogue2, &choices->dialogue3};
        for (int i = 0; i < 3; ++i) {
            main.at<Text>(formatText("panAnswer%d/labAnswer", i + 1)).setString(*texts[i]);
        }
    }
    // Without a dungeon row the recommendation is 0, and fightHint picks tips10 for a power of 0
    // or more.
    const int64_t recommended = dungeon ? dungeon->commend_power : 0;
    main.at<Text>("panAnswer1/labAnswerTips")
        .setRichText(stringCfgCom.contentfmt(std::string(fightHint(Game.playerDB->getRoleFightPower(), recommended)),
                                             recommended));
    const AttrList price = systemParam<AttrList>(kGuardianPriceParam);
    // The first entry of the price is the one displayed; an empty list leaves the layout as it is.
    if (!price.empty()) {
        Node& cost = main.at("panAnswer2/imgCost");
        decorator::initTinyIconAndTips(cost, price.front());
        main.at<Text>("panAnswer2/labCount").setString(common_util::unitConvert(Value(price.front().num)));
    }
    for (int i = 1; i <= 3; ++i) {
        Node& choice = main.at(formatText("panAnswer%d", i));
        onClick(choice,
                [this, i, &choice] {
                    // Clears the highlight set by touchBegan before acting, since choose() may
                    // destroy the window that owns this node. The captured reference is to the
                    // node itself, not to the loop's variable.
                    choice.at("imgSelect").hide();
                    choose(i);
                },
                {.touchBegan = {this, [&choice](Widget&) { choice.at("imgSelect").show(); }},
                 .touchCancel = {this, [&choice](Widget&) { choice.at("imgSelect").hide(); }}});
    }
}

void CCSlgTreasureMon::choose(int choice) {
    constexpr int kFight = 1, kPay = 2;
    if (choice == kFight) {
        // The fight is handed over with the dungeon id, and the window closes without waiting for
        // the battle.
        Game.deployCom->openBattleFightDelayDeploy(std::make_shared<deployParams>(
            deployParams{.battle_type = E_BATTLE_TYPE::SLG_TREASURE, .dup_id = dungeonId_}));
        return destroy();
    }
    if (choice == kPay) {
        // The request carries the number of the choice, not the price.
        Game.slgCom->reqTreasureMapEvent(kPay);
        return destroy();
    }
    askGiveUp();
}

void CCSlgTreasureMon::askGiveUp() {
    // Reached from the close button and from the third answer. Declining leaves the guardian
    // window open; agreeing sends operation 3 through reqTreasureMapOp, a different request from
    // the one for paying, and closes it.
    Game.tinyCom->showModalDialog({.content = stringCfgCom.content("slg_treasure_tips13"),
                                   .callback1 = {this, [](bool) {}},
                                   .callback2 = {this, [this](bool) {
                                                     constexpr int kGiveUp = 3;
                                                     Game.slgCom->reqTreasureMapOp(kGiveUp);
                                                     destroy();
                                                 }}});
}

void SlgBaseCom::openTreasureMon(int dungeonId) {
    Game.addLayer(make<CCSlgTreasureMon>(dungeonId));
}
