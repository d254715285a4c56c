// The reference for the typing benchmark: a bare one-line edit box on the same
// toolkit, where the browser's address bar sits, with nothing behind its changes.
// Return writes the text's length into the caption, which the script waits for.
#include <memory>

#include "zemin/arac/denetim.h"
#include "zemin/isletim/giris.h"
#include "zemin/arac/kontrol.h"
#include "zemin/isletim/metin.h"
#include "zemin/arac/uygulama.h"

int OrmalinGiris() {
  auto& app = zemin::Application();
  app.Initialize();
  auto form = std::make_unique<zemin::TForm>(nullptr);
  form->SetCaption(u"Bos Duzenle");
  form->SetBounds(0, 0, 1180, 760);
  auto* kutu = new zemin::TEdit(form.get());
  kutu->SetParent(form.get());
  kutu->SetBounds(188, 8, 912, 26);
  zemin::TForm* f = form.get();
  kutu->OnKeyDown = [f, kutu](uint16_t& ATus, zemin::TShiftState) {
    if (ATus != 13) return;
    ATus = 0;
    f->SetCaption(u"Bos Duzenle " + zemin::Sayi(int64_t(kutu->Text().size())));
  };
  app.CreateForm(std::move(form));
  app.Queue([kutu] { kutu->SetFocus(); });
  app.Run();
  app.FormlariYoket();
  return 0;
}
