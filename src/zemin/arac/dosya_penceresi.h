// The system's file dialogs, the user's own folders and opening a file with the
// program the system has for it. One implementation per backend: zemin/win32
// (the common dialogs, the known folders, the shell) and zemin/bellek (a hand
// that tests give, see bellek/dosya_penceresi_sim.h).
#pragma once
#include <string>
#include <vector>

namespace zemin {

class TForm;

// One line of a dialog's type list: its caption and its patterns ("*.pdf;*.PDF").
struct TDosyaSuzgeci {
  std::u16string Ad;
  std::u16string Desen;
};

// The save dialog over ASahip, in AKlasor with the proposed name AAd. True with
// AYol the path chosen (AUzanti added when the user gave none); false when
// cancelled. An existing file is asked about before it is chosen.
bool KaydetmeYeriSor(TForm* ASahip, const std::u16string& ABaslik, const std::u16string& AKlasor,
                     const std::u16string& AAd, const std::vector<TDosyaSuzgeci>& ASuzgecler,
                     const std::u16string& AUzanti, std::u16string& AYol);
// The open dialog over ASahip: the existing files chosen (several with ACoklu),
// nothing when cancelled.
std::vector<std::u16string> AcilacakDosyalariSor(TForm* ASahip, const std::u16string& ABaslik,
                                                 const std::vector<TDosyaSuzgeci>& ASuzgecler, bool ACoklu);

enum class TBilinenKlasor { Belgeler, Indirilenler };
// The user's folder of that kind, with a trailing delimiter; empty when the system
// names none.
std::u16string BilinenKlasor(TBilinenKlasor AKlasor);

// Opens the file with the system's program for its kind; false when none did.
bool DosyaAc(const std::u16string& AYol);
// Shows the folder holding the file, with the file chosen in it.
bool KlasordeGoster(const std::u16string& AYol);

}  // namespace zemin
