/*
 * Draws a rich text into a container node and holds the styles and measures for it. The elements
 * come by one of two paths: content is parsed and counted by RichTextRows, while a ready list is
 * cut and measured here with margins of its own. Both then go through the same steps, which build
 * the nodes, fit the container and correct the height after layout. The row size must be read
 * before the container is resized, as it may come from that container.
 */
#include "util/RichTextUtil.h"

#include <algorithm>

#include "Game.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/text/Lettering.h"
#include "engine/widget/RichText.h"
#include "protocol/chat.h"
#include "types/Palette.h"
#include "ui/chat/ChatCom.h"
#include "util/RichTextRows.h"
#include "util/common_util.h"
#include "util/string_util.h"

GAME_MODULE(RichTextUtil)

namespace {

using enum E_CONTENT_TYPE;

constexpr double kDefaultFontSize = 22;
/// A ready list keeps this much of a row free, and this much for the ellipsis of a single line.
constexpr double kReadyRowMargin = 22;
constexpr double kReadyCutMargin = 50;

struct ContentStyle {
    Color color;
    double fontSize = kDefaultFontSize;
    std::optional<Color> outline = {};
};

// One table for the colour, size and outline of a kind, read by the public getters and
// parseElementByType alike, so that they agree. A kind without a case is white, at size 22,
// without outline.
ContentStyle styleOf(E_CONTENT_TYPE kind) {
    switch (kind) {
        case STRING: return {{0, 0, 255}};
        case GOTO:
        case ADD_FRIEND:
        case BATTLE_REVIEW_ID:
        case GO_TO_ACT:
        case FRIEND_CHIP_WISH:
        case SLG_SPY_ID:
        case SLG_BAT_ID:
        case SLG_POS: return {palette::GREEN};
        case STRING_BLUE: return {{53, 172, 255}};
        case FISH_PIC:
        case Bubble3: return {{188, 93, 255}};
        case STRING_RED: return {{224, 57, 49}};
        case MARQUEE: return {palette::WHITE, 18};
        case Bubble1: return {{123, 187, 0}};
        case Bubble2: return {{88, 181, 250}};
        case ZONE_CHAT: return {{73, 54, 37}, 26};
        case LOTTERY: return {{106, 59, 44}};
        case VIP: return {palette::WHITE, 15};
        case NAME_FOR_HUD:
        case CONTENT_FOR_HUD: return {palette::WHITE, 20};
        case CHANNEL_FOR_HUD: return {palette::PURPLE, 20};
        case CONTENT_FOR_FRIEND:
        case CONTENT_COMMON:
        case CONTENT_LQH_BUBLLE: return {palette::DEFAULT_COLOR, 20};
        case FORUM:
        case TIME_FOR_CHAT:
        case CONTENT_FOR_CHAT:
        case RECORD_FOR_LEAGUE_MAIN:
        case RECORD_FOR_LEAGUE_INFO:
        case RECORD_FOR_SLG_INVADMON:
        case LEAGUE_EVENT_DIALOG:
        case CONTENT_FOR_SLG_TREASURE: return {palette::DEFAULT_COLOR};
        case COMMENT: return {{251, 236, 20}, kDefaultFontSize, Color{199, 0, 128}};
        case COMMENT_NAME: return {palette::WHITE, kDefaultFontSize, Color{54, 47, 37}};
        case CONTENT_FOR_BOW_SS: return {{73, 54, 37}};
        case RECORD_FOR_MAIL: return {palette::LIGHT_BRUE};
        case RECORD_FOR_ACT_LOG: return {palette::ORANGE, 24};
        default: return {palette::WHITE};
    }
}

/// The width at which rows break, and the height of one.
Size rowSizeOf(const RichTextParams& params) {
    // The container is touched only for a bound that is unset, so with both bounds given no
    // parentNode is needed here.
    return {params.max_width ? *params.max_width : params.parentNode->getContentWidth(),
            params.max_height ? *params.max_height : params.parentNode->getContentHeight()};
}

MeasuredElements measureReadyList(const RichTextParams& params) {
    // Works on a copy, and cuts before measuring, so that the size is that of what is shown.
    RichTextElements elements = *params.tData;
    if (params.is_one_line) elements = RichTextUtil::dealWithOneLine(params, std::move(elements));
    const Size size = RichTextUtil::getCurrectSize(params, elements);
    return {std::move(elements), size};
}

}  // namespace

double RichTextElement::width() const {
    // An emoji's content is its code, so measuring that text would give a wrong width.
    if (type == EMOJI) return G_EMOJI_WIDTH;
    return measureText(content, fontSize).width + (type == VIP ? kVipBadgeWidth : 0);
}

