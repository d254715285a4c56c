// The settings, about and input dialogs. Each is built in code when it is needed,
// shown modally and freed when it closes. What the dialogs decide is kept apart
// from the controls (the values below), so that it is the same whichever way the
// dialog is shown.
#pragma once
#include <string>

class TAyarlar;
namespace zemin {
class TForm;
}

// What the settings dialog's boxes hold.
struct TAyarFormu {
  std::u16string Ev, Arama, YeniSekmeAdresi;
  std::u16string Izinli;  // the allow-list as comma text
  bool OturumHatirla = true;
  bool Kiosk = false;
};

TAyarFormu AyarFormuDoldur(const TAyarlar& AAyarlar);
// The boxes into the settings, on the dialog's OK: texts trimmed, an empty new-tab
// address becoming "about:blank", the allow-list read back from its comma text.
// Writes nothing; KilitliKiosk is left alone.
void AyarFormuUygula(const TAyarFormu& AForm, TAyarlar& AAyarlar);

// The about box's body, lines separated by CR LF, with the caller's engine note.
std::u16string HakkindaMetni(const std::u16string& AMotorNotu);

// The text prompt's OK: the value becomes the trimmed entry; true unless it is empty.
bool MetinOnayla(const std::u16string& AGirilen, std::u16string& ADeger);

// The settings dialog on AAyarlar: true when the user saved (the settings are then
// written); cancel or a close changes nothing.
bool AyarlarDuzenle(TAyarlar& AAyarlar, zemin::TForm* ASahip);
// The about box with the caller's engine note.
void HakkindaGoster(zemin::TForm* ASahip, const std::u16string& AMotorNotu);
// The one-line prompt: on OK the value becomes the trimmed entry and the answer is
// whether it holds anything; otherwise the value stays and the answer is false.
bool MetinSor(zemin::TForm* ASahip, const std::u16string& ABaslik, const std::u16string& ASoru,
              std::u16string& ADeger);

// A page's dialog, shown modally with the page's origin as its caption: an alert
// (OK), a question (OK, cancel), a prompt (a text box too) or the leave-page
// question (leave, stay). With AEngelSecenegi a check box offers to stop the
// page's further dialogs. Escape or the close box answers as cancel (an alert's
// one button is OK either way).
enum class TSayfaIletiTuru { Uyari, Onay, Soru, Ayrilma };
struct TSayfaIletiYaniti {
  bool Tamam = false;
  std::u16string Metin;  // the prompt's text, untrimmed (the page gets what was typed)
  bool Engelle = false;
};
TSayfaIletiYaniti SayfaIletisiSor(zemin::TForm* ASahip, TSayfaIletiTuru ATur, const std::u16string& AKoken,
                                  const std::u16string& AMetin, const std::u16string& AVarsayilan,
                                  bool AEngelSecenegi);
inline constexpr char16_t SayfaAyrilmaMetni[] =
    u"Bu sayfadan ayrilmak istiyor musunuz? Yaptiginiz degisiklikler kaydedilmeyebilir.";
inline constexpr char16_t SayfaEngelMetni[] = u"Bu sayfanin baska iletiler acmasini engelle";

// A site's sign-in: the user name and the password (masked) for AKoken, with the
// realm the site names. True on OK, with both filled; nothing is kept.
bool GirisSor(zemin::TForm* ASahip, const std::u16string& AKoken, const std::u16string& AAlan,
              std::u16string& AKullanici, std::u16string& AParola);

// The module's start-up: its "birim: " line.
void AyarBirimBaslat();
