// Reads back, through the system's own functions, what the release's end-to-end
// test checks on the installed files (tests/e2e/kurulum.sh):
//   denetci surum FILE      the version resource: its strings and its four numbers
//   denetci simge FILE      the sizes of the file's first icon, and which are PNG
//   denetci kisayol FILE    a shortcut's target, arguments, folder and icon
//   denetci kayit KEY\VALUE  a value under the current user's key (text or number;
//                           an empty VALUE after the last "\" is the key's default)
//   denetci calistir PROGRAM "ARGUMENTS"   runs PROGRAM with ARGUMENTS as its command
//                           line stands, unquoted (the installer's /D= must be so),
//                           waits, and ends with its exit code
// One "name=value" line each, UTF-8; exit code 1 when the thing cannot be read.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void Yaz(const char* AAd, const std::wstring& ADeger) {
  int n = WideCharToMultiByte(CP_UTF8, 0, ADeger.c_str(), int(ADeger.size()), nullptr, 0, nullptr, nullptr);
  std::string s(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, ADeger.c_str(), int(ADeger.size()), s.data(), n, nullptr, nullptr);
  std::printf("%s=%s\n", AAd, s.c_str());
}

int Surum(const wchar_t* ADosya) {
  DWORD bos = 0;
  DWORD boy = GetFileVersionInfoSizeW(ADosya, &bos);
  if (!boy) return 1;
  std::vector<BYTE> veri(boy);
  if (!GetFileVersionInfoW(ADosya, 0, boy, veri.data())) return 1;
  VS_FIXEDFILEINFO* sabit = nullptr;
  UINT uz = 0;
  if (VerQueryValueW(veri.data(), L"\\", reinterpret_cast<void**>(&sabit), &uz) && sabit) {
    std::printf("sayilar=%lu.%lu.%lu.%lu\n", sabit->dwFileVersionMS >> 16, sabit->dwFileVersionMS & 0xFFFF,
                sabit->dwFileVersionLS >> 16, sabit->dwFileVersionLS & 0xFFFF);
  }
  struct TDil {
    WORD Dil, KodSayfasi;
  }* diller = nullptr;
  if (!VerQueryValueW(veri.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&diller), &uz) ||
      uz < sizeof(TDil))
    return 1;
  for (const wchar_t* ad : {L"ProductName", L"FileDescription", L"ProductVersion", L"FileVersion", L"LegalCopyright",
                            L"CompanyName", L"OriginalFilename"}) {
    wchar_t yol[128];
    swprintf(yol, 128, L"\\StringFileInfo\\%04x%04x\\%ls", diller[0].Dil, diller[0].KodSayfasi, ad);
    wchar_t* deger = nullptr;
    if (VerQueryValueW(veri.data(), yol, reinterpret_cast<void**>(&deger), &uz) && deger) {
      char dar[64];
      WideCharToMultiByte(CP_UTF8, 0, ad, -1, dar, sizeof dar, nullptr, nullptr);
      Yaz(dar, deger);
    }
  }
  return 0;
}

#pragma pack(push, 2)
struct TGrupBasligi {
  WORD Ayrik, Tur, Sayi;
};
struct TGrupOgesi {
  BYTE En, Boy, Renk, Ayrik;
  WORD Duzlem, Bit;
  DWORD Bayt;
  WORD Kimlik;
};
#pragma pack(pop)

