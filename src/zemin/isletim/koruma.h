// Bytes kept on disk that must not be readable by others: protected with the
// system's per-user data protection, which only this user on this machine can
// undo. zemin/win32 uses the system's (DPAPI); zemin/bellek has no such store and
// fails, so that nothing is kept, unless a test installs a protector
// (zemin/bellek/bellek.h). There is no key of the program's own.
#pragma once
#include <string>
#include <string_view>

namespace zemin {

// False when the system cannot protect them: the caller keeps nothing then.
bool VeriKoru(std::string_view AAcik, std::string& AKorunan);
// False when the bytes do not unprotect here (another user, another machine, damaged).
bool VeriKorumasiniAc(std::string_view AKorunan, std::string& AAcik);

}  // namespace zemin
