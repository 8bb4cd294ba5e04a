#include "app/startup_warm_up.h"

#include <gtest/gtest.h>

// A start that fails before the application object exists (or is told it exists) still
// ends: the warm-up thread never waits for a call that won't come.
TEST(StartupWarmUp, EndsWhetherOrNotTheApplicationWasAnnounced)
{
    {
        StartupWarmUp warmUp;
    }
    StartupWarmUp warmUp;
    warmUp.applicationReady();
    warmUp.applicationReady();
    warmUp.finish();
    warmUp.finish();
}
