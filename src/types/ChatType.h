/*
 * Numbers the chat channels and the kinds of message.
 */
#pragma once

enum class E_CHAT_CHANNEL { CN_WORLD = 0, CN_LEAGUE = 1, CN_FRIEND = 2, CN_SYSTEM = 3, NOTICE = 4, CN_MKTEAM = 5 };

enum class E_MSG_TYPE { PERSONAL = 0, SYS = 1, VOICE = 2 };
