// The scene for tests of the main window's logic: TKabuk with a face that keeps
// what the controls would show (status text, caption, address bar, suggestions,
// sidebar, frame) and answers the dialogs from a script, a double engine in every
// tab, and the program's own data folder and settings file emptied before each test.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "ana/kabuk.h"
#include "ayar/ayar.h"
#include "gunluk/gunluk.h"
#include "motor/cift_motor.h"
#include "ortak/ortak.h"
#include "sekme/yonetici.h"
#include "veri/ayarlar.h"
#include "veri/veri.h"
#include "zemin/arac/kontrol.h"
#include "zemin/isletim/sistem.h"

namespace test {

class TKayitYuzu : public IAnaGorunum {
 public:
  std::u16string YaziTipi() override { return u"Deneme Yazi"; }
  void ArayuzKur() override { Kurulanlar += "arayuz "; }
  zemin::TWinControl* SayfaAlani() override { return &Sayfa; }
  void KenarBagla(TSekmeYonetici* AYonetici) override { Bagli = AYonetici; }
  void KancalariKur() override { Kurulanlar += "kancalar "; }

  void DurumMetniAta(const std::u16string& AMetin) override { Durum = AMetin; }
  void BaslikAta(const std::u16string& AMetin) override { Baslik = AMetin; }
  void YildizAta(bool AEtkin) override { Yildiz = AEtkin; }
  void YuklemeAta(bool AYukleniyor) override { Yukleme = AYukleniyor; }

  std::u16string AdresMetni() override { return Adres; }
  void AdresMetniAta(const std::u16string& AMetin) override {
    Adres = AMetin;
    TumuSecili = false;  // the edit puts the caret at the start of a text set in it
    if (Kabuk) Kabuk->AdresDegisti();  // the edit reports every change, the window's own too
  }
  bool AdresOdakta() override { return AdresOdak; }
  bool AdresOdaklanabilir() override { return UstAcik; }
  void AdresOdakla() override { AdresOdak = true; }
  void AdresTumunuSec() override { TumuSecili = true; }
  // The user types: the text changes while the address bar has the focus.
  void Yaz(const std::u16string& AMetin) {
    AdresOdak = true;
    TumuSecili = false;
    Adres = AMetin;
    Kabuk->AdresDegisti();
  }

  // Run at once unless the test holds them (BostaTut): then Bosta runs the one waiting.
  void BostaCalistir(std::function<void()> AAdim) override {
    if (BostaTut)
      BostaAdim = std::move(AAdim);
    else
      AAdim();
  }
  void Bosta() {
    if (auto a = std::exchange(BostaAdim, nullptr)) a();
  }
  void OneriGoster(const TMetinListesi& ASatirlar) override {
    ++OneriGosterilen;
    Oneriler = ASatirlar;
    OneriAcik = true;
    Secili = -1;
  }
  void OneriGizle() override { OneriAcik = false; }
  bool OneriGorunur() override { return OneriAcik; }
  int OneriSecili() override { return Secili; }
  void OneriSec(int ASatir) override { Secili = ASatir; }
  int OneriSayisi() override { return int(Oneriler.size()); }

  bool KenarGorunur() override { return KenarAcik; }
  void KenarGoster(bool AGoster) override { KenarAcik = AGoster; }
  int KenarGenisligi() override { return KenarG; }
  void KenarTazele() override { ++Tazeleme; }
  void KenarBoya() override {}

  bool UstGorunur() override { return UstAcik; }
  void UstGoster(bool AGoster) override { UstAcik = AGoster; }
  void DurumCubuguGoster(bool AGoster) override { DurumAcik = AGoster; }
  void CerceveAta(bool ABoyutlanir) override { Cerceve = ABoyutlanir; }
  TPencereHali Hal() override { return PHal; }
  void HalAta(TPencereHali AHal) override { PHal = AHal; }
  zemin::TRect Sinir() override { return PSinir; }
  void SinirAta(const zemin::TRect& ASinir) override { PSinir = ASinir; }
  bool Gosteriliyor() override { return Acik; }
  void Gizle() override { Acik = false; }
  void Kapat() override { ++KapatIstegi; }

  void MenuAc(TMenuOgesi& AMenu, int X, int Y) override {
    AcilanMenu = &AMenu;
    MenuNoktasi = {X, Y};
  }
  bool MetinSor(const std::u16string& ABaslik, const std::u16string& ASoru, std::u16string& ADeger) override {
    Sorular.push_back(U8(ABaslik) + "|" + U8(ASoru) + "|" + U8(ADeger));
    if (Cevaplar.empty()) return false;
    std::u16string c = Cevaplar.front();
    Cevaplar.pop_front();
    return MetinOnayla(c, ADeger);
  }
  bool AyarlarDuzenle(TAyarlar& AAyarlar) override {
    ++AyarAcildi;
    return AyarKaydet;
  }
  void HakkindaGoster(const std::u16string& AMotorNotu) override { Hakkinda = AMotorNotu; }
  bool PanoyaYaz(const std::u16string& AMetin) override {
    if (!PanoOlur) return false;
    Pano = AMetin;
    return true;
  }

