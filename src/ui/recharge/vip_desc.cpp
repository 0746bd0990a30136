#include "ui/recharge/vip_desc.h"

VipDescLine readVipDescLine(std::string line) {
    for (const char letter : {'G', 'R', 'B'}) {
        if (line.find(letter) == std::string::npos) continue;
        const std::string marker = {'#', letter};
        for (size_t at = line.find(marker); at != std::string::npos; at = line.find(marker, at)) line.erase(at, 2);
        return {std::move(line), letter};
    }
    return {std::move(line), 0};
}
