/*
 * Holds the dialogs' logic that needs no controls. Settings become plain form values for the
 * boxes, with the allow-list as comma text, and on OK the values go back, tidied, into the
 * settings. AyarlarDuzenle calls the two in that order and saves afterwards.
 */
#include "ayar/ayar.h"

#include "gunluk/gunluk.h"
#include "surum.h"
#include "veri/ayarlar.h"
#include "zemin/isletim/metin.h"

TAyarFormu AyarFormuDoldur(const TAyarlar& AAyarlar) {
  // Filled by position: the order has to follow TAyarFormu's fields, and as the first four are all
  // strings, a swap would still compile.
  return {AAyarlar.Ev,
          AAyarlar.Arama,
          AAyarlar.YeniSekmeAdresi,
          VirgulMetniYaz(AAyarlar.Izinli),
          AAyarlar.OturumHatirla,
          AAyarlar.Kiosk};
}

void AyarFormuUygula(const TAyarFormu& AForm, TAyarlar& AAyarlar) {
  AAyarlar.Ev = zemin::Kirp(AForm.Ev);
  AAyarlar.Arama = zemin::Kirp(AForm.Arama);
  AAyarlar.YeniSekmeAdresi = zemin::Kirp(AForm.YeniSekmeAdresi);
  if (AAyarlar.YeniSekmeAdresi.empty()) AAyarlar.YeniSekmeAdresi = u"about:blank";
  AAyarlar.Izinli.clear();
  std::u16string izinli = zemin::Kirp(AForm.Izinli);
  // A blank box leaves the list empty without parsing anything.
  if (!izinli.empty()) AAyarlar.Izinli = VirgulMetniOku(izinli);
  AAyarlar.OturumHatirla = AForm.OturumHatirla;
  AAyarlar.Kiosk = AForm.Kiosk;
}

std::u16string HakkindaMetni(const std::u16string& AMotorNotu) {
  return u"Surum " ORMALIN_SURUM "\r\n"
         u"Kabuk: sekmeler, adalar, yer imleri, gecmis, kiosk, politika.\r\n"
         u"Hedef: Windows + Sarnel (ayni EXE).\r\n"
         u"\r\n" +
         AMotorNotu +
         u"\r\n"
         u"\r\n"
         u"Motor karari (OT735): uzak cizim - motor sunucuda, istemci kareyi cizer.";
}

bool MetinOnayla(const std::u16string& AGirilen, std::u16string& ADeger) {
  ADeger = zemin::Kirp(AGirilen);
  return !ADeger.empty();
}

void AyarBirimBaslat() { GunlukYaz(u"birim: u_ormalin_ayar"); }
