// A double engine for tests of what sits on top of IOrmalinMotor: it records the
// calls it gets, keeps the handlers it is given, and lets a test raise the
// page's reports as an engine would. A test hands the tab manager a maker of
// such engines instead of the program's choice.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "motor/motor.h"
#include "zemin/arac/kontrol.h"

namespace test {

class TCiftMotor : public TMotorTabani {
 public:
  // ASilindi, if given, is set when the engine is freed.
  explicit TCiftMotor(bool* ASilindi = nullptr) : FSilindi(ASilindi) {}
  ~TCiftMotor() override {
    if (FSilindi) *FSilindi = true;
  }

  std::u16string Ad() override { return AdMetni; }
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
  std::optional<TMotorYeri> Yer() override { return Tur; }
  bool AyrilmaUyarisiVar() override { return AyrilmaUyarisi; }
  bool SesCaliyor() override { return Ses; }
  // Each setting is recorded too ("DurumOlayAta", ...), so that its order shows.
  void DurumOlayAta(const TMotorDurumOlay& AOlay) override {
    Kayit(u"DurumOlayAta");
    TMotorTabani::DurumOlayAta(AOlay);
  }
  void BaslikOlayAta(const TMotorBaslikOlay& AOlay) override {
    Kayit(u"BaslikOlayAta");
    TMotorTabani::BaslikOlayAta(AOlay);
  }
  void AdresOlayAta(const TMotorAdresOlay& AOlay) override {
    Kayit(u"AdresOlayAta");
    TMotorTabani::AdresOlayAta(AOlay);
  }
  void YuklemeOlayAta(const TMotorYuklemeOlay& AOlay) override {
    Kayit(u"YuklemeOlayAta");
    TMotorTabani::YuklemeOlayAta(AOlay);
  }
  void YeniPencereOlayAta(const TMotorYeniPencereOlay& AOlay) override {
    Kayit(u"YeniPencereOlayAta");
    TMotorTabani::YeniPencereOlayAta(AOlay);
  }
  const TMotorOlaylari& Olaylar() const { return FOlaylar; }

  // The page's reports, raised the way an engine raises them: unset handlers are skipped.
  void DurumBildir(const std::u16string& s) { FOlaylar.DurumBildir(s); }
  void BaslikBildir(const std::u16string& s) {
    Baslik = s;
    FOlaylar.BaslikBildir(s);
  }
  void AdresBildir(const std::u16string& s) {
    Adres = s;
    FOlaylar.AdresBildir(s);
  }
  void YuklemeBildir(bool b) { FOlaylar.YuklemeBildir(b); }
  // A new-window request: an answered engine is sent the address, otherwise this one goes there.
  void YeniPencereIste(const std::u16string& AAdres) {
    if (TMotorRef m = FOlaylar.YeniPencereSor(AAdres))
      m->Git(AAdres);
    else
      Git(AAdres);
  }

  std::vector<std::u16string> Cagrilar;  // the commands, in order
  bool KayitTut = true;  // off: Cagrilar stays empty (a benchmark's many engines)
  zemin::TWinControl* Ebeveyn = nullptr;
  std::u16string Adres, Baslik;
  std::u16string AdMetni = u"Cift";  // its name, which an engine may learn late
  int32_t Yuzde = 100;
  bool GeriOlur = false, IleriOlur = false, BulOlur = true;
  std::optional<TMotorYeri> Tur;  // the kind it stands for; none by default
  bool AyrilmaUyarisi = false, Ses = false;

 private:
  void Kayit(const std::u16string& s) {
    if (KayitTut) Cagrilar.push_back(s);
  }
  bool* FSilindi;
};

}  // namespace test
