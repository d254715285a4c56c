// The main window. Built entirely in code; it owns everything the user sees.
// What it does lives in TKabuk (kabuk.h); the window is TKabuk's face, turning
// its requests into the controls and the controls' events into its calls.
#pragma once
#include <memory>

#include "ana/kabuk.h"
#include "zemin/kontrol.h"

class TAnaForm : public zemin::TForm, private IAnaGorunum {
 public:
  explicit TAnaForm(zemin::TComponent* AOwner);
  ~TAnaForm() override;

  bool CloseQuery() override;
  TKabuk& Kabuk() { return *FKabuk; }
  zemin::TPanel* Gorunum() const { return FGorunum; }

 protected:
  void DoClose(zemin::TCloseAction& AAction) override;

 private:
  // IAnaGorunum
  std::u16string YaziTipi() override;
  void ArayuzKur() override;
  zemin::TWinControl* SayfaAlani() override { return FGorunum; }
  void KenarBagla(TSekmeYonetici* AYonetici) override {}
  void KancalariKur() override;
  void DurumMetniAta(const std::u16string& AMetin) override {}
  void BaslikAta(const std::u16string& AMetin) override { SetCaption(AMetin); }
  void YildizAta(bool AEtkin) override {}
  void YuklemeAta(bool AYukleniyor) override {}
  std::u16string AdresMetni() override { return {}; }
  void AdresMetniAta(const std::u16string& AMetin) override {}
  bool AdresOdakta() override { return false; }
  bool AdresOdaklanabilir() override { return false; }
  void AdresOdakla() override {}
  void AdresTumunuSec() override {}
  void OneriGoster(const TMetinListesi& ASatirlar) override {}
  void OneriGizle() override {}
  bool OneriGorunur() override { return false; }
  int OneriSecili() override { return -1; }
  void OneriSec(int ASatir) override {}
  int OneriSayisi() override { return 0; }
  bool KenarGorunur() override;
  void KenarGoster(bool AGoster) override {}
  int KenarGenisligi() override;
  void KenarTazele() override {}
  void KenarBoya() override {}
  bool UstGorunur() override { return false; }
  void UstGoster(bool AGoster) override {}
  void DurumCubuguGoster(bool AGoster) override {}
  void CerceveAta(bool ABoyutlanir) override {}
  TPencereHali Hal() override { return TPencereHali::Normal; }
  void HalAta(TPencereHali AHal) override {}
  zemin::TRect Sinir() override { return BoundsRect(); }
  void SinirAta(const zemin::TRect& R) override { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  bool Gosteriliyor() override { return Visible(); }
  void Gizle() override { Hide(); }
  void Kapat() override { Close(); }
  void MenuAc(TMenuOgesi& AMenu, int X, int Y) override {}
  bool MetinSor(const std::u16string& ABaslik, const std::u16string& ASoru, std::u16string& ADeger) override {
    return false;
  }
  bool AyarlarDuzenle(TAyarlar& AAyarlar) override { return false; }
  void HakkindaGoster(const std::u16string& AMotorNotu) override {}
  bool PanoyaYaz(const std::u16string& AMetin) override { return false; }

  std::unique_ptr<TKabuk> FKabuk;
  zemin::TPanel* FGorunum = nullptr;
};
