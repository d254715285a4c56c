// The program entry: modules first, then the application and its main window.
#include "zemin/isletim/giris.h"

#include <memory>

#include "ana/ana_form.h"
#include "ana/birimler.h"
#include "ana/kabuk.h"
#include "gunluk/gunluk.h"
#include "motor/motor.h"
#include "motor_cef/cef_baslat.h"
#include "veri/ayarlar.h"
#include "zemin/isletim/istisna.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"

int OrmalinGiris() {
  BirimleriBaslat();
  if (!CefBaslat()) {
    // A sub-process of the Chromium runtime that has done its work: nothing of
    // ours runs, not even a log line, and it ends as a finished sub-process does.
    BirimleriBitir();
    return 0;
  }

  GunlukYaz(u"--- Ormalin basliyor: " + zemin::ProgramDosyasi());
  SurumYalani();

  auto& app = zemin::Application();
  try {
    app.Initialize();
    app.MainFormOnTaskBar = true;
    app.Title = u"Ormalin - Zelva Web Tarayicisi";
    GunlukYaz(u"Application.Initialize tamam");
    // The settings are read once, for the engine's early start and then the shell's.
    auto ayar = std::make_unique<TAyarlar>();
    ayar->Oku();
    // The page is what the user waits for: its engine gets ready while the window is
    // built, with the first tab's address when that is known already. A kiosk's
    // engine waits for the shell's kiosk set-up: its browser gets a profile of the run's own.
    if (!ayar->Kiosk) MotorOnceHazirla(IlkSayfaAdresi(*ayar, zemin::Parametreler()));
    app.CreateForm(std::make_unique<TAnaForm>(nullptr, MotorSec, std::move(ayar)));
    GunlukYaz(u"ana form kuruldu, Run");
    app.Run();
    GunlukYaz(u"Run bitti (normal cikis)");
    CefBitir();
    // What the shell saves and ends goes first (its windows went with the close);
    // the form objects are left to the process's end.
    if (auto* ana = dynamic_cast<TAnaForm*>(app.MainForm())) ana->KabukBitir();
    app.CikistaBirak();
  } catch (const zemin::Exception&) {
    // Nothing is shown: the log is the only witness.
    GunlukIstisna(u"program");
  }

  // The application's own teardown at exit (after a failure, or the forms left
  // above): the main window goes first.
  app.FormlariYoket();
  BirimleriBitir();
  return 0;
}
