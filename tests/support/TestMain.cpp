#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; the console copy only clutters their output.
    peekaboo::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
