#!/usr/bin/env bash
# Runs the drawing gallery under Wine, saves a screenshot of its window and checks
# that the drawing reached the screen (the themes' toolbar colours, the sidebar's
# background and the glyphs' ink are there in quantity).
#   galeri.sh GALERI.exe OUTPUT_FOLDER
# Needs DISPLAY and a Wine prefix (scripts/test sets both up).
set -uo pipefail
PROGRAM="$1"
CIKTI="$2"
mkdir -p "$CIKTI"
PNG="$CIKTI/ciz_galeri.png"
rm -f "$PNG"
BASLIK="Ormalin cizim galerisi"

wine "$PROGRAM" 20 >/dev/null 2>&1 &
PID=$!
trap 'kill -0 $PID 2>/dev/null && kill -9 $PID 2>/dev/null' EXIT

kimlik=""
for _ in $(seq 300); do
  kimlik=$(xdotool search --name "^$BASLIK\$" 2>/dev/null | head -n 1)
  [ -n "$kimlik" ] && break
  sleep 0.1
done
[ -n "$kimlik" ] || { echo "the gallery's window did not show"; exit 1; }
# The pointer away from the window: the gallery puts the sidebar's hover where it wants it.
xdotool mousemove 1270 1010 >/dev/null 2>&1
sleep 1.5  # the loading bars run for a while
import -window "$kimlik" "$PNG" || { echo "no screenshot"; exit 1; }
wine taskkill /im "$(basename "$PROGRAM")" >/dev/null 2>&1
wait "$PID"

# How many pixels have exactly the colour $1.
sayi() { convert "$PNG" -alpha off -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:round(mean*w*h)]' info:; }
hata=0
iste() {  # $1 = colour, $2 = at least this many pixels, $3 = what it is
  local n
  n=$(sayi "$1")
  if [ "$n" -ge "$2" ]; then echo "ok - $3 ($n pixels of $1)"; else echo "not ok - $3: $n pixels of $1"; hata=1; fi
}
iste "#C8102E" 40000 "the red theme's toolbars"
iste "#1A1A1A" 20000 "the dark theme's toolbars"
iste "#F3F3F5" 60000 "the light toolbars and the sidebars' background"
iste "#1A1A2E" 1500 "the glyphs' and titles' ink"
iste "#FFB3BC" 100 "the hovered close box"
echo ">> screenshot: $PNG"
exit $hata
