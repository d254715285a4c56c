#include "ana/ana_form.h"

#include "gunluk/gunluk.h"
#include "zemin/uygulama.h"

TAnaForm::TAnaForm(zemin::TComponent* AOwner) : zemin::TForm(AOwner) {
  GunlukYaz(u"TAnaForm.Create: form yaratildi");
  SetCaption(u"Ormalin - Zelva Web Tarayicisi");
  SetBounds(0, 0, 1180, 760);

  // Exceptions that escape a handler of the running loop are logged and the
  // program goes on.
  zemin::Application().OnException = [] { GunlukIstisna(u"uygulama"); };
}

TAnaForm::~TAnaForm() { zemin::Application().OnException = nullptr; }

void TAnaForm::DoClose(zemin::TCloseAction& AAction) { zemin::TForm::DoClose(AAction); }
