// The find bar of a remote-engine tab: a strip above the page, in the tab's own
// panel (so it shows and hides with its tab), with a text box, previous and next,
// the "n / m" count and a close box. Typing searches at once; Enter steps to
// the next match, Shift+Enter to the previous one, Escape closes the bar. The
// page marks the matches itself; closing clears the marks.
#pragma once
#include <memory>
#include <string>

#include "motor_uzak/uzak_yuz.h"
#include "zemin/arac/denetim.h"
#include "zemin/arac/kontrol.h"

class TBulCubugu : public zemin::TPanel {
 public:
  TBulCubugu(zemin::TComponent* AOwner, IUzakBul& ABul);

  // Shown and focused, its text selected.
  void Ac();
  // Hidden, the marks cleared, the page focused again.
  void Kapat();
  void Ara(bool AGeri);  // one step with the box's text

  zemin::TEdit* Kutu() const { return FKutu; }
  const std::u16string& Sayac() const { return FSayac->Caption(); }
  zemin::TButton *FOnceki = nullptr, *FSonraki = nullptr, *FKapat = nullptr;

 private:
  void SonucAta(int ASira, int AToplam);
  IUzakBul* Bul() const;  // none once its engine is gone

  IUzakBul* FBul;
  std::weak_ptr<void> FCanli;
  zemin::TEdit* FKutu = nullptr;
  zemin::TLabel* FSayac = nullptr;
  std::shared_ptr<bool> FVar = std::make_shared<bool>(true);  // for answers that come after us
  unsigned FSira = 0;  // the newest search: an older answer shows nothing
};

inline constexpr int BulCubuguYuksekligi = 34;
