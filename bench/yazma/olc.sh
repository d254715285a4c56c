#!/usr/bin/env bash
# Typing into the browser's address bar against a bare edit box on the same
# toolkit, whole programs under Wine on a (virtual) display, measured in the same
# run, round after round: 5,000 characters typed at 1 ms a key, then Return; the
# time from the first key until Return has acted (the browser's tab is sent to
# the typed text, which its log says; the bare box writes the length into its
# caption). The browser has a history of 2,000 visits and 100 bookmarks that the
# first keys match, and the search of the same text typed once before, which
# every key matches: its suggestions have work to do. Its engine is the IE
# control (the other engines switched off), which logs each address it is sent.
# Prints the median of $TUR rounds (default 3) for each, and the ratio. PROGRAM=... measures
# another build of the browser.
#   bash bench/yazma/olc.sh        (TUR=5 for more rounds, HAM=1 to print every round,
#                                  GECIKME=0 for the keys as fast as xdotool sends them)
source "$(dirname "$0")/../../scripts/ortak.sh"

TUR=${TUR:-3}
UZUNLUK=5000
GECIKME=${GECIKME:-1}  # ms between keys (0: as fast as xdotool sends them)
bagimliliklar
# The start-up benchmark's build folder, so the tests' cross build keeps its configuration.
INSA="${INSA:-$KOK/build/win-bench}"
cmake -S "$KOK" -B "$INSA" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$KOK/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
      -DORMALIN_BENCH=ON -DORMALIN_TESTLER=OFF >/dev/null
cmake --build "$INSA" -j"$IS" --target zelva_ormalin bos_duzenle
ekran_hazirla
wine_hazirla

IS_KLASORU=$(mktemp -d)
trap 'ekran_kapat; rm -rf "$IS_KLASORU"' EXIT
T="$IS_KLASORU/tarayici"
B="$IS_KLASORU/bos"
mkdir -p "$T/veri" "$B"
cp "${PROGRAM:-$INSA/zelva_ormalin.exe}" "$T/zelva_ormalin.exe"
cp "$INSA/bos_duzenle.exe" "$B/"
printf '[ormalin]\r\nev=about:blank\r\noturum_hatirla=0\r\n\r\n[motor]\r\ncef=0\r\nuzak=0\r\n' >"$T/zelva_ormalin.ini"
# Matches every visit and bookmark at first, then only the search of it typed before.
METIN="sayfa$(head -c $((UZUNLUK - 5)) < <(yes abcdefghij | tr -d '\n'))"
{
  printf '\xEF\xBB\xBF# Ormalin gecmis - zaman<TAB>baslik<TAB>adres  (en yeni sonda)\r\n'
  awk 'BEGIN { for (i = 0; i < 2000; i++) printf "45292.5\tSayfa %d\thttps://s%d.example/sayfa/%d\r\n", i, i % 300, i }'
  printf '45292.6\tArama\thttps://duckduckgo.com/?q=%s\r\n' "$METIN"
} >"$IS_KLASORU/gecmis.txt"
{
  printf '\xEF\xBB\xBF# Ormalin yer imleri - baslik<TAB>adres<TAB>klasor\r\n'
  awk 'BEGIN { for (i = 0; i < 100; i++) printf "Sayfalar %d\thttps://y%d.example/\t\r\n", i, i }'
} >"$T/veri/yerimleri.txt"

ms() { echo $(( $(date +%s%N) / 1000000 )); }
gunluk() { tr -d '\r' <"$T/ormalin_gunluk.txt" 2>/dev/null; }

# $1 = folder, $2 = exe, $3 = window name, $4 = the check that Return has acted
# (a command run every 10 ms). Prints the ms from the first key to Return acting.
tur() {
  local pid bas
  cp "$IS_KLASORU/gecmis.txt" "$T/veri/gecmis.txt"
  rm -f "$T/ormalin_gunluk.txt"
  ( cd "$1" && exec wine "$1/$2" ) >/dev/null 2>&1 &
  pid=$!
  if ! pencere_bul "$3" 20 >/dev/null; then echo fail; kill -9 "$pid" 2>/dev/null; return; fi
  sleep 1.5
  xdotool key ctrl+l  # the browser's address bar (the bare box has the focus already)
  sleep 0.3
  bas=$(ms)
  xdotool type --delay "$GECIKME" "$METIN"
  xdotool key Return
  local i
  for i in $(seq 6000); do
    if $4; then break; fi
    sleep 0.01
  done
  if [ "$i" -ge 6000 ]; then echo fail; else echo $(( $(ms) - bas )); fi
  wine taskkill /im "$2" >/dev/null 2>&1
  wait "$pid" 2>/dev/null || true
}
source "$KOK/tests/e2e/dogrula.sh"  # pencere_bul
tarayici_gitti() { gunluk | grep -q "^.\{25\}IEMotor.Git Navigate dondu: .*sayfaabcdefghij"; }
kutu_tamam() { xdotool search --name "^Bos Duzenle $UZUNLUK\$" >/dev/null 2>&1; }

: >"$IS_KLASORU/t"; : >"$IS_KLASORU/b"
for _ in $(seq "$TUR"); do
  tur "$T" zelva_ormalin.exe ' - Ormalin$' tarayici_gitti >>"$IS_KLASORU/t"
  tur "$B" bos_duzenle.exe '^Bos Duzenle$' kutu_tamam >>"$IS_KLASORU/b"
done
[ -n "${HAM:-}" ] && paste "$IS_KLASORU/t" "$IS_KLASORU/b"
grep -q fail "$IS_KLASORU/t" "$IS_KLASORU/b" && { echo "a run did not act on Return"; paste "$IS_KLASORU/t" "$IS_KLASORU/b"; exit 1; }
medyan() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
t=$(medyan <"$IS_KLASORU/t"); b=$(medyan <"$IS_KLASORU/b")
echo "$UZUNLUK characters at $GECIKME ms a key, first key to Return acting: address bar ${t} ms, bare edit box ${b} ms, ratio $(awk -v a="$t" -v c="$b" 'BEGIN { printf "%.2f", a / c }')"
