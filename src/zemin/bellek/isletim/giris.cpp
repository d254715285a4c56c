/*
 * Stores the arguments after the program name as UTF-16, then returns OrmalinGiris's result as
 * exit code.
 */
#include "zemin/isletim/giris.h"

#include <vector>

#include "zemin/bellek/bellek.h"
#include "zemin/isletim/metin.h"

int main(int argc, char** argv) {
  std::vector<std::u16string> p;
  for (int i = 1; i < argc; ++i) p.push_back(zemin::Utf8den(argv[i]));
  zemin::bellek::ParametrelerAta(p);
  return OrmalinGiris();
}
