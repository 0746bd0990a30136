/*
 * Walks through the attendant, chat, friend and mail screens at two frame sizes and takes pictures
 * named after the shape.
 */
#include "support/Journey.h"

TEST_F(Journey, ScreensCanBeUsedOnATallPhoneAndATablet) {
    for (const auto& [name, pixels] : {std::pair{"tall", Size{540, 1170}}, {"tablet", Size{768, 1024}}}) {
        const std::string shape = std::string("shape-") + name + "-";
        director().setFrameSize(pixels);
        player.tap("btnAttendant")
            .shot(shape + "hub")
            .tap("btn_2")
            .shot(shape + "breach")
            .tap("btn_3")
            .shot(shape + "pellets");
        player.tap("btnAttList").shot(shape + "atlas").tap("btnClose").tap("btnClose");
        player.tap("panChat").shot(shape + "chat").tap("btnClose");
        player.tap("btnFriend").shot(shape + "friends").tap("btnClose");
        // Finding panChat after the last close shows that the main view is back, which is where
        // the next shape's taps begin.
        EXPECT_TRUE(player.tap("btnMail").shot(shape + "mail").tap("btnClose").finds("panChat"));
    }
}
