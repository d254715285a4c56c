#!/usr/bin/env bash
# Start-up of the real program under Wine on a (virtual) display with a settings
# file of about 5 MiB against a normal one, measured in the same run, round after
# round: from "wine program" until the window is on the display (xdotool finds it).
# The large file holds the usual sections and values plus what such files collect:
# a section of 50,000 keys that nothing reads, and 2,000 sites. Both start with no
# session (one home tab) and the remote engine switched off, so only the settings differ.
# Prints the median of $TUR rounds (default 5) for each, and the ratio. PROGRAM=... measures
# another build of the browser.
#   bash bench/ayar/olc.sh        (TUR=9 for more rounds, HAM=1 to print every round)
source "$(dirname "$0")/../../scripts/ortak.sh"

TUR=${TUR:-5}
bagimliliklar
# The start-up benchmark's build folder, so the tests' cross build keeps its configuration.
INSA="$KOK/build/win-bench"
cmake -S "$KOK" -B "$INSA" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$KOK/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
      -DORMALIN_BENCH=ON -DORMALIN_TESTLER=OFF >/dev/null
cmake --build "$INSA" -j"$IS" --target zelva_ormalin
ekran_hazirla
wine_hazirla

IS_KLASORU=$(mktemp -d)
trap 'ekran_kapat; rm -rf "$IS_KLASORU"' EXIT

ayarlar() {  # the settings every file has
  printf '[ormalin]\r\nev=about:blank\r\nkenar_genislik=260\r\nust_tema=kara\r\nizinli=\r\n'
  printf 'oturum_hatirla=0\r\n\r\n[motor]\r\ncef=0\r\nuzak=0\r\n\r\n'
}
mkdir -p "$IS_KLASORU/normal" "$IS_KLASORU/buyuk"
cp "${PROGRAM:-$INSA/zelva_ormalin.exe}" "$IS_KLASORU/normal/"
cp "${PROGRAM:-$INSA/zelva_ormalin.exe}" "$IS_KLASORU/buyuk/"
ayarlar >"$IS_KLASORU/normal/zelva_ormalin.ini"
{
  ayarlar
  printf '[siteler]\r\n'
  awk 'BEGIN { for (i = 0; i < 2000; i++) printf "Site %d=https://s%d.example/\r\n", i, i }'
  printf '\r\n[baska_bir_aracin_notlari]\r\n'
  awk 'BEGIN { x = sprintf("%90s", ""); gsub(/ /, "x", x); for (i = 0; i < 50000; i++) printf "not%d=%s\r\n", i, x }'
} >"$IS_KLASORU/buyuk/zelva_ormalin.ini"
boyut=$(stat -c %s "$IS_KLASORU/buyuk/zelva_ormalin.ini")

ms() { echo $(( $(date +%s%N) / 1000000 )); }

tur() {  # $1 = folder; prints the ms to the window
  local bas pid
  rm -rf "$1/veri" "$1/ormalin_gunluk.txt"
  bas=$(ms)
  ( cd "$1" && exec wine "$1/zelva_ormalin.exe" ) >/dev/null 2>&1 &
  pid=$!
  until xdotool search --name ' - Ormalin$' >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then echo fail; return; fi
    sleep 0.01
  done
  echo $(( $(ms) - bas ))
  wine taskkill /im zelva_ormalin.exe >/dev/null 2>&1
  wait "$pid" 2>/dev/null || true
}

medyan() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

: >"$IS_KLASORU/n"; : >"$IS_KLASORU/b"
tur "$IS_KLASORU/normal" >/dev/null  # a first start warms Wine up for both
for _ in $(seq "$TUR"); do
  tur "$IS_KLASORU/normal" >>"$IS_KLASORU/n"
  tur "$IS_KLASORU/buyuk" >>"$IS_KLASORU/b"
done
[ -n "${HAM:-}" ] && paste "$IS_KLASORU/n" "$IS_KLASORU/b"
grep -q fail "$IS_KLASORU/n" "$IS_KLASORU/b" && { echo "a run did not show its window"; exit 1; }
n=$(medyan <"$IS_KLASORU/n"); b=$(medyan <"$IS_KLASORU/b")
echo "settings file of $((boyut / 1024)) KiB: start to window ${b} ms; normal file: ${n} ms; ratio $(awk -v a="$b" -v c="$n" 'BEGIN { printf "%.2f", a / c }')"
