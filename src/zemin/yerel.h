// What a backend provides behind the toolkit: native windows and timers.
// Only zemin's own code includes this header.
#pragma once
#include <cstdint>
#include <string_view>

#include "zemin/kontrol.h"

namespace zemin::yerel {

// AEbeveyn is null for a form. The window starts with the control's bounds,
// visibility and caption.
TPencere* PencereOlustur(TWinControl* AKontrol, TPencereTuru ATur, TPencere* AEbeveyn);
void PencereYoket(TPencere* APencere);
void PencereKonum(TPencere* APencere, const TRect& R);
void PencereGorunur(TPencere* APencere, bool AGorunur);
void PencereBaslik(TPencere* APencere, std::u16string_view ABaslik);
// On top of its sibling windows.
void PencereOneGetir(TPencere* APencere);
uintptr_t PencereKimligi(TPencere* APencere);

TZamanlayici* ZamanlayiciKur(TTimer* AZamanlayici, uint32_t AMs);
void ZamanlayiciKaldir(TZamanlayici* AZamanlayici);

}  // namespace zemin::yerel
