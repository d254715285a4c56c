// The built-in settings that are ours to choose: the home page, the search
// template and the fixed site list. Change them here; nothing else repeats them.
#pragma once
#include <array>
#include <string_view>

namespace varsayilan {

inline constexpr std::u16string_view Ev = u"https://www.zelva.com.tr/";
// "%s" takes the encoded query.
inline constexpr std::u16string_view Arama = u"https://duckduckgo.com/?q=%s";

// Caption, "=", address; split at the first "=".
inline constexpr std::array<std::u16string_view, 8> Sabitler = {
    u"Zelva=https://www.zelva.com.tr/",
    u"Zelva Destek=https://destek.zelva.com.tr/",
    u"Zelva Belgeler=https://belge.zelva.com.tr/",
    u"Zelva Indirme=https://indir.zelva.com.tr/",
    u"Zelva Forum=https://forum.zelva.com.tr/",
    u"Zelva Gunluk (blog)=https://blog.zelva.com.tr/",
    u"Sarnel (Zelva)=https://sarnel.zelva.com.tr/",
    u"Zelva Iletisim=https://www.zelva.com.tr/iletisim",
};

}  // namespace varsayilan
