#include "support/Tour.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/Findings.h"

std::string& tourFolder() {
    static std::string folder;
    return folder;
}

Size& tourShape() {
    static Size shape;
    return shape;
}

void writeTourFindings() {
    if (tourFolder().empty()) return;
    std::ofstream file(tourFolder() + "/findings-" + std::to_string(getpid()) + ".tsv");
    for (const auto& [kind, subjects] : findings()) {
        for (const std::string& subject : subjects) file << kind << '\t' << subject << '\n';
    }
}
