#!/usr/bin/env bash
# The toolkit's gallery under Wine on a display: waits for its window, points at a
# drawn button (its hover look and tooltip), photographs the screen and waits for
# the program to end by itself.
#   galeri.sh GALERI.exe OUTPUT_FOLDER
# Needs DISPLAY and a Wine prefix (scripts/test sets both up). Prints one "ok" or
# "not ok" line per check and ends with "galeri: N passed, M failed".
set -uo pipefail

PROGRAM="$1"
CIKTI="$2"
mkdir -p "$CIKTI"
PID=""
temizle() { [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null && kill -9 "$PID" 2>/dev/null; }
trap temizle EXIT

source "$(dirname "${BASH_SOURCE[0]}")/dogrula.sh"

rm -f "$CIKTI/galeri.png"
wine "$PROGRAM" </dev/null >/dev/null 2>&1 &
PID=$!
PENCERE=$(pencere_bul "^Ormalin galeri$")
dogrula "the gallery's window shows" test -n "$PENCERE"
if [ -n "$PENCERE" ]; then
  # The mouse over the second toolbar button (client 46..78 x 7..35, below the caption).
  eval "$(xdotool getwindowgeometry --shell "$PENCERE")"
  xdotool mousemove $((X + 66)) $((Y + 44)) 2>/dev/null
  sleep 1.5
  import -window root "$CIKTI/galeri.png" 2>/dev/null
fi
dogrula "a photograph of the gallery was saved" test -s "$CIKTI/galeri.png"
for _ in $(seq 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
dogrula "the gallery ends by itself" bash -c "! kill -0 $PID 2>/dev/null"
echo "galeri: $gecen passed, $kalan failed"