void RichTextUtil::createByParams(const RichTextParams& params) {
    if (!params.parentNode) return printInfo("____找不到这个节点");
    Node& container = *params.parentNode;
    container.removeAllChildren();
    const Size row = rowSizeOf(params);
    auto [elements, size] =
        params.tData ? measureReadyList(params) : parseContentToTable(params, row.width, row.height);

    auto& rich = container.emplace<RichText>();
    for (RichTextElement& element : elements) {
        element.height = row.height;
        if (const Ref<Node> box = Game.chatCom->parseElement(element, params.bIsC2)) {
            rich.pushNode(box);
        } else {
            rich.pushNewLine();
        }
    }
    // The rows must break where they were counted.
    rich.setWrapWidth(params.is_one_line ? 0 : params.tData ? row.width : RichTextRows::usableWidthOf(row.width));

    // Without auto_fit_width the container gets the full row width, but its height still follows
    // the text.
    if (!params.auto_fit_width) {
        size.width = row.width;
    } else if (params.bgNode) {
        // The margins are what the background has beyond one row: 320 by 60 around 300 by 40 gives
        // 20 and 20, so a text of 120 by 80 makes it 140 by 100.
        const Size margins{params.bgNode->getContentWidth() - row.width,
                           params.bgNode->getContentHeight() - row.height};
        params.bgNode->setContentSize({size.width + margins.width, size.height + margins.height});
    }
    container.setContentSize(size);
    rich.setContentSize(size);
    rich.align({0, 0.5}, {0, size.height / 2});
    rich.formatText();
    // A row is as tall as its tallest piece, and an emoji stands taller than the line that was counted for it: the
    // holder, and the background fitted around it, grow to what the rows take.
    if (const double laid = rich.getContentSize().height; laid > size.height) {
        if (params.auto_fit_width && params.bgNode) {
            params.bgNode->setContentHeight(params.bgNode->getContentHeight() + laid - size.height);
        }
        size.height = laid;
        container.setContentSize(size);
        rich.setPositionY(size.height / 2);
    }
}

MeasuredElements RichTextUtil::parseContentToTable(const RichTextParams& params, double maxWidth,
                                                   double lineHeight) const {
    return RichTextRows(params, maxWidth).collect(lineHeight);
}

std::string RichTextUtil::parseContentToString(const RichTextParams& params) const {
    std::string text;
    // An emoji adds its bare code, a VIP badge its level, and a line break nothing, so lines run
    // together.
    for (const RichTextElement& element : parseContentToTable(params).elements) text += element.content;
    return text;
}

double RichTextUtil::getContentCharNum(std::string_view text) {
    return ChatText::lengthOf(text);
}

Size RichTextUtil::getCurrectSize(const RichTextParams& params, const RichTextElements& elements) {
    const Size row = rowSizeOf(params);
    int rows = 1;
    double used = 0;
    for (const RichTextElement& element : elements) {
        const double width = element.width();
        // An empty row takes any element, however wide. Otherwise a row is also full once at most
        // 22 is free: in a row of 200, 180 used ends it even before a narrow element.
        const bool isFull = used > 0 && (row.width <= used + kReadyRowMargin || row.width < used + width);
        if (element.type == NEW_LINE || isFull) {
            ++rows;
            used = 0;
        }
        used += width;
    }
    return {rows > 1 ? row.width : used, rows * row.height};
}

// Cuts at the first line break or the first element that leaves at most 50 free, and drops
// elements whole instead of splitting them. At width 300, widths 100, 100 and 60 lose the third,
// since 260 plus 50 exceeds 300.
RichTextElements RichTextUtil::dealWithOneLine(const RichTextParams& params, RichTextElements elements) {
    const double maxWidth = rowSizeOf(params).width;
    double used = 0;
    const auto cut = std::ranges::find_if(elements, [&](const RichTextElement& element) {
        used += element.width();
        return element.type == NEW_LINE || maxWidth <= used + kReadyCutMargin;
    });
    // A list that fits, or whose first element is already the cut, is returned unchanged.
    if (cut == elements.begin() || cut == elements.end()) return elements;
    // Copied now, because erase invalidates cut.
    const Color color = cut->color;
    elements.erase(cut, elements.end());
    elements.push_back(parseElementByType(STRING, std::string(RichTextRows::kEllipsis), color));
    return elements;
}

std::vector<std::string> RichTextUtil::splitEmojiToTable(std::string_view text) {
    // Both brackets become the same separator, so "hi[012]you" gives "hi", "012" and "you". Empty
    // pieces between separators are skipped by RichTextRows::addBody.
    return string_util::split(string_util::replaceAll(string_util::replaceAll(text, "[", "##"), "]", "##"), "##");
}

bool RichTextUtil::checkIsEmoji(std::string_view segment) {
    // The form is checked before the path is built, so only three digits starting with 0 reach the
    // lookup: 012 may pass, 12 and 112 never do.
    return segment.size() == 3 && segment[0] == '0' && segment.find_first_not_of("0123456789") == segment.npos &&
           SkeletonTemplate::exists(emojiPath(segment));
}

std::string RichTextUtil::emojiPath(std::string_view code) {
    return formatText("uieffect/emoji/%s/skeleton", code);
}

Color RichTextUtil::getContentColorByType(E_CONTENT_TYPE kind) {
    return styleOf(kind).color;
}

double RichTextUtil::getContentFontSizeByType(E_CONTENT_TYPE kind) {
    return styleOf(kind).fontSize;
}

std::optional<Color> RichTextUtil::getContentOutlineByType(E_CONTENT_TYPE kind) {
    return styleOf(kind).outline;
}

// A given colour replaces that of the style; size and outline stay the style's. The element has no
// tap action and no height yet: createByParams fills in the height.
RichTextElement RichTextUtil::parseElementByType(E_CONTENT_TYPE kind, std::string text, std::optional<Color> color) {
    const ContentStyle style = styleOf(kind);
    return {kind, std::move(text), color.value_or(style.color), style.outline, style.fontSize};
}
