// The main window. Built entirely in code; it owns everything the user sees.
// What it does lives in TKabuk (kabuk.h); the window is TKabuk's face, turning
// its requests into the controls and the controls' events into its calls.

#pragma once
#include <memory>

#include "ana/kabuk.h"
#include "ana/uzak_yuzu.h"
#include "ciz/dugme.h"
#include "kenar/kenar.h"
#include "zemin/arac/denetim.h"
#include "zemin/arac/kontrol.h"

class TAnaForm : public zemin::TForm, private IAnaGorunum {
 public:
  // Every tab's engine comes from AMotorUretici (tests hand their own).
  // AAyarlar: the settings, read already (read here when not given).
  explicit TAnaForm(zemin::TComponent* AOwner, TMotorUretici AMotorUretici = MotorSec,
                    std::unique_ptr<TAyarlar> AAyarlar = nullptr);
  ~TAnaForm() override;

  bool CloseQuery() override;
  TKabuk& Kabuk() { return *FKabuk; }
  // The shell's end (what it saves, its tabs and their engines), before the
  // window's own; the destructor runs it if nobody has.
  void KabukBitir();

  // The controls, for tests.
  zemin::TPanel *FUst = nullptr, *FGorunum = nullptr;
  TYuklemeCubugu* FYukCubugu = nullptr;
  TDugme *FDMenu = nullptr, *FDGeri = nullptr, *FDIleri = nullptr, *FDYenile = nullptr, *FDEv = nullptr,
         *FDYildiz = nullptr, *FDKenar = nullptr;
  zemin::TEdit* FAdres = nullptr;
  zemin::TListBox* FOneri = nullptr;
  TKenarCubugu* FKenar = nullptr;
  zemin::TSplitter* FAyirici = nullptr;
  zemin::TStatusBar* FDurum = nullptr;

 protected:
  void DoClose(zemin::TCloseAction& AAction) override;

 private:
  TDugme* DugmeYap(TGlif AGlif, int ALeft, const char16_t* AIpucu, std::function<void()> AOlay);

  // IAnaGorunum
  std::u16string YaziTipi() override;
  void ArayuzKur() override;
  zemin::TWinControl* SayfaAlani() override { return FGorunum; }
  void KenarBagla(TSekmeYonetici* AYonetici) override;
  void KancalariKur() override;
  void DurumMetniAta(const std::u16string& AMetin) override;
  void BaslikAta(const std::u16string& AMetin) override { SetCaption(AMetin); }
  void YildizAta(bool AEtkin) override;
  void YuklemeAta(bool AYukleniyor) override;
  std::u16string AdresMetni() override { return FAdres->Text(); }
  void AdresMetniAta(const std::u16string& AMetin) override { FAdres->SetText(AMetin); }
  bool AdresOdakta() override { return FAdres->Focused(); }
  bool AdresOdaklanabilir() override { return FAdres->CanFocus(); }
  void AdresOdakla() override { FAdres->SetFocus(); }
  void AdresTumunuSec() override { FAdres->SelectAll(); }
  void BostaCalistir(std::function<void()> AAdim) override;
  void OneriGoster(const TMetinListesi& ASatirlar) override;
  void OneriGizle() override { FOneri->Hide(); }
  bool OneriGorunur() override { return FOneri->Visible(); }
  int OneriSecili() override { return FOneri->ItemIndex(); }
  void OneriSec(int ASatir) override { FOneri->SetItemIndex(ASatir); }
  int OneriSayisi() override { return FOneri->Count(); }
  bool KenarGorunur() override;
  void KenarGoster(bool AGoster) override;
  int KenarGenisligi() override;
  void KenarTazele() override;
  void KenarBoya() override;
  bool UstGorunur() override { return FUst->Visible(); }
  void UstGoster(bool AGoster) override { FUst->SetVisible(AGoster); }
  void DurumCubuguGoster(bool AGoster) override { FDurum->SetVisible(AGoster); }
  void CerceveAta(bool ABoyutlanir) override;
  TPencereHali Hal() override;
  void HalAta(TPencereHali AHal) override;
  zemin::TRect Sinir() override { return BoundsRect(); }
  void SinirAta(const zemin::TRect& R) override { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  bool Gosteriliyor() override { return Visible(); }
  void Gizle() override { Hide(); }
  void Kaldir() override;
  void Kapat() override { Close(); }
  void MenuAc(TMenuOgesi& AMenu, int X, int Y) override;
  bool MetinSor(const std::u16string& ABaslik, const std::u16string& ASoru, std::u16string& ADeger) override;
  bool AyarlarDuzenle(TAyarlar& AAyarlar) override;
  void HakkindaGoster(const std::u16string& AMotorNotu) override;
  bool PanoyaYaz(const std::u16string& AMetin) override;

  TUzakYuzu FUzakYuzu{this};  // the remote engine's dialogs and find bar
  std::unique_ptr<TKabuk> FKabuk;
  zemin::TPopupMenu* FAcilir = nullptr;  // the menu trees are shown through it
  zemin::TTimer* FBosta = nullptr;        // BostaCalistir's
  std::function<void()> FBostaAdim;
};
