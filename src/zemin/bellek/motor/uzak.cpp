// The remote engine's platform in memory: no process, no socket. The scripted
// peer of uzak_sim.h stands in for the browser, on the main thread.
#include "zemin/motor/uzak.h"
#include "zemin/motor/jpeg.h"

#include <memory>
#include <optional>
#include <utility>

#include "zemin/bellek/motor/uzak_sim.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"

namespace zemin {

// Stands in for process, HTTP, socket and frame decoder, with one Sim object holding both what the
// test scripted and what the engine did. Answers to the engine are put on the application's queue,
// so a callback comes after the call that caused it. Queued socket and decoder steps hold a weak
// pointer to the inner TIc and check its Sahip, which makes them harmless once the owner is gone.
// Messages go from TWebSoket::Gonder to the scripted responder, and come back through
// UzakSimGonder to whichever connection Bagli names.
struct TWebSoket::TIc {
  TWebSoket* Sahip = nullptr;  // cleared by Kapat: queued steps then do nothing
  bool Acik = false;
  std::function<bool(std::string&, TResim&)> OkuyucuAdimi;  // taken at Baglan
};

struct TResimCozucu::TIc {
  TResimCozucu* Sahip = nullptr;  // cleared by the destructor
  // Holds at most one frame. A value here also means that a decoding step is already queued.
  std::optional<std::string> Bekleyen;
};

namespace {
struct TSim {
  std::vector<bellek::TUzakSimSurec> Surecler;
  std::u16string BaslatmaHatasi;
  // Written into the profile folder at each successful Baslat; without a value no file is written.
  std::optional<std::string> PortDosyasi = std::string("9222\n/devtools/browser/sim\n");
  std::vector<std::pair<std::string, std::string>> Http;
  std::vector<std::string> HttpIstekleri;
  std::vector<std::string> Baglantilar;
  bool Reddet = false;
  std::vector<std::string> Gidenler;
  std::function<void(const std::string&)> Yanitlayici;
  // Weak, so the simulation does not keep a destroyed socket's state alive.
  std::weak_ptr<TWebSoket::TIc> Bagli;  // the connection the peer talks on
  size_t Cozulen = 0;
};
TSim& Sim() {
  static TSim s;
  return s;
}
}  // namespace

namespace bellek {
void UzakSimSifirla() { Sim() = TSim(); }
const std::vector<TUzakSimSurec>& UzakSimSurecler() { return Sim().Surecler; }
void UzakSimBaslatmaHatasiAta(std::u16string AHata) { Sim().BaslatmaHatasi = std::move(AHata); }
void UzakSimPortDosyasiAta(std::optional<std::string> AIcerik) { Sim().PortDosyasi = std::move(AIcerik); }

void UzakSimHttpAta(const std::string& AAdres, std::optional<std::string> AGovde) {
  auto& h = Sim().Http;
  // Removing first keeps one answer per address. Called without a body, it leaves none, and
  // requests there are refused again.
  std::erase_if(h, [&](const auto& p) { return p.first == AAdres; });
  if (AGovde) h.emplace_back(AAdres, *AGovde);
}
const std::vector<std::string>& UzakSimHttpIstekleri() { return Sim().HttpIstekleri; }

const std::vector<std::string>& UzakSimBaglantilar() { return Sim().Baglantilar; }
void UzakSimBaglantiReddetAta(bool AReddet) { Sim().Reddet = AReddet; }
// True only after the queued opening step has run, and false again after Kapat or UzakSimKopar.
bool UzakSimBagliMi() {
  auto ic = Sim().Bagli.lock();
  return ic && ic->Acik;
}
const std::vector<std::string>& UzakSimGidenler() { return Sim().Gidenler; }
size_t UzakSimCozulenKareler() { return Sim().Cozulen; }
void UzakSimYanitlayiciAta(std::function<void(const std::string&)> AYanitlayici) {
  Sim().Yanitlayici = std::move(AYanitlayici);
}

void UzakSimGonder(std::string AMesaj) {
  std::weak_ptr<TWebSoket::TIc> w = Sim().Bagli;
  // The owner's step for each message runs here, where a socket's reader would run it.
  auto resim = std::make_shared<TResim>();
  auto ic = w.lock();
  // Runs at once and gets the message by reference, so it may change the text; the move into the
  // queued step must therefore come after it. Its result picks the handler: true leads to
  // OnResimliMesaj with the picture, false to OnMesaj.
  const bool resimli = ic && ic->OkuyucuAdimi && ic->OkuyucuAdimi(AMesaj, *resim);
  Application().Queue([w, m = std::move(AMesaj), resimli, resim] {
    auto ic = w.lock();
    // Checked at delivery, not at sending, so a message is dropped when the connection closes in
    // between.
    if (!ic || !ic->Acik || !ic->Sahip) return;
    if (!resimli) {
      // The handler is copied before the call, so it stays alive even if it replaces itself or
      // destroys the socket.
      if (auto h = ic->Sahip->OnMesaj) h(m);
    } else if (auto h = ic->Sahip->OnResimliMesaj) {
      h(m, *resim);
    }
  });
}

void UzakSimKopar(const std::u16string& ANeden) {
  std::weak_ptr<TWebSoket::TIc> w = Sim().Bagli;
  // Takes effect at once: messages queued but not yet delivered are lost and Gonder ignores new
  // ones, while OnKapandi follows from the queue.
  if (auto ic = w.lock()) ic->Acik = false;
  Application().Queue([w, ANeden] {
    auto ic = w.lock();
    if (!ic || !ic->Sahip) return;
    if (auto h = ic->Sahip->OnKapandi) h(ANeden);
  });
}
}  // namespace bellek

// --- Process ---------------------------------------------------------------------

struct TTarayiciSureci::TIc {
  size_t Sira = 0;
  bool Var = false;
};

TTarayiciSureci::TTarayiciSureci() : F(std::make_unique<TIc>()) {}
TTarayiciSureci::~TTarayiciSureci() { Bitir(); }

bool TTarayiciSureci::Baslat(const std::u16string& AProgram, const std::vector<std::u16string>& AParametreler,
                             const std::u16string& AProfil, std::u16string& AHata) {
  TSim& s = Sim();
  // A scripted failure returns before the process is listed, so UzakSimSurecler shows only
  // successful starts.
  if (!s.BaslatmaHatasi.empty()) {
    AHata = s.BaslatmaHatasi;
    return false;
  }
  s.Surecler.push_back({AProgram, AParametreler, AProfil, true});
  F->Sira = s.Surecler.size() - 1;
  F->Var = true;
  // On disk before Baslat returns, so a caller that looks for it right away finds it.
  if (s.PortDosyasi) DosyaYazKalici(SonaAyiracEkle(AProfil) + u"DevToolsActivePort", *s.PortDosyasi);
  return true;
}

void TTarayiciSureci::Bitir() {
  if (!F->Var) return;
  F->Var = false;
  // The range test covers a process object that outlives UzakSimSifirla, which empties the list
  // its index points into.
  if (F->Sira < Sim().Surecler.size()) Sim().Surecler[F->Sira].Yasiyor = false;
}

std::u16string TarayiciYolu(const std::u16string&, const std::u16string& AYol) { return AYol; }

// --- HTTP ------------------------------------------------------------------------

void HttpAl(const std::string& AHost, uint16_t APort, const std::string& AYol, uint32_t, THttpOlay AOlay) {
  // The key must match the one given to UzakSimHttpAta exactly: host "a", port 80 and path "/b"
  // give "a:80/b".
  std::string adres = AHost + ":" + std::to_string(APort) + AYol;
  Sim().HttpIstekleri.push_back(adres);
  std::optional<std::string> govde;
  // The answer is fixed at the time of the request; changing it before the callback runs has no
  // effect on this one.
  for (const auto& [a, g] : Sim().Http)
    if (a == adres) govde = g;
  Application().Queue([AOlay = std::move(AOlay), govde] {
    if (govde)
      AOlay(true, *govde);
    else
      AOlay(false, "baglanti reddedildi");
  });
}

// --- WebSocket --------------------------------------------------------------------

TWebSoket::TWebSoket() : F(std::make_shared<TIc>()) { F->Sahip = this; }
TWebSoket::~TWebSoket() { Kapat(); }

bool TWebSoket::Baglan(const std::string& AUrl, uint32_t) {
  if (AUrl.rfind("ws://", 0) != 0) return false;
  Sim().Baglantilar.push_back(AUrl);
  // Copied here, so a step set on the socket later is not used for this connection.
  F->OkuyucuAdimi = OkuyucuAdimi;
  std::weak_ptr<TIc> w = F;
  if (Sim().Reddet) {
    Application().Queue([w] {
      auto ic = w.lock();
      if (ic && ic->Sahip && ic->Sahip->OnKapandi) ic->Sahip->OnKapandi(u"baglanti reddedildi");
    });
    return true;
  }
  Sim().Bagli = F;
  Application().Queue([w] {
    auto ic = w.lock();
    if (!ic || !ic->Sahip) return;
    // Set before OnAcildi, so that the handler can already send; anything sent earlier is dropped
    // by Gonder.
    ic->Acik = true;
    if (auto h = ic->Sahip->OnAcildi) h();
  });
  return true;
}

void TWebSoket::Gonder(std::string AMetin) {
  if (!F->Acik || !F->Sahip) return;
  // Logged before the responder runs, so the responder finds the message it answers already in the
  // list.
  Sim().Gidenler.push_back(AMetin);
  if (auto y = Sim().Yanitlayici) y(AMetin);
}

// Raises no OnKapandi: that event is for a connection ended by the other side or refused.
void TWebSoket::Kapat() {
  F->Sahip = nullptr;
  F->Acik = false;
}

// --- Frames -------------------------------------------------------------------------

namespace {
// One decimal field of a PPM header, after blanks.
bool PpmSayi(const std::string& s, size_t& i, int& n) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
  if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
  long v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    v = v * 10 + (s[i++] - '0');
    // Lets 65536 through and stops at 65537, which also keeps v from overflowing on a long run of
    // digits.
    if (v > 1 << 16) return false;
  }
  n = int(v);
  return true;
}
}  // namespace

