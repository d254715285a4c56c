// Test hooks of the headless backend's DevTools peer: tests script what the
// browser does (whether it starts, what its endpoint answers, the messages it
// sends) and read what the engine asked of it. Everything runs on the main
// thread: messages to the engine arrive through the application's queue, and
// the engine's messages reach the responder from within its send. The shell's
// own code never includes this header.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zemin::bellek {

void UzakSimSifirla();

// --- Processes --------------------------------------------------------------------
struct TUzakSimSurec {
  std::u16string Program;
  std::vector<std::u16string> Parametreler;
  std::u16string Profil;
  bool Yasiyor = true;
};
const std::vector<TUzakSimSurec>& UzakSimSurecler();
// Non-empty: a start fails with this reason.
void UzakSimBaslatmaHatasiAta(std::u16string AHata);
// What a started browser writes into the profile's DevToolsActivePort at once;
// nullopt: it writes nothing (a browser that never comes up). The default is
// "9222\n/devtools/browser/sim\n".
void UzakSimPortDosyasiAta(std::optional<std::string> AIcerik);

// --- HTTP -------------------------------------------------------------------------
// The answer to GET "host:port/path"; nullopt (every unset address) fails.
void UzakSimHttpAta(const std::string& AAdres, std::optional<std::string> AGovde);
const std::vector<std::string>& UzakSimHttpIstekleri();

// --- The WebSocket peer ---------------------------------------------------------------
// Every address the engine connected to, in order.
const std::vector<std::string>& UzakSimBaglantilar();
void UzakSimBaglantiReddetAta(bool AReddet);
bool UzakSimBagliMi();
// Every message the engine sent, in order, over all connections.
const std::vector<std::string>& UzakSimGidenler();
// Called with each message the engine sends, right after it is recorded.
void UzakSimYanitlayiciAta(std::function<void(const std::string& AMesaj)> AYanitlayici);
// The peer sends AMesaj; the engine gets it through the queue.
void UzakSimGonder(std::string AMesaj);
// The peer ends the connection (a browser killed from outside).
void UzakSimKopar(const std::u16string& ANeden);

// --- Frames ---------------------------------------------------------------------------
// How many frames were decoded so far (ResimCoz calls).
size_t UzakSimCozulenKareler();

}  // namespace zemin::bellek
