#!/usr/bin/env bash
# Start-up and close of the real program under Wine on a (virtual) display, with a
# restored session of 1,000 tabs in 50 islands, against an empty window program on
# the same toolkit (bos_pencere), each measured in the same run:
#   start: from "wine program" until the window is on the display (xdotool finds it);
#   close: from the close request (taskkill, which sends WM_CLOSE) until the process ended.
# Prints the median of $TUR rounds (default 5) for each and the ratios; also the
# browser with no session (one home tab), which shows what the restore itself adds.
#   bash bench/baslangic/olc.sh        (TUR=9 for more rounds, HAM=1 to print every round)
source "$(dirname "$0")/../../scripts/ortak.sh"

TUR=${TUR:-5}
bagimliliklar
# A build folder of its own, so the tests' cross build keeps its configuration.
INSA="$KOK/build/win-bench"
cmake -S "$KOK" -B "$INSA" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$KOK/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
      -DORMALIN_BENCH=ON -DORMALIN_TESTLER=OFF >/dev/null
cmake --build "$INSA" -j"$IS" --target zelva_ormalin bos_pencere
ekran_hazirla
trap ekran_kapat EXIT
wine_hazirla

IS_KLASORU=$(mktemp -d)
trap 'ekran_kapat; rm -rf "$IS_KLASORU"' EXIT

# The browser beside a session of 1,000 tabs in 50 islands (the session file's format).
mkdir -p "$IS_KLASORU/tarayici/veri" "$IS_KLASORU/bos" "$IS_KLASORU/oturumsuz/veri"
cp "$INSA/zelva_ormalin.exe" "$IS_KLASORU/tarayici/"
cp "$INSA/zelva_ormalin.exe" "$IS_KLASORU/oturumsuz/"
cp "$INSA/bos_pencere.exe" "$IS_KLASORU/bos/"
{
  printf '\xEF\xBB\xBF# Ormalin oturum\r\n'
  for a in $(seq 1 50); do printf 'ada\t%d\tAda %d\t%d\t1\r\n' "$a" "$a" $((a % 8)); done
  for i in $(seq 0 999); do
    aktif=0; [ "$i" -eq 0 ] && aktif=1
    printf 'sekme\t%d\thttps://s%d.example/\tSayfa %d\t0\t%d\r\n' $((i / 20 + 1)) "$i" "$i" "$aktif"
  done
} >"$IS_KLASORU/tarayici/veri/oturum.txt"
cp "$IS_KLASORU/tarayici/veri/oturum.txt" "$IS_KLASORU/oturum.yedek"

ms() { echo $(( $(date +%s%N) / 1000000 )); }

# $1 = folder, $2 = exe name, $3 = window name pattern; prints "start close" in ms.
tur() {
  local bas pid acilis kapanis
  bas=$(ms)
  ( cd "$1" && exec wine "$1/$2" ) >/dev/null 2>&1 &
  pid=$!
  until xdotool search --name "$3" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then echo "fail fail"; return; fi
    sleep 0.01
  done
  acilis=$(( $(ms) - bas ))
  sleep 0.5
  bas=$(ms)
  wine taskkill /im "$2" >/dev/null 2>&1
  wait "$pid" 2>/dev/null || true
  kapanis=$(( $(ms) - bas ))
  echo "$acilis $kapanis"
}

medyan() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

: >"$IS_KLASORU/t" ; : >"$IS_KLASORU/b" ; : >"$IS_KLASORU/o"
for _ in $(seq "$TUR"); do
  cp "$IS_KLASORU/oturum.yedek" "$IS_KLASORU/tarayici/veri/oturum.txt"
  tur "$IS_KLASORU/tarayici" zelva_ormalin.exe ' - Ormalin$' >>"$IS_KLASORU/t"
  tur "$IS_KLASORU/bos" bos_pencere.exe '^Bos Pencere$' >>"$IS_KLASORU/b"
  rm -f "$IS_KLASORU/oturumsuz/veri/oturum.txt"
  tur "$IS_KLASORU/oturumsuz" zelva_ormalin.exe ' - Ormalin$' >>"$IS_KLASORU/o"
done
[ -n "${HAM:-}" ] && paste "$IS_KLASORU/t" "$IS_KLASORU/b" "$IS_KLASORU/o"
grep -q fail "$IS_KLASORU/t" "$IS_KLASORU/b" "$IS_KLASORU/o" && { echo "a run did not show its window"; exit 1; }

ta=$(cut -d' ' -f1 "$IS_KLASORU/t" | medyan); tk=$(cut -d' ' -f2 "$IS_KLASORU/t" | medyan)
ba=$(cut -d' ' -f1 "$IS_KLASORU/b" | medyan); bk=$(cut -d' ' -f2 "$IS_KLASORU/b" | medyan)
oa=$(cut -d' ' -f1 "$IS_KLASORU/o" | medyan); ok=$(cut -d' ' -f2 "$IS_KLASORU/o" | medyan)
oran() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
satir=$(grep -a 'TAnaForm.Create tamam' "$IS_KLASORU/tarayici/ormalin_gunluk.txt" | tail -n 1 | tr -d '\r')
echo "restored: ${satir#*  }"
echo "start to window: browser ${ta} ms, empty window ${ba} ms, ratio $(oran "$ta" "$ba")"
echo "close request to exit: browser ${tk} ms, empty window ${bk} ms, ratio $(oran "$tk" "$bk")"
echo "no session: start ${oa} ms, ratio $(oran "$oa" "$ba"); close ${ok} ms, ratio $(oran "$ok" "$bk")"
