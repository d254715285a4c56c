#include "ana/ana_form.h"

#include "gunluk/gunluk.h"
#include "veri/ayarlar.h"
#include "zemin/sistem.h"
#include "zemin/uygulama.h"

TAnaForm::TAnaForm(zemin::TComponent* AOwner) : zemin::TForm(AOwner) {
  GunlukYaz(u"TAnaForm.Create: form yaratildi");
  FKabuk = std::make_unique<TKabuk>(static_cast<IAnaGorunum&>(*this));
  FKabuk->Kur(KomutSatiriAdresi(zemin::Parametreler()));
}

TAnaForm::~TAnaForm() {
  zemin::Application().OnException = nullptr;
  // The manager goes before the page area that holds its tabs' panels.
  FKabuk.reset();
}

bool TAnaForm::CloseQuery() { return zemin::TForm::CloseQuery() && FKabuk->KapanabilirMi(); }

void TAnaForm::DoClose(zemin::TCloseAction& AAction) {
  FKabuk->Kapaniyor();
  zemin::TForm::DoClose(AAction);
}

std::u16string TAnaForm::YaziTipi() { return u""; }

void TAnaForm::ArayuzKur() {
  SetCaption(u"Ormalin - Zelva Web Tarayicisi");
  SetBounds(0, 0, 1180, 760);
  FGorunum = new zemin::TPanel(this);
  FGorunum->BevelOuter = zemin::TPanelBevel::bvNone;
  FGorunum->SetParent(this);
  FGorunum->SetAlign(zemin::TAlign::alClient);
}

void TAnaForm::KancalariKur() {
  // Exceptions that escape a handler of the running loop are logged, shown in the
  // status bar, and the program goes on.
  zemin::Application().OnException = [this] { FKabuk->IstisnaGeldi(); };
}

// Until the sidebar is built the user's choice stands as it was read.
bool TAnaForm::KenarGorunur() { return FKabuk->Ayarlar()->KenarAcik; }
int TAnaForm::KenarGenisligi() { return FKabuk->Ayarlar()->KenarGenislik; }
