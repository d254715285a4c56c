// Shared test fixtures: a temporary folder that acts as the program's folder,
// file helpers, child processes, and pumping the main-thread queue.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test {

// A fresh folder under the system's temporary folder, removed with its content.
class TGeciciKlasor {
 public:
  TGeciciKlasor();
  ~TGeciciKlasor();
  const std::u16string& Yol() const { return FYol; }  // ends with the path delimiter
  std::u16string operator/(std::u16string_view AAd) const { return FYol + std::u16string(AAd); }

 private:
  std::u16string FYol;
};

std::string Oku(const std::u16string& AYol);                       // "" when missing
void Yaz(const std::u16string& AYol, const std::string& AIcerik);  // creates or replaces
void KlasorSil(const std::u16string& AYol);                        // recursive, quiet

// The file's lines split at CR LF, without the breaks.
std::vector<std::string> Satirlar(const std::string& AIcerik);
// The texts of a diagnostic log's entries, each without its time stamp and blanks.
std::vector<std::string> GunlukMetinleri(const std::u16string& AYol);

// This test program's own file, and a child run of it with arguments; gives the exit code.
std::u16string BuProgram();
int Calistir(const std::u16string& AProgram, const std::vector<std::u16string>& AParametreler);
// Starts several children at once and waits for all; gives the exit codes.
std::vector<int> HepsiniCalistir(const std::u16string& AProgram,
                                 const std::vector<std::vector<std::u16string>>& AParametreler);

// Runs the main-thread queue (and, on the headless backend, AMs of timer time per
// round) until AKosul holds or the deadline passes. Gives AKosul's last answer.
bool Pompala(const std::function<bool()>& AKosul, std::chrono::milliseconds ASure = std::chrono::seconds(10),
             unsigned AMs = 10);

// The native child window on top of its siblings in AEbeveyn's window; 0 for none.
uintptr_t EnUstCocuk(uintptr_t AEbeveyn);

std::string U8(const std::u16string& s);
std::vector<std::string> U8Liste(const std::vector<std::u16string>& l);  // prints readably in failures
std::u16string U16(const std::string& s);

}  // namespace test
