#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"
#include "protocol/ContentParam.h"
#include "types/ChatType.h"

class Node;

/// One styled piece of a rich text: a text, an emoji's code, a VIP level or a line break.
struct RichTextElement {
    E_CONTENT_TYPE type = E_CONTENT_TYPE::STRING;
    std::string content = {};
    Color color = {};
    std::optional<Color> outline = {};
    double fontSize = 26;
    /// What a tap does; unset, the element is no link.
    Task callBack = {};
    /// Of its row.
    std::optional<double> height = {};

    /// The room that it takes in a row.
    double width() const;
};

using RichTextElements = std::vector<RichTextElement>;

/// What to show as rich text, and where.
struct RichTextParams {
    /// "[1]" stands for the first of `param`, "[012]" for an emoji.
    std::string content = {};
    std::vector<ContentParam> param = {};
    E_CONTENT_TYPE richtext_type = E_CONTENT_TYPE::STRING;
    /// The parts of a chat line in their order; by default the body alone.
    std::vector<E_CONTENT_TYPE> content_seq = {};

    // For the header parts of a chat line.
    std::optional<E_CHAT_CHANNEL> channel = {};
    E_MSG_TYPE msg_type = E_MSG_TYPE::PERSONAL;
    std::optional<std::string> nick = {};
    /// The sender's rank, which colours the name.
    std::optional<int> dh = {};
    int vip_lv = 0;
    std::optional<int64_t> time = {};

    /// Its children are replaced, and it takes the text's height.
    Weak<Node> parentNode = {};
    /// The width at which rows break, and the height of one row; by default the container's.
    std::optional<double> max_width = {};
    std::optional<double> max_height = {};
    /// The container also takes the text's width, and `bgNode` keeps its margins around it.
    bool auto_fit_width = false;
    Weak<Node> bgNode = {};
    bool is_one_line = false;
    /// Ready elements, in place of the content.
    std::optional<RichTextElements> tData = {};
    /// The second colour scheme, for light ground.
    bool bIsC2 = false;
};

/// Elements with the size that their rows take.
struct MeasuredElements {
    RichTextElements elements;
    Size size;
};
