// Item cells and small icons.
#include "ui/common/decorator.h"

#include "Game.h"
#include "config/EquipmentConfig.h"
#include "config/ItemConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/widget/AlignDecorator.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ScrollView.h"
#include "ui/common/Spine.h"
#include "ui/common/layouts.h"
#include "ui/common/text_ext.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "util/common_util.h"

namespace decorator {
namespace {

using Names = std::initializer_list<std::string_view>;
using Kind = E_ROLE_ATTR_TYPE;

constexpr double kEffectDelay = 0.01;
constexpr double kFrameEffectSide = 96;
// Layouts name the same part differently. `setContents` fills every name it finds, while `firstOf`
// takes the earliest in the list, so the order matters only there.
const Names kNameLabels = {"txtName", "labName", "txt"};
const Names kFrames = {"imgBoard", "imgColor", "imgQuality"};

template <class T = Node>
T* firstOf(const Node& cell, Names names) {
    for (const std::string_view name : names) {
        // A node of the wrong type counts as absent, and the next name is tried.
        if (T* found = dynamic_cast<T*>(cell.seekObjectByPath(name))) return found;
    }
    return nullptr;
}

void setContents(const Node& cell, Names names, const Value& content) {
    for (const std::string_view name : names) {
        if (auto* widget = dynamic_cast<Widget*>(cell.seekObjectByPath(name))) widget->setContent(content);
    }
}

/// Shows the cell's overlay for things of its kind, and hides it for others. Null when it is hidden.
Node* overlayFor(Node& cell, bool wanted, std::string_view name, std::string_view layout, std::string_view model) {
    // The overlay is built the first time a cell needs it and afterwards found by name and only
    // shown or hidden, so a cell can change from one kind of thing to another.
    Node* overlay = cell.getChildByName(name);
    if (!overlay && wanted) {
        overlay = &cell.add(createLayoutNode(layout)->at(model).clone());
        overlay->setName(name);
        const Node* frame = firstOf(cell, kFrames);
        const Rect box = frame ? frame->getBoundingBox() : Rect{0, 0, cell.getContentWidth(), cell.getContentHeight()};
        overlay->align({0.5, 0.5}, box.center());
        // Stretched to cover the frame, or the whole cell if it has none: over a frame 90 wide and
        // 120 high, an overlay of 100 by 100 is scaled by 0.9 and 1.2.
        overlay->setScale(box.width / overlay->getContentWidth(), box.height / overlay->getContentHeight());
    }
    if (overlay) overlay->setVisible(wanted);
    return wanted ? overlay : nullptr;
}

void showLevel(const Node& overlay, int level) {
    overlay.at<Text>("txtLv").setString(formatText("+%d", level));
    overlay.at("txtLv").setVisible(level > 0);
}

void updateOverlays(Node& cell, const AttrTriple& thing, int level) {
    // Both kinds are checked on every call, because a cell that showed equipment before must lose
    // that overlay when it now shows a talisman.
    if (Node* overlay =
            overlayFor(cell, thing.type == Kind::EQUIP, "equipExPnl", "ui/common/EquipIconEx", "equipExPnl")) {
        const EquipmentRow& row = EquipmentConfig.get(thing.subtype);
        showLevel(*overlay, level);
        overlay->at<Text>("txtGrade").setString(stringCfgCom.contentfmt("equip_step", row.step));
        overlay->at<ImageView>("imgLv").loadTexture(EquipStepBGLst(row.color));
    }
    if (Node* overlay = overlayFor(cell, thing.type == Kind::TALISMAN, "talismanExPnl", "ui/common/TalismanIconEx",
                                   "tasliamanExPnl")) {
        showLevel(*overlay, level);
        overlay->at<Text>("txtStar").setString(thing.num);
        overlay->at<ImageView>("imgStar").loadTexture(TalismanCom::getStarTexturePath(thing.num));
    }
}

void showPreciousEffect(Node& holder, const AttrFields& fields) {
    // A refilled cell may still have a delayed effect pending from its last thing. It runs as an
    // action on the holder, so it is stopped here, before the old children go; otherwise it would
    // appear on the new thing.
    holder.stopAllActions();
    holder.removeAllChildren();
    holder.setVisible(fields.precious != 0);
    // Values of 1 or less have no clip, and the holder stays as empty as it was just made.
    if (fields.effect_ani <= 1) return;
    constexpr const char* kClips[] = {"animation1", "animation3", "animation2", "animation", "animation4", "animation"};
    // Value 2 takes the first clip, "animation1", and 7 the last; anything higher is capped at 7,
    // which keeps the index within the six entries.
    const auto create = [&holder, clip = kClips[std::min(fields.effect_ani, 7) - 2]] {
        holder.setExData("addEffect", false);
        Spine& effect = holder.add(Spine::create("firstRcgView", {.ani = clip}));
        effect.fixParentCenterPos();
        effect.setScale(holder.getContentWidth() / kFrameEffectSide);
        // Shown here as well, since the holder was hidden above if the thing is not precious.
        holder.show();
    };
    holder.doSthDelay({&holder, create}, kEffectDelay);
}

/// Without a detail to open the icon takes no touches, so that a tap reaches the cell around it.
void bindDetail(Node& icon, const AttrTriple& thing, CellTap mode) {
    bindClickFunc(icon, {&icon, [thing, mode] { openDetail(thing, mode); }});
    // Must follow the binding, which switches touches on itself.
    icon.as<Widget>().setTouchEnabled(mode != CellTap::none);
}

}  // namespace

void openDetail(const AttrTriple& thing, CellTap mode) {
    // The number is cleared, so the view is asked about the kind of thing and not an amount. The
    // next line then returns, as it does for `none`.
    if (mode == CellTap::getWay) Game.toolCom->openGainWayUI(thing.withNum(0));
    if (mode != CellTap::detail) return;
    if (thing.type == Kind::EQUIP) {
        // Only the id is known from the triple, so the record goes through `fixEquipData` before
        // the detail view gets it.
        EquipData equipment{.tid = thing.subtype};
        Game.equipDB->fixEquipData(equipment, true);
        return Game.equipCom->openEquipDetailUI(equipment, std::nullopt, true);
    }
    const ItemRow* item = thing.type == Kind::TOOL ? ItemConfig.find(thing.subtype) : nullptr;
    // A talisman card opens the talisman it stands for. Every other tool, one without a config
    // row, and the remaining kinds fall through to the plain description.
    if (item && item->type == E_TOOL_TYPE::ATTENDANT && item->subtype == int(E_TOOL_ATTENDANT_SUBTYPE::TALISMAN_CARD)) {
        const int talisman = Game.toolDB->getCardToTalismanId(item->tid);
        return Game.talismanCom->openTalismanShareUI(talisman);
    }
    Game.toolCom->openToolDescUI(thing);
}

Node& addToolAttr(Node& cell, const AttrTriple& thing, const CellOptions& options) {
    const AttrCom& attrs = *Game.attrCom;
    const AttrFields fields = attrs.getAttrVal(thing);
    // For this one combination the number labels are emptied, and the needed part of "panNum"
    // shrinks to a bare "/".
    const bool numberless = int(thing.type) == 10 && thing.subtype == 0;
    setContents(cell, kNameLabels, fields.name);
    setContents(cell, {"txtNum", "labNum"}, numberless ? "" : common_util::unitConvert(attrs.getNumStr(thing)));
    setContents(cell, {"imgIcon", "img", "imgTool"}, fields.icon);
    setContents(cell, kFrames, attrs.getQualityIcon(thing));
    for (const std::string_view name : {"imgIcon", "img"}) {
        // Only direct children with these two names open a detail; "imgTool" gets the picture but
        // no tap.
        if (Node* icon = cell.getChildByName(name)) bindDetail(*icon, thing, options.mode);
    }
    // Called for every kind of thing, so that overlays from an earlier filling are hidden.
    updateOverlays(cell, thing, options.level);
    if (Node* pair = cell.getChildByName("panNum")) {
        // The first text is what the player holds and the second what is needed: holding 3 of 5
        // reads "3" and "/5". The pair is aligned once both are set.
        setContents(*pair, {"txt1"}, Game.getNum(thing));
        setContents(*pair, {"txt2"}, numberless ? "/" : formatText("/%d", thing.num));
        AlignDecorator::decorate(*pair);
    }
    if (Node* holder = cell.getChildByName("__itemEffect"); holder && options.showEffect)
        showPreciousEffect(*holder, fields);
    // Only the first name label that is a `Text` is coloured, though the name was written to all
    // of them.
    if (Text* name = firstOf<Text>(cell, kNameLabels)) changeColor(*name, attrs.getNameColor(thing));
    return cell;
}

void fillCells(Node& container, const Node& model, const AttrList& things, const CellOptions& options) {
    const auto* scrollView = dynamic_cast<ScrollView*>(&container);
    // A copy of the child list, so that removing cells below does not disturb the list being
    // walked. A scroll view's cells are looked for in its inner container.
    std::vector<Ref<Node>> cells = (scrollView ? scrollView->getInnerContainer() : container).getChildren();
    // Cells are recognised by having the model's name. The model itself and children with other
    // names are neither counted, filled nor removed, so a cell must keep its name to be reused.
    std::erase_if(cells,
                  [&](const Ref<Node>& child) { return child.get() == &model || child->getName() != model.getName(); });
    // With five cells and three things the last two go; with one cell, two clones are added. No
    // things at all removes every cell.
    for (; cells.size() > things.size(); cells.pop_back()) cells.back()->removeFromParent();
    while (cells.size() < things.size()) container.addChild(cells.emplace_back(model.deepClone()));
    // Kept cells are filled again from scratch, so whatever `addToolAttr` shows for one thing it
    // must also be able to take back for the next.
    for (size_t i = 0; i < things.size(); ++i) addToolAttr(*cells[i], things[i], options);
}

void initTinyIcon(Node& image, const AttrTriple& thing) {
    const AttrFields fields = Game.attrCom->getAttrVal(thing);
    // Equipment keeps its full icon even if it has a tiny one; other things fall back to the full
    // icon when the tiny name is empty.
    const bool plain = thing.type == Kind::EQUIP || fields.tiny_icon.empty();
    image.as<ImageView>().loadTexture(plain ? fields.icon : formatText("uires/hud/%s.png", fields.tiny_icon));
}

void initTinyIconAndTips(Node& image, const AttrTriple& thing, CellTap mode) {
    initTinyIcon(image, thing);
    bindDetail(image, thing, mode);
}

}  // namespace decorator

void decorator::showHeldOverNeeded(Node& panel, const AttrTriple& cost, std::optional<bool> enough) {
    constexpr Color kEnough{77, 79, 99};
    constexpr Color kShort{232, 3, 8};
    // The icon is bound with the default mode, so a tap on it opens the detail of the cost.
    initTinyIconAndTips(panel.at("imgIcon"), cost);
    auto& held = panel.at<Text>("labOwnNum");
    held.setString(common_util::unitConvert(Game.getNum(cost)));
    // The caller's verdict wins over the game's own check, which is still evaluated because it is
    // an argument of `value_or`. Only the held number changes colour.
    held.setTextColor(enough.value_or(Game.checkEnough(cost)) ? kEnough : kShort);
    panel.at<Text>("labNum").setString("/" + common_util::unitConvert(cost.num));
}
