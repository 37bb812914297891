/*
 * Expects SmokeValue to link into the test program and return 2.
 */
#include <gtest/gtest.h>
int SmokeValue();
TEST(Smoke, Works) { EXPECT_EQ(SmokeValue(), 2); }
