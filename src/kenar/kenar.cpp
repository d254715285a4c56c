#include "kenar/kenar.h"

#include "gunluk/gunluk.h"

void KenarBirimBaslat() { GunlukYaz(u"birim: u_ormalin_kenar"); }
