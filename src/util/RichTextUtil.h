#pragma once

#include "lib/BaseCom.h"
#include "util/RichTextParams.h"

/// Turns texts with typed parameters and emoji, as chat, mail and logs have them, into rich text:
///
///     Game.richTextUtil->createByParams({.content = mail.content, .param = mail.param,
///                                        .richtext_type = E_CONTENT_TYPE::RECORD_FOR_MAIL, .parentNode = panel});
class RichTextUtil : public BaseCom {
public:
    /// A container that is filled again needs `max_height`, or to be set back to one row's height first.
    void createByParams(const RichTextParams& params);
    /// The elements, split so that each fits its row. The width is `maxWidth` when there are several rows.
    MeasuredElements parseContentToTable(const RichTextParams& params, double maxWidth = 200,
                                         double lineHeight = 100) const;
    /// With names looked up, emoji as their digits, and no line breaks.
    std::string parseContentToString(const RichTextParams& params) const;
    /// For input limits, as the server counts a chat line (`ChatText::lengthOf`): an emoji counts 5, a bracket nothing.
    static double getContentCharNum(std::string_view text);

    // ---- Ready lists
    static Size getCurrectSize(const RichTextParams& params, const RichTextElements& elements);
    static RichTextElements dealWithOneLine(const RichTextParams& params, RichTextElements elements);

    // ---- Markup
    /// The pieces between brackets and doubled hash signs, empty ones too.
    static std::vector<std::string> splitEmojiToTable(std::string_view text);
    /// "0" and two digits, while that emoji is installed.
    static bool checkIsEmoji(std::string_view segment);
    static std::string emojiPath(std::string_view code);

    // ---- Styles
    static Color getContentColorByType(E_CONTENT_TYPE kind);
    static double getContentFontSizeByType(E_CONTENT_TYPE kind);
    static std::optional<Color> getContentOutlineByType(E_CONTENT_TYPE kind);

    // ---- Elements
    /// In the kind's style, and its colour unless one is given.
    static RichTextElement parseElementByType(E_CONTENT_TYPE kind, std::string text, std::optional<Color> color = {});
    /// A parameter with its text, colour and link, in the size and outline of the content's style.
    static RichTextElement parseParamElementByType(const ContentParam& param, E_CONTENT_TYPE contentKind);
    /// The things of an `ATTR_LIST` parameter, with separators between them.
    static RichTextElements parseAttrList(const ContentParam& param, E_CONTENT_TYPE contentKind);
    /// Whether that part of a chat line is a header part, and what it shows of this message, if anything.
    static bool isHeaderPart(E_CONTENT_TYPE part);
    static std::optional<RichTextElement> parseHeaderPart(E_CONTENT_TYPE part, const RichTextParams& params);
    static std::string getChannelStrForHud(E_CHAT_CHANNEL channel);
};
