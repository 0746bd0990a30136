// How long a chat line counts, as the chat's input and the server both count it, and which lines either refuses.
#include "protocol/chat.h"

#include <gtest/gtest.h>

#include "protocol/mail.h"
#include "protocol/result_code.h"

namespace {

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(ChatText, ALineCountsItsCharactersAndEmojiAndIsRefusedEmptyOrBeyondForty) {
    const struct {
        std::string text;
        double length;
        int refusal;
    } cases[] = {
        {std::string(40, 'a'), 40, ResultCode::Ok},
        {std::string(41, 'a'), 41, ResultCode::TooLong},
        {repeated("道", 40), 40, ResultCode::Ok},
        {repeated("[012]", 4) + std::string(20, 'a'), 40, ResultCode::Ok},
        {repeated("[012]", 8) + "a", 41, ResultCode::TooLong},
        {std::string(39, 'a') + "[001]", 44, ResultCode::TooLong},
        // A code that the emoji panel does not offer is a text of its own; the brackets count nothing.
        {"[021][000]", 6, ResultCode::Ok},
        {"a[b]c", 3, ResultCode::Ok},
        {"", 0, ChatCode::EmptyText},
        {"[][]", 0, ChatCode::EmptyText},
        {"[020]", 5, ResultCode::Ok},
        {"##", 2, ResultCode::Ok},
    };
    for (const auto& [text, length, refusal] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(ChatText::lengthOf(text), length);
        EXPECT_EQ(ChatText::refusalOf(text), refusal);
    }
}

TEST(ChatText, ALetterHoldsSomethingAndAtMostTwoHundredCharactersBracketsAndAll) {
    const std::pair<std::string, int> cases[] = {
        {repeated("道", kMailContentLimit), ResultCode::Ok},
        {repeated("道", kMailContentLimit) + "a", ResultCode::TooLong},
        {repeated("[001]", kMailContentLimit / 5), ResultCode::Ok},
        {repeated("[001]", kMailContentLimit / 5) + "]", ResultCode::TooLong},
        {"", MailCode::EmptyContent},
    };
    for (const auto& [content, refusal] : cases) EXPECT_EQ(mailContentRefusal(content), refusal) << content;
}

}  // namespace
