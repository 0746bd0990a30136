// The table of pushes in docs/server.md against what the client's modules hear: every command that they hear and no
// request answers must say when the server sends it, or why it never does; every other command that they hear is
// sent too or listed as a reply; and every number there is one that they hear.
#include <regex>

#include "engine/platform/Files.h"
#include "lib/NetCom.h"
#include "server/Rules.h"
#include "server/Server.h"
#include "support/Journey.h"

namespace {

struct DocumentedPushes {
    std::set<int> rows;
    std::set<int> replies;
};

std::set<int> commandsIn(const std::string& text) {
    static const std::regex kCommand(R"(\b\d{5}\b)");
    std::set<int> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), kCommand); match != std::sregex_iterator();
         ++match) {
        found.insert(std::stoi(match->str()));
    }
    return found;
}

/// The first cells of the section's table rows, and the list of replies that ends it.
DocumentedPushes readPushesSection() {
    const std::optional<std::string> text = files().read("docs/server.md");
    if (!text) throw std::runtime_error("docs/server.md is missing");
    const size_t start = text->find("\n## Pushes\n");
    if (start == std::string::npos) throw std::runtime_error("docs/server.md has no section Pushes");
    const size_t end = text->find("\n## ", start + 1);
    std::istringstream section(text->substr(start, end == std::string::npos ? std::string::npos : end - start));
    DocumentedPushes documented;
    bool inReplies = false;
    for (std::string line; std::getline(section, line);) {
        if (line.starts_with("Only as replies")) inReplies = true;
        if (inReplies) {
            if (line.empty()) break;
            const std::set<int> listed = commandsIn(line);
            documented.replies.insert(listed.begin(), listed.end());
        } else if (line.starts_with("| ")) {
            const std::set<int> named = commandsIn(line.substr(0, line.find('|', 1)));
            documented.rows.insert(named.begin(), named.end());
        }
    }
    return documented;
}

class PushTable : public Journey {};

TEST_F(PushTable, EveryCommandTheClientHearsIsAccountedForInTheServersPushes) {
    const DocumentedPushes documented = readPushesSection();
    ASSERT_FALSE(documented.rows.empty());
    ASSERT_FALSE(documented.replies.empty());
    const std::vector<int> answered = server.rules().commands();
    const std::set<int> requests(answered.begin(), answered.end());
    std::set<int> heard;
    for (const int command : netCom().handledCommands()) {
        heard.insert(command);
        const bool row = documented.rows.contains(command);
        const bool reply = documented.replies.contains(command);
        if (!requests.contains(command)) {
            EXPECT_TRUE(row) << command << " is heard and no request answers it: say when it is pushed";
        } else {
            EXPECT_TRUE(row || reply) << command << " is heard: say when it is pushed, or list it as a reply";
        }
        EXPECT_FALSE(row && reply) << command << " is both pushed and only a reply";
    }
    for (const int command : documented.rows) EXPECT_TRUE(heard.contains(command)) << command << " is heard by nobody";
    for (const int command : documented.replies) {
        EXPECT_TRUE(heard.contains(command)) << command << " is heard by nobody";
        EXPECT_TRUE(requests.contains(command)) << command << " is listed as a reply, and no request answers it";
    }
}

}  // namespace