bool ResimCoz(const std::string& AVeri, TResim& AResim) {
  // Counts attempts, failed ones included.
  ++Sim().Cozulen;
  size_t i = 2;
  int g = 0, y = 0, m = 0;
  if (AVeri.rfind("P6", 0) != 0) return JpegCoz(AVeri, AResim);  // a real browser's frame
  if (!PpmSayi(AVeri, i, g) || !PpmSayi(AVeri, i, y) || !PpmSayi(AVeri, i, m) ||
      m != 255 || g <= 0 || y <= 0)
    return false;
  ++i;  // the one blank after the header
  // Multiplied as size_t, since two sides of 65536 would overflow an int. The header "P6 2 1 255"
  // with its line break takes 11 bytes, so a picture of 2 by 1 needs at least 17.
  if (AVeri.size() < i + size_t(g) * size_t(y) * 3) return false;
  AResim.Genislik = g;
  AResim.Yukseklik = y;
  AResim.Piksel.resize(size_t(g) * size_t(y));
  const auto* p = reinterpret_cast<const unsigned char*>(AVeri.data() + i);
  // Three bytes make one opaque pixel, red highest: 10, 20, 30 in hexadecimal give FF102030.
  for (size_t k = 0; k < AResim.Piksel.size(); ++k, p += 3)
    AResim.Piksel[k] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  return true;
}

TResimCozucu::TResimCozucu() : F(std::make_shared<TIc>()) { F->Sahip = this; }
TResimCozucu::~TResimCozucu() { F->Sahip = nullptr; }

void TResimCozucu::Coz(std::string AVeri) {
  const bool sirada = F->Bekleyen.has_value();
  // A newer frame replaces one still waiting. If three arrive before the step runs, only the third
  // is decoded and OnResim comes once at most.
  F->Bekleyen = std::move(AVeri);
  if (sirada) return;  // the step already queued takes this one instead
  std::weak_ptr<TIc> w = F;
  Application().Queue([w] {
    auto ic = w.lock();
    if (!ic || !ic->Sahip || !ic->Bekleyen) return;
    TResim r;
    // Emptied before decoding, so a Coz made inside OnResim queues a new step. A frame that cannot
    // be decoded is dropped without an event.
    const bool tamam = ResimCoz(*std::exchange(ic->Bekleyen, std::nullopt), r);
    if (tamam && ic->Sahip->OnResim) ic->Sahip->OnResim(std::move(r));
  });
}

}  // namespace zemin
