// The program's exception base. Each exception remembers the code address at
// which it was raised, so that the log can say where it came from.
#pragma once
#include <cstdint>
#include <exception>
#include <string>

namespace zemin {

class Exception : public std::exception {
 public:
  // Raised at the caller's address: the constructor is never inlined, so its
  // return address is the instruction after the call in the raising code.
  [[gnu::noinline]] explicit Exception(std::u16string AMesaj);
  Exception(std::u16string AMesaj, const void* AAdres);

  const std::u16string& Message() const { return FMesaj; }
  virtual std::u16string ClassName() const { return u"Exception"; }
  const void* RaiseAddress() const { return FAdres; }
  const char* what() const noexcept override { return FUtf8.c_str(); }

 private:
  std::u16string FMesaj;
  std::string FUtf8;
  const void* FAdres;
};

// A failed COM or OLE call; carries the HRESULT.
class EOleSysError : public Exception {
 public:
  [[gnu::noinline]] EOleSysError(std::u16string AMesaj, int32_t AHata);
  EOleSysError(std::u16string AMesaj, int32_t AHata, const void* AAdres);
  std::u16string ClassName() const override { return u"EOleSysError"; }
  int32_t ErrorCode() const { return FHata; }

 private:
  int32_t FHata;
};

// The class name of whatever is being handled right now (inside a catch block),
// for objects that are not of the program's exception base.
std::u16string SuAnkiIstisnaSinifi();

// The code address from which the object being handled right now was thrown, for
// objects that do not remember it themselves (those not of the program's base);
// null when it is not known. ANesne is the caught object when the handler has it
// (catch by reference), else null: the newest throw of the object's type on this
// thread is taken then. Every throw of the program passes through a hook that
// keeps the last few (the link option --wrap=__cxa_throw, set in the build).
const void* SuAnkiIstisnaAdresi(const void* ANesne);

}  // namespace zemin
