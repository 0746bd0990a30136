#pragma once

#include "engine/core/Callback.h"

/// One run of the requests that fetch a player's data after a login. Once it is destroyed, nothing of it goes on.
class LoginSeries : public Owner {
public:
    static constexpr int kStepCount = 5;

    /// `stepDone` hears every step but the last; `allAsked` runs once the bulk of the data has been asked for.
    LoginSeries(Task stepDone, Task allAsked) : stepDone_(stepDone), allAsked_(allAsked) {}

    void start();

private:
    void requestBasics(Task next);
    void requestHomeCity(Task next);
    void requestFeatures(Task next);
    void requestStory(Task next);
    void announce();

    Task stepDone_;
    Task allAsked_;
};
