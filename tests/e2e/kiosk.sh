#!/usr/bin/env bash
# End to end: a kiosk window covers the whole screen from the moment it shows,
# with nothing activating it, at two display sizes and in both of Wine's set-ups:
# the project's, where Wine draws the frames itself, and Wine's default, where
# the windows are left to a window manager (none runs here). Each size gets a
# virtual display of its own, and Wine's server is started again on it (Wine binds
# its desktop to the display it first sees); the caller's display gets a warm
# server back at the end.
#   kiosk.sh PROGRAM.exe OUTPUT_FOLDER
# Needs WINEPREFIX (scripts/test sets it up). Prints one "ok" / "not ok" line per
# check and ends with "kiosk: N passed, M failed".
set -uo pipefail

PROGRAM="$1"
CIKTI="$2"
mkdir -p "$CIKTI"
KLASOR="$(mktemp -d)"
ESKI_EKRAN="${DISPLAY:-}"
XVFB=""
PID=""
temizle() {
  [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null && kill -9 "$PID" 2>/dev/null
  wineserver -k >/dev/null 2>&1
  [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null
  if [ -n "$ESKI_EKRAN" ]; then
    export DISPLAY="$ESKI_EKRAN"
    wineserver -p >/dev/null 2>&1
    wine wineboot </dev/null >/dev/null 2>&1
  fi
  rm -rf "$KLASOR"
}
trap temizle EXIT
source "$(dirname "${BASH_SOURCE[0]}")/dogrula.sh"

# The same program under a second name, which Wine's default set-up is given for
# (the settings file follows the program's name).
cp "$PROGRAM" "$KLASOR/zelva_ormalin.exe"
cp "$PROGRAM" "$KLASOR/varsayilan_ormalin.exe"
for ad in zelva_ormalin varsayilan_ormalin; do
  # No engine: the page area stays white, and no browser needs to start.
  printf '[ormalin]\r\nkiosk=1\r\n[motor]\r\nuzak=0\r\n' >"$KLASOR/$ad.ini"
done
VARSAYILAN='HKCU\Software\Wine\AppDefaults\varsayilan_ormalin.exe\X11 Driver'

ekran_ac() {  # $1 = WIDTHxHEIGHT: a display of its own, with Wine's server on it
  local n
  for n in $(seq 121 160); do
    if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
    Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
    XVFB=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    xdpyinfo >/dev/null 2>&1 || return 1
    wineserver -k >/dev/null 2>&1
    wineserver -p >/dev/null 2>&1
    wine wineboot </dev/null >/dev/null 2>&1
    wine reg add "$VARSAYILAN" /v Managed /d Y /f >/dev/null 2>&1
    wine reg add "$VARSAYILAN" /v Decorated /d Y /f >/dev/null 2>&1
    return 0
  done
  return 1
}
ekran_kapat() {
  wineserver -k >/dev/null 2>&1
  kill "$XVFB" 2>/dev/null
  XVFB=""
}
renk() { convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null; }  # $1 = png, then X Y

# Starts the kiosk ($1 = the program's name), takes the screen as soon as the
# window is on it, and closes it. True when the window then covered the screen:
# the four corners and the middle show the white page area, not the black desktop.
kiosk_kaplar() {
  local ad="$1" resim="$CIKTI/$2" w="" g e
  ( cd "$KLASOR" && exec wine "$KLASOR/$ad.exe" ) >/dev/null 2>&1 &
  PID=$!
  for _ in $(seq 1500); do
    w=$(xdotool search --onlyvisible --name ' - Ormalin$' 2>/dev/null | head -n 1)
    [ -n "$w" ] && break
    sleep 0.02
  done
  [ -n "$w" ] || { echo "# no window"; return 1; }
  sleep 0.3  # its first paint
  import -window root "$resim" 2>/dev/null
  eval "$(xdotool getwindowgeometry --shell "$w")"
  g="${WIDTH}x$HEIGHT"
  e=$(xdotool getdisplaygeometry | tr ' ' x)
  wine taskkill /im "$ad.exe" >/dev/null 2>&1
  for _ in $(seq 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
  PID=""
  local gw=${e%x*} gh=${e#*x} x y tamam=0
  for x in 1 $((gw / 2)) $((gw - 2)); do
    for y in 1 $((gh / 2)) $((gh - 2)); do
      [ "$(renk "$resim" "$x" "$y")" = FFFFFF ] || { tamam=1; echo "# $ad at $e: window $X,$Y $g, ($x,$y) not the page"; }
    done
  done
  return $tamam
}

for boyut in 1280x800 1024x768; do
  if ! ekran_ac "$boyut"; then
    echo "not ok - a display of $boyut could be started"; kalan=$((kalan + 1)); continue
  fi
  dogrula "kiosk at $boyut, Wine drawing the frames: the window covers the screen as it shows" \
    kiosk_kaplar zelva_ormalin "kiosk_${boyut}_kendi.png"
  dogrula "kiosk at $boyut, windows left to a window manager: the window covers the screen as it shows" \
    kiosk_kaplar varsayilan_ormalin "kiosk_${boyut}_varsayilan.png"
  ekran_kapat
done

echo "kiosk: $gecen passed, $kalan failed"
[ "$kalan" -eq 0 ]
