// The remote engine's Win32 platform against the real thing, under the
// compatibility layer: a Linux Chromium started through its watchdog, its
// version answer over WinHTTP, a DevTools command over WinHTTP's WebSocket, the
// browser's end with its process object, and WIC decoding a browser's JPEG.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <thread>

#include "ana/birimler.h"
#include "gunluk/gunluk.h"
#include "motor_uzak/uzak_motor.h"
#include "motor_uzak/uzak_tarayici.h"
#include "ortak/ortak.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"
#include "zemin/arac/uygulama.h"
#include "zemin/motor/uzak.h"

using namespace zemin;

namespace {

TEST(UzakZemin, WicDecodesAJpegFrameIntoBgraPixels) {
  // 4 x 2 pixels of #FF0000, quality 95, as a browser's frame would come.
  std::string jpeg;
  ASSERT_TRUE(Base64Coz(
      "/9j/4AAQSkZJRgABAQAAAQABAAD/"
      "2wBDAAIBAQEBAQIBAQECAgICAgQDAgICAgUEBAMEBgUGBgYFBgYGBwkIBgcJBwYGCAsICQoKCgoKBggL"
      "DAsKDAkKCgr/"
      "2wBDAQICAgICAgUDAwUKBwYHCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgr/wAAR"
      "CAACAAQDAREAAhEBAxEB/8QAFAABAAAAAAAAAAAAAAAAAAAACP/EABQQAQAAAAAAAAAAAAAAAAAAAAD/"
      "xAAVAQEBAAAAAAAAAAAAAAAAAAAI"
      "Cf/EABQRAQAAAAAAAAAAAAAAAAAAAAD/2gAMAwEAAhEDEQA/ABeKa/j/2Q==",
      jpeg));
  TResim r;
  ASSERT_TRUE(ResimCoz(jpeg, r));
  EXPECT_EQ(r.Genislik, 4);
  EXPECT_EQ(r.Yukseklik, 2);
  ASSERT_EQ(r.Piksel.size(), 8u);
  for (uint32_t p : r.Piksel) {
    EXPECT_GT((p >> 16) & 0xFF, 240u) << std::hex << p;  // red
    EXPECT_LT((p >> 8) & 0xFF, 16u) << std::hex << p;
    EXPECT_LT(p & 0xFF, 16u) << std::hex << p;
  }
  EXPECT_FALSE(ResimCoz("no picture", r));
}

TEST(UzakZemin, EveryPixelLandsInItsPlaceOpaqueInColourAndInGreyJpegs) {
  // 16 x 8 pixels at quality 100 without chroma subsampling, so each pixel keeps
  // its colour: the left half one colour, the right half another. A colour JPEG
  // comes as 24-bit pixels, a grey one as 8-bit.
  struct TDurum {
    const char* Ad;
    const char* Veri;
    uint32_t Sol, Sag;
  };
  const TDurum durumlar[] = {
      {"red | blue",
       "/9j/4AAQSkZJRgABAQAAAQABAAD/"
       "2wBDAAEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEB"
       "AQEBAQEBAQEBAQH/"
       "2wBDAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEB"
       "AQH/wAARCAAIABADAREAAhEBAxEB/8QAFAABAAAAAAAAAAAAAAAAAAAACf/EABQQAQAAAAAAAAAAAAAAAAAAAAD/"
       "xAAWAQEBAQAAAAAA"
       "AAAAAAAAAAALCQr/xAAUEQEAAAAAAAAAAAAAAAAAAAAA/9oADAMBAAIRAxEAPwAX0p2/gQ5VAa+//9k=",
       0xFF0000, 0x0000FF},
      {"grey",
       "/9j/4AAQSkZJRgABAQAAAQABAAD/"
       "2wBDAAEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEB"
       "AQEBAQEBAQEBAQH/wAALCAAIABABAREA/8QAFAABAAAAAAAAAAAAAAAAAAAAAP/EABQQAQAAAAAAAAAAAAAAAAAAAAD/"
       "2gAIAQEAAD8A"
       "D//Z",
       0x808080, 0x808080},
  };
  for (const TDurum& d : durumlar) {
    SCOPED_TRACE(d.Ad);
    std::string jpeg;
    ASSERT_TRUE(Base64Coz(d.Veri, jpeg));
    TResim r;
    ASSERT_TRUE(ResimCoz(jpeg, r));
    ASSERT_EQ(r.Genislik, 16);
    ASSERT_EQ(r.Yukseklik, 8);
    ASSERT_EQ(r.Piksel.size(), 128u);
    for (size_t i = 0; i < r.Piksel.size(); ++i) {
      const uint32_t p = r.Piksel[i], beklenen = i % 16 < 8 ? d.Sol : d.Sag;
      EXPECT_EQ(p >> 24, 0xFFu) << "pixel " << i;
      for (int k = 0; k < 24; k += 8)
        EXPECT_NEAR(int((p >> k) & 0xFF), int((beklenen >> k) & 0xFF), 8)
            << "pixel " << i << ": " << std::hex << p;
    }
  }
}

TEST(UzakZemin, ALinuxChromiumAnswersOverWinHttpAndEndsWithItsProcessObject) {
  const std::u16string program = u"Z:\\usr\\bin\\chromium";
  if (!DosyaVarMi(program)) GTEST_SKIP() << "no Linux Chromium here";
  // Beside the test program, kept: the browser leaves symbolic links to a Unix
  // socket in its profile that the cross-built file-system library cannot remove.
  const std::u16string profil = DosyaKlasoru(test::BuProgram()) + u"uzak_profil";
  KlasorleriOlustur(profil);
  DosyaSil(profil + u"\\DevToolsActivePort");
  auto surec = std::make_unique<TTarayiciSureci>();
  std::u16string hata;
  ASSERT_TRUE(
      surec->Baslat(program,
                    {u"--headless", u"--remote-debugging-port=0",
                     u"--user-data-dir=" + TarayiciYolu(program, profil), u"--no-first-run", u"about:blank"},
                    profil, hata))
      << test::U8(hata);
  std::string port;
  ASSERT_TRUE(test::Pompala(
      [&] {
        return DosyaOku(profil + u"\\DevToolsActivePort", port) && port.find('\n') != std::string::npos;
      },
      std::chrono::seconds(30)));
  const uint16_t p = uint16_t(std::stoi(port.substr(0, port.find('\n'))));
  std::string yol = port.substr(port.find('\n') + 1);
  while (!yol.empty() && (yol.back() == '\n' || yol.back() == '\r')) yol.pop_back();

  bool geldi = false, basarili = false;
  std::string govde;
  HttpAl("127.0.0.1", p, "/json/version", 5000, [&](bool b, const std::string& g) {
    geldi = true;
    basarili = b;
    govde = g;
  });
  ASSERT_TRUE(test::Pompala([&] { return geldi; }));
  EXPECT_TRUE(basarili) << govde;
  EXPECT_NE(govde.find("\"Browser\""), std::string::npos) << govde;

  TWebSoket ws;
  std::vector<std::string> mesajlar;
  ws.OnAcildi = [&] { ws.Gonder(R"({"id":1,"method":"Browser.getVersion"})"); };
  ws.OnMesaj = [&](const std::string& m) { mesajlar.push_back(m); };
  // The reader's step runs on the connection's thread, before the main thread sees
  // the message; what it leaves comes with the message.
  const auto ana = std::this_thread::get_id();
  std::atomic<bool> okuyucuda{false};
  std::optional<TResim> gelen;
  ws.OkuyucuAdimi = [&](std::string& m, TResim& r) {
    okuyucuda = std::this_thread::get_id() != ana;
    if (m.find("\"product\"") == std::string::npos) return false;
    m = "kisaltildi";
    r.Genislik = r.Yukseklik = 1;
    r.Piksel = {0xFF010203};
    return true;
  };
  ws.OnResimliMesaj = [&](const std::string& m, TResim& r) {
    mesajlar.push_back(m);
    gelen = std::move(r);
  };
  ASSERT_TRUE(ws.Baglan("ws://127.0.0.1:" + std::to_string(p) + yol, 5000));
  ASSERT_TRUE(test::Pompala([&] { return !mesajlar.empty(); }));
  EXPECT_EQ(mesajlar[0], "kisaltildi");
  EXPECT_TRUE(okuyucuda);
  ASSERT_TRUE(gelen);
  EXPECT_EQ(gelen->Piksel, std::vector<uint32_t>{0xFF010203});

  // Gone with its object: nothing answers on its port any more.
  bool kapandi = false;
  ws.OnKapandi = [&](const std::u16string&) { kapandi = true; };
  surec.reset();
  EXPECT_TRUE(test::Pompala([&] { return kapandi; }, std::chrono::seconds(15)));
  geldi = false;
  HttpAl("127.0.0.1", p, "/json/version", 2000, [&](bool b, const std::string&) {
    geldi = true;
    basarili = b;
  });
  ASSERT_TRUE(test::Pompala([&] { return geldi; }));
  EXPECT_FALSE(basarili);
}

TEST(UzakZemin, ABrowserStartedAsTheLastOneOfItsProfileEndsWaitsForItAndAnswers) {
  // A window closed and opened again at once: the browser of the first run is
  // still ending when the second run starts one on the same profile, which the
  // browser refuses while the profile is held.
  const std::u16string program = u"Z:\\usr\\bin\\chromium";
  if (!DosyaVarMi(program)) GTEST_SKIP() << "no Linux Chromium here";
  const std::u16string profil = DosyaKlasoru(test::BuProgram()) + u"uzak_profil_yeniden";
  KlasorleriOlustur(profil);
  auto baslat = [&](TTarayiciSureci& ASurec, uint16_t& APort) {
    DosyaSil(profil + u"\\DevToolsActivePort");
    std::u16string hata;
    if (!ASurec.Baslat(
            program,
            {u"--headless", u"--remote-debugging-port=0", u"--user-data-dir=" + TarayiciYolu(program, profil),
             u"--no-first-run", u"about:blank"},
            profil, hata))
      return false;
    std::string port;
    if (!test::Pompala(
            [&] {
              return DosyaOku(profil + u"\\DevToolsActivePort", port) && port.find('\n') != std::string::npos;
            },
            std::chrono::seconds(30)))
      return false;
    APort = uint16_t(std::stoi(port.substr(0, port.find('\n'))));
    return true;
  };
  auto surumVar = [](uint16_t APort) {
    bool geldi = false, basarili = false;
    HttpAl("127.0.0.1", APort, "/json/version", 5000, [&](bool b, const std::string&) {
      geldi = true;
      basarili = b;
    });
    return test::Pompala([&] { return geldi; }) && basarili;
  };

  uint16_t ilkPort = 0, port = 0;
  auto ilk = std::make_unique<TTarayiciSureci>();
  ASSERT_TRUE(baslat(*ilk, ilkPort));
  ilk.reset();
  TTarayiciSureci ikinci;
  ASSERT_TRUE(baslat(ikinci, port));
  EXPECT_TRUE(surumVar(port));
  // The first browser is gone, not kept alive by the second run.
  if (port != ilkPort) {
    EXPECT_FALSE(surumVar(ilkPort));
  }
}

}  // namespace

