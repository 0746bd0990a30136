// Follows the common header in the tests.
#include <gmock/gmock.h>

// Never called: it makes the compiler instantiate the commonest assertions once, here.
inline void instantiateCommonAssertions(const std::string& text, int number, int64_t amount, size_t size, double real) {
    EXPECT_EQ(text, text);
    EXPECT_EQ(number, number) << text << number;
    EXPECT_EQ(amount, number);
    EXPECT_EQ(amount, amount);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(real, number);
    EXPECT_GT(amount, amount);
    EXPECT_THAT(text, testing::HasSubstr(text));
    EXPECT_THAT(std::vector{text}, testing::Contains(text));
    EXPECT_THAT(std::vector{text}, testing::ElementsAre(text));
    EXPECT_THAT(std::vector{number}, testing::ElementsAre(1, 2));
}
