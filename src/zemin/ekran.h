// The screen's fonts, as the toolkit lists them for a program that picks its
// interface font. One implementation per backend.
#pragma once
#include <string>
#include <vector>

namespace zemin {

// The names of the font families installed on the system, each once.
std::vector<std::u16string> YaziTipleri();
// The name of the font the system draws menus in.
std::u16string MenuYaziTipi();

}  // namespace zemin
