// Prints the page bridge as UTF-8, with nothing added, for the tests that run it in
// real script engines (kopru_test.mjs).
#include <cstdio>

#include "cef_alt/cef_alt.h"
#include "zemin/isletim/metin.h"

int main() {
  std::string s = zemin::Utf8e(KopruMetni);
  return std::fwrite(s.data(), 1, s.size(), stdout) == s.size() ? 0 : 1;
}