int Simge(const wchar_t* ADosya) {
  HMODULE m = LoadLibraryExW(ADosya, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!m) return 1;
  // The first icon group, the one the system shows for the file.
  LPWSTR ilk = nullptr;
  EnumResourceNamesW(
      m, RT_GROUP_ICON,
      [](HMODULE, LPCWSTR, LPWSTR AAd, LONG_PTR AIlk) -> BOOL {
        *reinterpret_cast<LPWSTR*>(AIlk) = AAd;
        return FALSE;
      },
      reinterpret_cast<LONG_PTR>(&ilk));
  if (!ilk || !IS_INTRESOURCE(ilk)) return 1;
  HRSRC g = FindResourceW(m, ilk, RT_GROUP_ICON);
  if (!g) return 1;
  auto* baslik = static_cast<const TGrupBasligi*>(LockResource(LoadResource(m, g)));
  if (!baslik) return 1;
  auto* oge = reinterpret_cast<const TGrupOgesi*>(baslik + 1);
  for (WORD i = 0; i < baslik->Sayi; ++i) {
    HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(oge[i].Kimlik), RT_ICON);
    const BYTE* d = r ? static_cast<const BYTE*>(LockResource(LoadResource(m, r))) : nullptr;
    bool png = d && SizeofResource(m, r) > 8 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G';
    std::printf("boyut=%d %dbit %s\n", oge[i].En ? oge[i].En : 256, oge[i].Bit, png ? "png" : "bmp");
  }
  // The system can make the two sizes a window uses from it.
  for (int b : {16, 32}) {
    HANDLE h = LoadImageW(m, ilk, IMAGE_ICON, b, b, 0);
    std::printf("yuklenen=%d %s\n", b, h ? "var" : "yok");
    if (h) DestroyIcon(static_cast<HICON>(h));
  }
  FreeLibrary(m);
  return 0;
}

int Kisayol(const wchar_t* ADosya) {
  if (FAILED(CoInitialize(nullptr))) return 1;
  IShellLinkW* bag = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&bag))))
    return 1;
  IPersistFile* dosya = nullptr;
  int sonuc = 1;
  if (SUCCEEDED(bag->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&dosya))) &&
      SUCCEEDED(dosya->Load(ADosya, STGM_READ))) {
    wchar_t b[MAX_PATH * 2];
    int i = 0;
    if (SUCCEEDED(bag->GetPath(b, MAX_PATH * 2, nullptr, SLGP_RAWPATH))) Yaz("hedef", b);
    if (SUCCEEDED(bag->GetArguments(b, MAX_PATH * 2))) Yaz("argumanlar", b);
    if (SUCCEEDED(bag->GetWorkingDirectory(b, MAX_PATH * 2))) Yaz("klasor", b);
    if (SUCCEEDED(bag->GetIconLocation(b, MAX_PATH * 2, &i))) Yaz("simge", std::wstring(b) + L"," + std::to_wstring(i));
    sonuc = 0;
  }
  if (dosya) dosya->Release();
  bag->Release();
  CoUninitialize();
  return sonuc;
}

int Kayit(const wchar_t* AYol) {
  std::wstring yol = AYol;
  size_t ayrac = yol.rfind(L'\\');
  if (ayrac == std::wstring::npos) return 2;
  std::wstring anahtar = yol.substr(0, ayrac), ad = yol.substr(ayrac + 1);
  DWORD tur = 0, boy = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, anahtar.c_str(), ad.empty() ? nullptr : ad.c_str(), RRF_RT_ANY, &tur, nullptr,
                   &boy) != ERROR_SUCCESS)
    return 1;
  std::vector<BYTE> veri(boy + 2);
  if (RegGetValueW(HKEY_CURRENT_USER, anahtar.c_str(), ad.empty() ? nullptr : ad.c_str(), RRF_RT_ANY, &tur,
                   veri.data(), &boy) != ERROR_SUCCESS)
    return 1;
  if (tur == REG_DWORD) {
    std::printf("deger=%lu\n", *reinterpret_cast<DWORD*>(veri.data()));
  } else if (tur == REG_SZ || tur == REG_EXPAND_SZ) {
    Yaz("deger", reinterpret_cast<const wchar_t*>(veri.data()));
  } else {
    return 1;
  }
  return 0;
}

int Calistir(const wchar_t* AProgram, const wchar_t* AArgumanlar) {
  std::wstring satir = L"\"" + std::wstring(AProgram) + L"\" " + AArgumanlar;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(AProgram, satir.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 9;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD kod = 9;
  GetExitCodeProcess(pi.hProcess, &kod);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return int(kod);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 4 && std::wstring(argv[1]) == L"calistir") return Calistir(argv[2], argv[3]);
  if (argc != 3) return 2;
  std::wstring komut = argv[1];
  if (komut == L"surum") return Surum(argv[2]);
  if (komut == L"simge") return Simge(argv[2]);
  if (komut == L"kisayol") return Kisayol(argv[2]);
  if (komut == L"kayit") return Kayit(argv[2]);
  return 2;
}
