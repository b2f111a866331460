// The main of every core test: per-user folders in a home of the program's own, then GoogleTest.
#include "OwnHome.h"

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    const TestSupport::COwnHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
