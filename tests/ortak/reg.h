// The system's own reg command, for tests that set the registry from outside the
// program as a user or an installer would. Windows (and Wine) only.
#pragma once
#include <windows.h>

#include <string>

namespace test {

// Runs "reg " + AKomut and gives its exit code (-1 when it cannot start).
inline int Reg(const std::u16string& AKomut) {
  std::wstring w = L"reg " + std::wstring(AKomut.begin(), AKomut.end());
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, w.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si,
                      &pi))
    return -1;
  WaitForSingleObject(pi.hProcess, 30000);
  DWORD kod = 1;
  GetExitCodeProcess(pi.hProcess, &kod);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return int(kod);
}

}  // namespace test
