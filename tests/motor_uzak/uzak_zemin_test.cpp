// The remote engine's Win32 platform against the real thing, under the
// compatibility layer: a Linux Chromium started through its watchdog, its
// version answer over WinHTTP, a DevTools command over WinHTTP's WebSocket, the
// browser's end with its process object, and WIC decoding a browser's JPEG.
#include <gtest/gtest.h>

#include "motor_uzak/uzak_tarayici.h"
#include "ortak/ortak.h"
#include "zemin/metin.h"
#include "zemin/sistem.h"
#include "zemin/uzak.h"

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
  ASSERT_TRUE(ws.Baglan("ws://127.0.0.1:" + std::to_string(p) + yol, 5000));
  ASSERT_TRUE(test::Pompala([&] { return !mesajlar.empty(); }));
  EXPECT_NE(mesajlar[0].find("\"product\""), std::string::npos) << mesajlar[0];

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

}  // namespace
