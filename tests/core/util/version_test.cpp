/*
 * Pins the version string, so raising the version means changing this test.
 */
#include "core/util/version.h"

#include <gtest/gtest.h>

TEST(Version, IsTheReleaseVersion) { EXPECT_EQ(calvara::coreVersion(), "0.1.0"); }
