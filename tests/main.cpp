#include <gmock/gmock.h>

#include "support/Tour.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    constexpr std::string_view kTourOption = "--tour=";
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with(kTourOption)) tourFolder() = argv[i] + kTourOption.size();
    }
    const int status = RUN_ALL_TESTS();
    writeTourFindings();
    return status;
}