namespace {

// The whole engine in a window, against the real browser: a page drawn, a click
// and typed text reaching it, and the browser gone with the engine's module.
class UzakUcaUc : public ::testing::Test {
 protected:
  std::unique_ptr<TForm> Form;
  TPanel* Kap = nullptr;
  TMotorRef Motor;
  TUzakMotor* U = nullptr;
  std::vector<std::string> Basliklar, Durumlar;

  void SetUp() override {
    if (!DosyaVarMi(u"Z:\\usr\\bin\\chromium")) GTEST_SKIP() << "no Linux Chromium here";
    BirimleriBaslat();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 420, 320);
    Kap = new TPanel(Form.get());
    Kap->SetParent(Form.get());
    Kap->SetAlign(TAlign::alClient);
    Form->Show();
    Motor = ArayuzYarat<IOrmalinMotor, TUzakMotor>();
    U = static_cast<TUzakMotor*>(Motor.get());
    Motor->Yerlestir(Kap);
    Motor->DurumOlayAta([this](const std::u16string& s) { Durumlar.push_back(test::U8(s)); });
    Motor->BaslikOlayAta([this](const std::u16string& s) { Basliklar.push_back(test::U8(s)); });
  }
  void TearDown() override {
    Motor.reset();
    Form.reset();
    BirimleriBitir();
  }
  // The drawn frame's pixel in the middle of the page, as 0xRRGGBB.
  uint32_t Orta() const {
    const TResim& r = U->Sayfa()->Resim();
    if (r.Piksel.empty()) return 0xFFFFFFFF;
    return r.Piksel[size_t(r.Yukseklik / 2) * r.Genislik + r.Genislik / 2] & 0xFFFFFF;
  }
  static bool Yakin(uint32_t a, uint32_t b) {
    for (int k = 0; k < 24; k += 8)
      if (std::abs(int((a >> k) & 0xFF) - int((b >> k) & 0xFF)) > 24) return false;
    return true;
  }
  bool BaslikGeldi(const std::string& ABaslik) {
    return test::Pompala([&] { return !Basliklar.empty() && Basliklar.back() == ABaslik; },
                         std::chrono::seconds(30));
  }
};

