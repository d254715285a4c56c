// Child modes of a test program: TEST_COCUK(name) { ... return code; } defines a
// mode that test::Calistir(test::BuProgram(), {u"--cocuk", u"name", ...}) runs in
// another process. The mode's arguments arrive as `p`.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test {
using TCocukModu = std::function<int(const std::vector<std::string>&)>;
std::map<std::string, TCocukModu>& CocukModlari();
struct TCocukKaydi {
  TCocukKaydi(const char* AAd, TCocukModu AModu) { CocukModlari()[AAd] = std::move(AModu); }
};
}  // namespace test

#define TEST_COCUK(ad)                                           \
  static int CocukModu_##ad(const std::vector<std::string>& p);  \
  static test::TCocukKaydi CocukKaydi_##ad(#ad, CocukModu_##ad); \
  static int CocukModu_##ad(const std::vector<std::string>& p)
