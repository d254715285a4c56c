#!/usr/bin/env bash
# End to end: scripts/start run as a newcomer runs it, but from outside a
# terminal, and ended by a signal (SIGTERM, then in a second run SIGHUP): the
# browser under Wine and the Linux browser its remote engine started must both be
# gone soon after, and the script must end with 128 + the signal's number.
# The browser's data folder and files beside build/win/zelva_ormalin.exe are put
# aside for the run and given back afterwards.
#   baslat.sh
# Needs DISPLAY (scripts/test sets it up; scripts/start would otherwise start a
# display of its own). Prints one "ok" or "not ok" line per check and ends with
# "baslat: N passed, M failed".
set -uo pipefail

KOK="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WIN="$KOK/build/win"
PROFIL="$WIN/veri/uzak"
GECICI="$(mktemp -d)"
BETIK=""

source "$(dirname "${BASH_SOURCE[0]}")/dogrula.sh"

# What this run may leave, by process ids that name this tree's browser or profile.
kalanlar() {
  { pgrep -f -- "^$WIN/zelva_ormalin.exe"; pgrep -f -- "--user-data-dir=$PROFIL"; } 2>/dev/null
}
temizle() {
  if [ -n "$BETIK" ]; then kill -9 "$BETIK" 2>/dev/null; fi
  for p in $(kalanlar); do kill -9 "$p" 2>/dev/null; done
  rm -rf "$WIN/veri" "$WIN/zelva_ormalin.ini" "$WIN/ormalin_gunluk.txt"
  for f in veri zelva_ormalin.ini ormalin_gunluk.txt; do
    if [ -e "$GECICI/$f" ]; then mv "$GECICI/$f" "$WIN/$f"; fi
  done
  rm -rf "$GECICI"
}
trap temizle EXIT
for f in veri zelva_ormalin.ini ormalin_gunluk.txt; do
  if [ -e "$WIN/$f" ]; then mv "$WIN/$f" "$GECICI/$f"; fi
done

bekle() {  # $1 = seconds, rest = a command that must come true
  local n=$(($1 * 10)) _
  shift
  for _ in $(seq "$n"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}
ikisi_de_calisiyor() {
  pgrep -f -- "^$WIN/zelva_ormalin.exe" >/dev/null && pgrep -f -- "--user-data-dir=$PROFIL" >/dev/null
}
hicbiri_kalmadi() { [ -z "$(kalanlar)" ]; }
betik_bitti() { ! kill -0 "$BETIK" 2>/dev/null; }

for sinyal in TERM HUP; do
  # A session of its own, with no terminal and nothing on its input.
  # shellcheck disable=SC2016
  setsid -w bash -c 'echo $$ >"$1"; exec bash "$2"' _ "$GECICI/betik.pid" "$KOK/scripts/start" \
    </dev/null >"$GECICI/start-$sinyal.txt" 2>&1 &
  ORTU=$!
  bekle 5 test -s "$GECICI/betik.pid"
  BETIK=$(cat "$GECICI/betik.pid" 2>/dev/null)
  rm -f "$GECICI/betik.pid"
  if ! dogrula "SIG$sinyal: the browser and the remote engine's browser start" bekle 120 ikisi_de_calisiyor; then
    tail -n 20 "$GECICI/start-$sinyal.txt"
    break
  fi
  kill -s "$sinyal" "$BETIK"
  dogrula "SIG$sinyal: scripts/start ends" bekle 30 betik_bitti
  wait "$ORTU" 2>/dev/null
  durum=$?
  dogrula "SIG$sinyal: and says so in its exit status ($durum)" test "$durum" -eq $((128 + $(kill -l "$sinyal")))
  dogrula "SIG$sinyal: no browser and no engine's browser is left" bekle 10 hicbiri_kalmadi
  for p in $(kalanlar); do kill -9 "$p" 2>/dev/null; done
  BETIK=""
done

# shellcheck disable=SC2154
echo "baslat: $gecen passed, $kalan failed"
[ "$kalan" -eq 0 ]
