/*
 * Checks that generated ids have the form of random UUIDs, do not repeat over 1000 draws, and
 * follow from the seed.
 */
#include "core/util/ids.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace calvara {
namespace {

TEST(RandomIdGenerator, MakesDistinctVersionFourUuids) {
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string id = defaultIdGenerator().newId();
    ASSERT_TRUE(std::regex_match(id, uuid)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(RandomIdGenerator, SameSeedGivesSameIds) {
  RandomIdGenerator a({1, 2, 3, 4, 5, 6, 7, 8}), b({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(a.newId(), b.newId());
  // With b on another seed, the streams that just agreed must part.
  b.reseed({8, 7, 6, 5, 4, 3, 2, 1});
  EXPECT_NE(a.newId(), b.newId());
}

}  // namespace
}  // namespace calvara