  TKabuk* Kabuk = nullptr;
  zemin::TPanel Sayfa{nullptr};
  std::string Kurulanlar;
  TSekmeYonetici* Bagli = nullptr;
  std::u16string Durum, Baslik, Adres, Hakkinda, Pano;
  bool Yildiz = false, Yukleme = false, AdresOdak = false, TumuSecili = false;
  TMetinListesi Oneriler;
  bool OneriAcik = false;
  int OneriGosterilen = 0;
  bool BostaTut = false;
  std::function<void()> BostaAdim;
  int Secili = -1;
  bool KenarAcik = true;
  int KenarG = 230;
  int Tazeleme = 0;
  bool UstAcik = true, DurumAcik = true, Cerceve = true, Acik = true;
  TPencereHali PHal = TPencereHali::Normal;
  zemin::TRect PSinir{10, 20, 1190, 780};
  int KapatIstegi = 0;
  TMenuOgesi* AcilanMenu = nullptr;
  std::pair<int, int> MenuNoktasi;
  std::vector<std::string> Sorular;
  std::deque<std::u16string> Cevaplar;
  int AyarAcildi = 0;
  bool AyarKaydet = true;
  bool PanoOlur = true;
};

// A double engine that keeps stores apart, as the remote engine does.
class TKabliCiftMotor : public TCiftMotor, public IMotorKabi {
 public:
  void KabAta(const std::u16string& AKab) override { FKab = AKab; }
  std::u16string Kab() override { return FKab; }

 private:
  std::u16string FKab;
};

// Every tab gets a TCiftMotor (a TKabliCiftMotor with Kabli; none with MotorYok).
class TKabukOrtami : public ::testing::Test {
 protected:
  TKabukOrtami() { Temizle(); }
  ~TKabukOrtami() override {
    K.reset();
    Temizle();
  }

  static void Temizle() {
    for (auto ad : {u"yerimleri.txt", u"gecmis.txt", u"oturum.txt", u"oturum_kurtarma.txt",
                    u"oturum_kurtarma.txt.bozuk"})
      zemin::DosyaSil(VeriKlasoru() + ad);
    zemin::DosyaSil(IniYolu());
    zemin::DosyaSil(GunlukYolu());
  }
  static std::u16string IniYolu() { return TAyarlar().IniYolu(); }
  static void IniYaz(const std::string& AIcerik) { Yaz(IniYolu(), AIcerik); }

  // Builds the window's logic as the constructor does, with a command-line address.
  TKabuk& Kur(const std::u16string& AKomutSatiri = u"") {
    K = std::make_unique<TKabuk>(Y, [this](std::u16string& ANot) -> TMotorRef {
      if (MotorYok) {
        ANot = MotorYokNotu;
        return {};
      }
      ANot = u"motor: Cift";
      if (Kabli) return zemin::ArayuzYarat<IOrmalinMotor, TKabliCiftMotor>();
      return zemin::ArayuzYarat<IOrmalinMotor, TCiftMotor>();
    });
    Y.Kabuk = K.get();
    K->Kur(AKomutSatiri);
    return *K;
  }
  // The window closes and goes, as at the end of a run.
  void Kapat() {
    ASSERT_TRUE(K->KapanabilirMi());
    K->Kapaniyor();
    K.reset();
    Y.Kabuk = nullptr;
  }

  TSekmeYonetici& M() { return *K->Yonetici(); }
  TCiftMotor* Motor(TSekme* s = nullptr) {
    if (!s) s = K->Aktif();
    return s ? static_cast<TCiftMotor*>(s->Motor.get()) : nullptr;
  }
  // The tabs in list order by address ("_" for none), the active one starred.
  std::string Sekmeler() {
    std::string r;
    for (const auto& s : M().Sekmeler()) {
      r += (r.empty() ? "" : " ") + (s->Adres.empty() ? std::string("_") : U8(s->Adres));
      if (s.get() == K->Aktif()) r += '*';
    }
    return r;
  }
  // The status text's message part, without the leading blanks and the engine part.
  std::string Mesaj() const {
    std::string d = U8(Y.Durum);
    size_t a = d.find("   |   ");
    return d.substr(2, a == std::string::npos ? std::string::npos : a - 2);
  }

  TKayitYuzu Y;
  std::unique_ptr<TKabuk> K;
  bool MotorYok = false;
  bool Kabli = false;
};

}  // namespace test
