// A double engine for tests of what sits on top of IOrmalinMotor: it records the
// calls it gets, keeps the handlers it is given, and lets a test raise the
// page's reports as an engine would. Put it in the selection's place with
//   MotorUreticiAta([](std::u16string& n) { n = u"motor: Cift"; return ...; });
#pragma once
#include <string>
#include <vector>

#include "motor/motor.h"
#include "zemin/kontrol.h"

namespace test {

class TCiftMotor : public TMotorNesnesi {
 public:
  // ASilindi, if given, is set when the engine is freed.
  explicit TCiftMotor(bool* ASilindi = nullptr) : FSilindi(ASilindi) {}
  ~TCiftMotor() override {
    if (FSilindi) *FSilindi = true;
  }

  std::u16string Ad() override { return u"Cift"; }
  bool Kullanilabilir() override { return true; }
  void Yerlestir(zemin::TWinControl* AEbeveyn) override {
    Ebeveyn = AEbeveyn;
    Kayit(u"Yerlestir");
  }
  void Git(const std::u16string& AAdres) override {
    Adres = AAdres;
    Kayit(u"Git " + AAdres);
  }
  void Geri() override { Kayit(u"Geri"); }
  void Ileri() override { Kayit(u"Ileri"); }
  void Yenile() override { Kayit(u"Yenile"); }
  void Dur() override { Kayit(u"Dur"); }
  bool GeriGidebilir() override { return GeriOlur; }
  bool IleriGidebilir() override { return IleriOlur; }
  std::u16string SuAnkiAdres() override { return Adres; }
  std::u16string SuAnkiBaslik() override { return Baslik; }
  void Yakinlastir(int32_t AYuzde) override { Yuzde = AYuzde; }
  int32_t YakinlastirmaYuzdesi() override { return Yuzde; }
  void Yazdir() override { Kayit(u"Yazdir"); }
  bool Bul(const std::u16string& AMetin) override {
    Kayit(u"Bul " + AMetin);
    return BulOlur;
  }
  void OdakVer() override { Kayit(u"OdakVer"); }
  void DurumOlayAta(const TMotorDurumOlay& AOlay) override { DurumOlay = AOlay; }
  void BaslikOlayAta(const TMotorBaslikOlay& AOlay) override { BaslikOlay = AOlay; }
  void AdresOlayAta(const TMotorAdresOlay& AOlay) override { AdresOlay = AOlay; }
  void YuklemeOlayAta(const TMotorYuklemeOlay& AOlay) override { YuklemeOlay = AOlay; }
  void YeniPencereOlayAta(const TMotorYeniPencereOlay& AOlay) override { YeniPencereOlay = AOlay; }

  // The page's reports, raised the way an engine raises them: unset handlers are skipped.
  void DurumBildir(const std::u16string& s) {
    if (DurumOlay) DurumOlay(s);
  }
  void BaslikBildir(const std::u16string& s) {
    Baslik = s;
    if (BaslikOlay) BaslikOlay(s);
  }
  void AdresBildir(const std::u16string& s) {
    Adres = s;
    if (AdresOlay) AdresOlay(s);
  }
  void YuklemeBildir(bool b) {
    if (YuklemeOlay) YuklemeOlay(b);
  }
  // A new-window request: an answered engine is sent the address, otherwise this one goes there.
  void YeniPencereIste(const std::u16string& AAdres) {
    TMotorRef m = YeniPencereOlay ? YeniPencereOlay(AAdres) : TMotorRef();
    if (m)
      m->Git(AAdres);
    else
      Git(AAdres);
  }

  std::vector<std::u16string> Cagrilar;  // the commands, in order
  zemin::TWinControl* Ebeveyn = nullptr;
  std::u16string Adres, Baslik;
  int32_t Yuzde = 100;
  bool GeriOlur = false, IleriOlur = false, BulOlur = true;
  TMotorDurumOlay DurumOlay;
  TMotorBaslikOlay BaslikOlay;
  TMotorAdresOlay AdresOlay;
  TMotorYuklemeOlay YuklemeOlay;
  TMotorYeniPencereOlay YeniPencereOlay;

 private:
  void Kayit(const std::u16string& s) { Cagrilar.push_back(s); }
  bool* FSilindi;
};

}  // namespace test
