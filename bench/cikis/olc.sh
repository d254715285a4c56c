#!/usr/bin/env bash
# The close of the real program against an empty window on the same toolkit
# (bos_pencere), under Wine on one virtual display, in alternating rounds of one run:
#   bos       the empty window
#   uzak      the browser with a restored session of four tabs, the remote engine
#             drawing the shown one from Debian's Chromium
#   motorsuz  the same session with no engine to draw it (the remote engine's
#             browser program points nowhere)
# Each is closed the way a click on X ends: kapat.exe, started ahead, posts WM_CLOSE
# to the window and times from the post until the window is not visible and until
# the process has ended (the figures exclude Wine's start of the closer itself).
# Prints, per kind, the medians and each round's ratio to the empty window of the
# same round: median [min-max].
#   bash bench/cikis/olc.sh        (TUR=15 for more rounds, HAM=1 to print every round,
#                                   INSA=build/win to use a build that has bos_pencere and kapat,
#                                   SAKLA=DIR to keep the last runs' folders, with their logs, in DIR,
#                                   ORMALIN_ONCE=path/to/an/earlier/zelva_ormalin.exe to close that
#                                   build too, as a fourth kind, "once": remote engine, 4 tabs)
source "$(dirname "$0")/../../scripts/ortak.sh"

