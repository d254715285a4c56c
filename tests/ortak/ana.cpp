// The tests' main. "--cocuk NAME ARGS..." runs a registered child mode instead of
// the tests, so that a test can start copies of its own program as other processes.
#include <gtest/gtest.h>

#include <cstring>

#include "ortak/cocuk.h"

namespace test {
std::map<std::string, TCocukModu>& CocukModlari() {
  static std::map<std::string, TCocukModu> m;
  return m;
}
}  // namespace test

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--cocuk") == 0) {
    auto it = test::CocukModlari().find(argv[2]);
    if (it == test::CocukModlari().end()) return 111;
    std::vector<std::string> p(argv + 3, argv + argc);
    return it->second(p);
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
