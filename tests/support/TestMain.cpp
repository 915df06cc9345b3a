// The main of every test program: the tests, then the process's shutdown order, as the application's
// main takes it, so that no service's worker thread is still running while the statics go.
#include <gtest/gtest.h>

#include "services/ProcessShutdown.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    services::ProcessShutdown::Run();
    return status;
}