TEST_F(UzakUcaUc, APageIsDrawnAndAClickAndTypedTextReachIt) {
  Motor->Git(
      u"data:text/html,<title>Bir</title><body style='margin:0;background:%2300c000' "
      u"onmousedown=\"document.body.style.background='%230000c0';document.title='Iki'\">");
  ASSERT_TRUE(BaslikGeldi("Bir")) << ::testing::PrintToString(Durumlar);
  ASSERT_TRUE(test::Pompala([&] { return Yakin(Orta(), 0x00C000); }, std::chrono::seconds(20)))
      << std::hex << Orta();
  EXPECT_EQ(U->Sayfa()->Resim().Genislik, U->Sayfa()->Width());

  U->Fare(TFareTuru::Basildi, 40, 40, TFareDugme::Sol, 1, 0);
  U->Fare(TFareTuru::Birakildi, 40, 40, TFareDugme::Sol, 1, 0);
  ASSERT_TRUE(BaslikGeldi("Iki"));
  EXPECT_TRUE(test::Pompala([&] { return Yakin(Orta(), 0x0000C0); }, std::chrono::seconds(20)))
      << std::hex << Orta();

  Motor->Git(u"data:text/html,<title>Uc</title><input autofocus oninput='document.title=this.value'>");
  ASSERT_TRUE(BaslikGeldi("Uc"));
  U->Fare(TFareTuru::Basildi, 20, 12, TFareDugme::Sol, 1, 0);
  U->Fare(TFareTuru::Birakildi, 20, 12, TFareDugme::Sol, 1, 0);
  for (char16_t c : std::u16string(u"ab")) {
    U->Tus(TTusTuru::Basildi, uint32_t(c - u'a' + 0x41), 0, 0);
    U->Tus(TTusTuru::Karakter, 0, c, 0);
    U->Tus(TTusTuru::Birakildi, uint32_t(c - u'a' + 0x41), 0, 0);
  }
  EXPECT_TRUE(BaslikGeldi("ab")) << ::testing::PrintToString(Basliklar);
  Motor->Geri();
  EXPECT_TRUE(BaslikGeldi("Bir")) << ::testing::PrintToString(Basliklar);
}

}  // namespace
