/*
 * Turns privilege lines into coloured labels: readVipDescLine() strips the marker, and
 * fillVipDesc() maps its letter to a colour.
 */
#include "ui/recharge/vip_desc.h"

#include "engine/widget/Text.h"

VipDescLine readVipDescLine(std::string line) {
    // The first letter found decides, G before R before B, and only its markers are removed:
    // "#RDouble rewards" becomes "Double rewards" with 'R'.
    for (const char letter : {'G', 'R', 'B'}) {
        if (line.find(letter) == std::string::npos) continue;
        const std::string marker = {'#', letter};
        // The search resumes at the same index because the erased text has closed up.
        for (size_t at = line.find(marker); at != std::string::npos; at = line.find(marker, at)) line.erase(at, 2);
        return {std::move(line), letter};
    }
    return {std::move(line), 0};
}

void fillVipDesc(Node& list, const Node& model, const std::vector<std::string>& lines, const VipDescColours& colours) {
    list.removeAllChildren();
    for (const std::string& text : lines) {
        const VipDescLine line = readVipDescLine(text);
        auto label = model.deepClone<Text>();
        label->setString(line.text);
        if (colours.fontSize > 0) label->setFontSize(colours.fontSize);
        label->setTextColor(line.colour == 'G'   ? colours.green
                            : line.colour == 'R' ? colours.red
                            : line.colour == 'B' ? colours.blue
                                                 : colours.plain);
        list.add(label);
    }
}
