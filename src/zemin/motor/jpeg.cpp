#include "zemin/motor/jpeg.h"

#include <climits>
#include <cstdint>
#include <cstring>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include "stb_image.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace zemin {

bool JpegCoz(const std::string& AVeri, TResim& AResim) {
  if (AVeri.size() < 4 || AVeri.size() > size_t(INT_MAX)) return false;
  const auto* bayt = reinterpret_cast<const stbi_uc*>(AVeri.data());
  if (bayt[0] != 0xFF || bayt[1] != 0xD8) return false;  // no start-of-image marker
  int g = 0, y = 0, kanal = 0;
  // The header alone first: a frame that claims too many pixels is refused before
  // anything is allocated for it.
  if (!stbi_info_from_memory(bayt, int(AVeri.size()), &g, &y, &kanal) || g <= 0 || y <= 0 ||
      (long long)g * y > ResimEnCokPiksel)
    return false;
  // Four bytes a pixel: the decoder's colour conversion is vectorised only for that.
  stbi_uc* rgba = stbi_load_from_memory(bayt, int(AVeri.size()), &g, &y, &kanal, 4);
  if (!rgba) return false;
  const size_t n = size_t(g) * size_t(y);
  AResim.Genislik = g;
  AResim.Yukseklik = y;
  AResim.Piksel.resize(n);
  uint32_t* hedef = AResim.Piksel.data();
  const stbi_uc* p = rgba;
  for (size_t i = 0; i < n; ++i, p += 4) {
    uint32_t v;  // red, green, blue, alpha in memory: 0xAABBGGRR
    std::memcpy(&v, p, 4);
    hedef[i] = (v & 0xFF00FF00u) | (v & 0xFFu) << 16 | (v >> 16 & 0xFFu);
  }
  stbi_image_free(rgba);
  return true;
}

}  // namespace zemin
