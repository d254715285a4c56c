#!/usr/bin/env bash
# The browser with the remote engine under Wine against the plain Chromium it draws
# from, on a (virtual) display, in alternating rounds of one run:
#   bash bench/baslangic/sayfa.sh acilis   launch to the page's colour on screen
#   bash bench/baslangic/sayfa.sh bosta    CPU over 10 s idle with one static page
#   bash bench/baslangic/sayfa.sh bellek   unique memory with 1 and 10 tabs (all loaded)
# TUR=n rounds (default 5), HAM=1 prints every round; the method is in sayfa_olc.py.
source "$(dirname "$0")/../../scripts/ortak.sh"

bagimliliklar
INSA="$KOK/build/win-bench"
cmake -S "$KOK" -B "$INSA" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$KOK/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
      -DORMALIN_BENCH=ON -DORMALIN_TESTLER=OFF >/dev/null
cmake --build "$INSA" -j"$IS" --target zelva_ormalin >/dev/null
ekran_hazirla
trap ekran_kapat EXIT
wine_hazirla
# ORMALIN_ONCE=path/to/an/earlier/zelva_ormalin.exe measures that build in the same rounds too.
ORMALIN_EXE="$INSA/zelva_ormalin.exe" python3 "$KOK/bench/baslangic/sayfa_olc.py" "${1:-acilis}"
