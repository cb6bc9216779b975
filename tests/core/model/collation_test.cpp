#include "core/model/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace calvara {
namespace {

TEST(Collation, SortsInPortugueseOrder) {
  std::vector<std::string> names{"Zé", "ábaco", "Águeda", "ana", "Abel", "Ana"};
  std::stable_sort(names.begin(), names.end(), TextLess{});
  EXPECT_EQ(names, (std::vector<std::string>{"ábaco", "Abel", "Águeda", "ana", "Ana", "Zé"}));

  std::vector<std::string> classes{"10.ª A", "9.ª A"};
  std::stable_sort(classes.begin(), classes.end(), TextLess{true});
  EXPECT_EQ(classes, (std::vector<std::string>{"9.ª A", "10.ª A"}));
  std::stable_sort(classes.begin(), classes.end(), TextLess{false});
  EXPECT_EQ(classes, (std::vector<std::string>{"10.ª A", "9.ª A"}));
  EXPECT_EQ(compareText("Ana", "Ana"), 0);
}

}  // namespace
}  // namespace calvara
