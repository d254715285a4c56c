// What a backend provides behind the toolkit: native windows and timers.
// Only zemin's own code includes this header.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "zemin/arac/denetim.h"
#include "zemin/arac/kontrol.h"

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
// Asks for a paint of R (client pixels); PencereGuncelle paints what waits now.
void PencereGecersiz(TPencere* APencere, const TRect& R);
void PencereGuncelle(TPencere* APencere);
void PencereOdakla(TPencere* APencere);
void PencereEtkin(TPencere* APencere, bool AEtkin);  // enabled for input or not
// The top-left of the window's client area in screen coordinates.
TPoint PencereIstemciKonumu(TPencere* APencere);
// The native edit's selection, and the font of a native control.
void DuzenleSecimAta(TPencere* APencere, int ABas, int AUzunluk);
void DuzenleSecim(TPencere* APencere, int& ABas, int& AUzunluk);
void PencereYaziTipi(TPencere* APencere, const TFont& AFont);
// Shows the menu at the screen point and returns once it is closed: the entry
// chosen, or null.
TMenuItem* MenuAc(TPopupMenu* AMenu, int X, int Y);
// A form's frame: its style, and how thick the frame of a style is on each side
// (Left, Top, Right, Bottom); its state (maximised, minimised, normal).
void FormStili(TPencere* APencere, TFormBorderStyle AStil, bool AKendiGorevDugmesi);
TRect CerceveKalinligi(TFormBorderStyle AStil);
void FormDurumu(TPencere* APencere, TWindowState ADurum);
// Waits for the next message and handles it, for a modal form's loop; false when
// the loop must end (the program is ending, or nothing can happen any more).
bool ModalAdim(TForm* AForm);
// A canvas that measures text (and draws nowhere), for controls outside a paint.
std::unique_ptr<TCanvas> OlcuTuvali();

TZamanlayici* ZamanlayiciKur(TTimer* AZamanlayici, uint32_t AMs);
void ZamanlayiciKaldir(TZamanlayici* AZamanlayici);

}  // namespace zemin::yerel
