// The reference for the start-up benchmark: an empty window on the same toolkit,
// shown and closed the way the browser's window is, with nothing behind it.
#include <memory>

#include "zemin/isletim/giris.h"
#include "zemin/arac/kontrol.h"
#include "zemin/arac/uygulama.h"

int OrmalinGiris() {
  auto& app = zemin::Application();
  app.Initialize();
  auto form = std::make_unique<zemin::TForm>(nullptr);
  form->SetCaption(u"Bos Pencere");
  form->SetBounds(0, 0, 1180, 760);
  app.CreateForm(std::move(form));
  app.Run();
  app.FormlariYoket();
  return 0;
}
