// A row's highlight is an opaque picture of the whole row: it lies under the row's content, not over it.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

namespace {

size_t indentOf(const std::string& line) {
    return line.find_first_not_of(' ');
}

TEST(RowHighlight, NoLayoutDrawsAHighlightOverTheRowsContent) {
    std::vector<std::string> covered;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("res/ui")) {
        if (entry.path().extension() != ".xml") continue;
        std::ifstream file(entry.path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        for (size_t index = 0; index < lines.size(); ++index) {
            if (lines[index].find("style=\"rowOn\"") == std::string::npos) continue;
            // Siblings share its indent; those before it are drawn under it. One that closes the row's siblings covers
            // them all.
            const size_t own = indentOf(lines[index]);
            const auto isSibling = [&](size_t at) { return indentOf(lines[at]) == own && lines[at][own] == '<'; };
            bool followed = false, preceded = false;
            for (size_t next = index + 1; next < lines.size() && indentOf(lines[next]) >= own; ++next) {
                if (isSibling(next) && lines[next].compare(own, 2, "</") != 0) followed = true;
                if (isSibling(next) && lines[next].compare(own, 2, "</") == 0) break;
            }
            for (size_t before = index; before-- > 0 && indentOf(lines[before]) >= own;) {
                if (isSibling(before) && lines[before].compare(own, 2, "</") != 0) preceded = true;
            }
            if (preceded && !followed) covered.push_back(entry.path().string() + ":" + std::to_string(index + 1));
        }
    }
    EXPECT_THAT(covered, testing::IsEmpty());
}

}  // namespace
