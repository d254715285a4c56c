/*
 * Lays out the sidebar from top to bottom with a running y, first as if unscrolled. Only then is
 * the content height known, so the offset is clamped last and every row is moved up by it.
 * SatirBul searches the finished, scrolled rows.
 */
#include "kenar/satir.h"

#include <unordered_map>

#include "sekme/yonetici.h"
#include "zemin/isletim/metin.h"

TSatirDuzeni SatirlariKur(const TSekmeYonetici& AYonetici, int AGenislik, int AYukseklik, int32_t AKaydirma) {
  const int W = AGenislik;
  const bool dar = W < DarSinir;
  TSatirDuzeni d;
  auto& satirlar = d.Satirlar;
  satirlar.reserve(1 + AYonetici.Adalar().size() + AYonetici.Sekmeler().size());
  satirlar.push_back({TSatirTur::stYeni, nullptr, nullptr, {8, 8, W - 8, 36}, {}});
  // The new-tab row ends at 36 and a gap of 6 follows.
  int y = 42;

  // Each island's tabs in list order, gathered in one pass over the list.
  std::unordered_map<const TAda*, std::vector<TSekme*>> adaSekmeleri;
  for (const auto& s : AYonetici.Sekmeler()) adaSekmeleri[s->Ada].push_back(s.get());

  const auto& adalar = AYonetici.Adalar();
  const bool baslikGizli = adalar.size() == 1 && zemin::AsciiEsit(adalar[0]->Ad, u"Genel");
  for (const auto& a : adalar) {
    if (!baslikGizli) {
      satirlar.push_back(
          {TSatirTur::stAda, a.get(), nullptr, {8, y, W - 8, y + 26}, {W - 30, y + 4, W - 12, y + 22}});
      y += 26;
    }
    if (!a->Acik) continue;
    const int girinti = baslikGizli || dar ? 0 : 16;
    // An island without tabs has no entry in the map, so find is used and the end is checked.
    if (auto it = adaSekmeleri.find(a.get()); it != adaSekmeleri.end())
      for (TSekme* s : it->second) {
        satirlar.push_back({TSatirTur::stSekme,
                            a.get(),
                            s,
                            {girinti + 8, y, W - 8, y + 30},
                            {W - 32, y + 6, W - 14, y + 24}});
        y += 32;
      }
    y += 4;
  }
  d.IcerikBoyu = y + 8;

  d.Kaydirma = AKaydirma;
  // With content 500, height 400 and offset 150 only 350 pixels would be filled, so the offset
  // becomes 100. Content shorter than the window gives a negative offset, which the next line
  // raises to 0.
  if (d.IcerikBoyu - d.Kaydirma < AYukseklik) d.Kaydirma = d.IcerikBoyu - AYukseklik;
  if (d.Kaydirma < 0) d.Kaydirma = 0;
  if (d.Kaydirma > 0)
    for (TSatir& s : satirlar) {
      s.R.Top -= d.Kaydirma, s.R.Bottom -= d.Kaydirma;
      // The new-tab row has no close box, and its rectangle stays all zero.
      if (s.Tur != TSatirTur::stYeni) s.Kapat.Top -= d.Kaydirma, s.Kapat.Bottom -= d.Kaydirma;
    }
  return d;
}

int SatirBul(const std::vector<TSatir>& ASatirlar, int X, int Y) {
  for (size_t i = 0; i < ASatirlar.size(); ++i)
    if (ASatirlar[i].R.Icerir(X, Y)) return int(i);
  return -1;
}
