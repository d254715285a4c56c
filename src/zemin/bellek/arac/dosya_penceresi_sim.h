// Test hooks of the headless backend's file dialogs: the tests answer for the
// user and read what was asked and what was opened. The shell's own code never
// includes this header.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "zemin/arac/dosya_penceresi.h"

namespace zemin::bellek {

struct TDosyaIstegi {
  bool Kaydet = false;  // the save dialog, else the open one
  std::u16string Baslik, Klasor, Ad, Uzanti;
  std::vector<TDosyaSuzgeci> Suzgecler;
  bool Coklu = false;
};
// Answers each dialog: the paths chosen, none for cancel. Without a hand every
// dialog is cancelled.
void DosyaPenceresiEli(std::function<std::vector<std::u16string>(const TDosyaIstegi&)> AEl);
const std::vector<TDosyaIstegi>& DosyaIstekleri();
// What BilinenKlasor answers (empty at first: none).
void BilinenKlasorAta(TBilinenKlasor AKlasor, std::u16string AYol);
// Every path DosyaAc was given, in order ("klasor " and the path for KlasordeGoster).
const std::vector<std::u16string>& AcilanDosyalar();
void DosyaPenceresiSifirla();

}  // namespace zemin::bellek