TUR=${TUR:-9}
BEKLE=${BEKLE:-1.5}   # seconds between the window showing and the close
bagimliliklar
if [ ! -x /usr/bin/chromium ]; then echo "!! Debian's chromium is not installed" >&2; exit 1; fi
# A build folder of its own, so the tests' cross build keeps its configuration.
INSA=${INSA:-$KOK/build/win-bench}
case "$INSA" in /*) ;; *) INSA="$KOK/$INSA" ;; esac
cmake -S "$KOK" -B "$INSA" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$KOK/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
      -DORMALIN_BENCH=ON >/dev/null
cmake --build "$INSA" -j"$IS" --target zelva_ormalin bos_pencere kapat >/dev/null
ekran_hazirla
IS_KLASORU=$(mktemp -d /tmp/ormalin_cikis_olc.XXXXXX)
trap '[ -n "${SAKLA:-}" ] && cp -r "$IS_KLASORU/uzak" "$IS_KLASORU/motorsuz" "$SAKLA/"; for p in $(pgrep -f -- "--user-data-dir=$IS_KLASORU/" 2>/dev/null); do kill -9 "$p" 2>/dev/null; done; ekran_kapat; rm -rf "$IS_KLASORU"' EXIT
wine_hazirla

S="$IS_KLASORU/sayfa"
mkdir -p "$S" "$IS_KLASORU/bos"
cat >"$S/sabit.html" <<'HTML'
<!doctype html><html><head><title>Sabit</title></head>
<body style="margin:0;min-height:100vh;background:#20a040;font:32px sans-serif;color:#fff"><p>SABIT</p></body></html>
HTML
cp "$INSA/bos_pencere.exe" "$INSA/kapat.exe" "$IS_KLASORU/bos/"
TURLER="bos uzak motorsuz"
for t in uzak motorsuz; do
  mkdir -p "$IS_KLASORU/$t"
  cp "$INSA/zelva_ormalin.exe" "$INSA/kapat.exe" "$IS_KLASORU/$t/"
done
if [ -n "${ORMALIN_ONCE:-}" ]; then
  TURLER="$TURLER once"
  mkdir -p "$IS_KLASORU/once"
  cp "$ORMALIN_ONCE" "$IS_KLASORU/once/zelva_ormalin.exe"
  cp "$INSA/kapat.exe" "$IS_KLASORU/once/"
fi
printf '[motor]\r\nuzak_program=Z:\\yok\\tarayici.exe\r\n' >"$IS_KLASORU/motorsuz/zelva_ormalin.ini"
dort_sekmeli_oturum "file://$S/sabit.html" Sabit >"$IS_KLASORU/oturum.yedek"

tarayicilar() { pgrep -f -- "--user-data-dir=$1/veri/uzak" 2>/dev/null || true; }

# $1 = folder, $2 = exe, $3 = caption (whole, or " - Ormalin" for its end); prints
# "HIDDEN END" in ms, or "fail".
tur() {
  local k="$1" pid kp sonuc _
  rm -f "$k/kapat.txt" "$k/ormalin_gunluk.txt" "$k/yol"
  if [ "$2" = zelva_ormalin.exe ]; then
    rm -rf "$k/veri"; mkdir -p "$k/veri"
    cp "$IS_KLASORU/oturum.yedek" "$k/veri/oturum.txt"
  fi
  mkfifo "$k/yol"
  ( cd "$k" && exec wine "$k/kapat.exe" "$3" <"$k/yol" >"$k/kapat.txt" 2>/dev/null ) &
  kp=$!
  exec 3>"$k/yol"
  ( cd "$k" && exec wine "$k/$2" ) >/dev/null 2>&1 &
  pid=$!
  local w=""
  for _ in $(seq 300); do
    w=$(xdotool search --name "$3\$" 2>/dev/null | head -n 1)
    [ -n "$w" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  sleep "$BEKLE"
  echo kapat >&3
  exec 3>&-
  wait "$kp" 2>/dev/null
  wait "$pid" 2>/dev/null
  sonuc=$(tr -d '\r' <"$k/kapat.txt")
  if [ -z "$w" ] || ! [[ "$sonuc" =~ ^[0-9.]+\ [0-9.]+$ ]]; then echo "fail: $2 window=${w:-none} closer=${sonuc:-nothing}" >&2; echo fail; return; fi
  if [ "$2" = zelva_ormalin.exe ] && ! grep -aq 'Run bitti (normal cikis)' "$k/ormalin_gunluk.txt"; then
    echo "fail: no \"Run bitti\" in $k" >&2; echo fail; return
  fi
  # The next round starts with no browser of this one left (its watchdog ends it).
  for _ in $(seq 100); do [ -z "$(tarayicilar "$k")" ] && break; sleep 0.1; done
  echo "$sonuc"
}

: >"$IS_KLASORU/sonuc"
for i in $(seq "$TUR"); do
  # The order turns each round, so no kind always runs right after another.
  read -r -a kinds <<<"$TURLER"
  n=${#kinds[@]}; sira=""
  for j in $(seq 0 $(( n - 1 ))); do sira="$sira ${kinds[$(( (i + j) % n ))]}"; done
  declare -A r=([once]="0 0")
  for t in $sira; do
    if [ "$t" = bos ]; then r[$t]=$(tur "$IS_KLASORU/bos" bos_pencere.exe "Bos Pencere")
    else r[$t]=$(tur "$IS_KLASORU/$t" zelva_ormalin.exe " - Ormalin"); fi
  done
  echo "$i ${r[bos]} ${r[uzak]} ${r[motorsuz]} ${r[once]}" >>"$IS_KLASORU/sonuc"
  [ -n "${HAM:-}" ] && tail -n 1 "$IS_KLASORU/sonuc"
done
if grep -q fail "$IS_KLASORU/sonuc"; then
  echo "a run failed (no window, no close, or no \"Run bitti (normal cikis)\"):"
  cat "$IS_KLASORU/sonuc"
  exit 1
fi

# Columns: round, empty hidden, empty end, remote hidden, remote end, no-engine hidden, no-engine end,
# and the earlier build's remote hidden and end (0 0 when it is not measured).
awk -v once="${ORMALIN_ONCE:+1}" '
  function med(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  function ozet(ad, c,   i, m, n, a, o, lo, hi) {
    for (i = 1; i <= NR; i++) { a[i] = v[i, c]; o[i] = v[i, c] / v[i, 3] }
    m = med(a, NR)
    lo = hi = o[1]; for (i = 2; i <= NR; i++) { if (o[i] < lo) lo = o[i]; if (o[i] > hi) hi = o[i] }
    n = med(o, NR)
    printf "%-30s %7.1f ms, ratio %.2f [%.2f-%.2f]\n", ad, m, n, lo, hi
  }
  { for (c = 1; c <= NF; c++) v[NR, c] = $c }
  END {
    for (i = 1; i <= NR; i++) { e[i] = v[i, 3]; g[i] = v[i, 2] }
    printf "close request to exit, %d rounds (median; ratio to the empty window of the same round):\n", NR
    printf "%-30s %7.1f ms (hidden after %.1f ms)\n", "empty window", med(e, NR), med(g, NR)
    ozet("remote engine, 4 tabs", 5)
    ozet("no engine, 4 tabs", 7)
    if (once) {
      ozet("earlier build, remote, 4 tabs", 9)
      for (i = 1; i <= NR; i++) { a[i] = v[i, 5]; b[i] = v[i, 5] / v[i, 9] }
      printf "%-30s %.2f (median of the rounds)\n", "this build / the earlier", med(b, NR)
    }
    for (i = 1; i <= NR; i++) { h1[i] = v[i, 4]; h2[i] = v[i, 6] }
    printf "window hidden after the request: remote %.1f ms, no engine %.1f ms\n", med(h1, NR), med(h2, NR)
  }' "$IS_KLASORU/sonuc"
