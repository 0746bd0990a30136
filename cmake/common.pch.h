// What nearly every source file needs. It holds none of our own headers, so that it compiles to the same bytes in
// every checkout and never has to be rebuilt.
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// Never called: it makes the compiler instantiate the commonest templates once, here.
inline void instantiateCommonTemplates(std::string text, std::string_view view, std::vector<std::string> texts,
                                       std::vector<int> numbers, std::map<int, int> counts, std::set<int> ids) {
    text = "a" + text + "b" + std::string(view) + std::to_string(text.find(view)) + text.substr(view.find('/'));
    texts = {text, std::string(view.substr(1))};
    texts.push_back(text += view);
    numbers = {1, counts[text == view], counts.contains(text < texts.at(0)), ids.insert(view.starts_with(text)).second};
    numbers.push_back(std::optional<int>().value_or(0) + std::optional<std::string>(text)->empty());
}
