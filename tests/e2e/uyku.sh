#!/usr/bin/env bash
# End to end: sleeping tabs and site rules with the remote engine, the real
# zelva_ormalin.exe under Wine drawing from Debian's Chromium, its pages served by
# a loopback HTTP server on a port chosen free at run time. A hidden tab sleeps
# after [motor] uyku_dakika=1 (its page target closed in the browser, its sidebar
# row dimmed) and, shown again, loads and draws its page; a [siteler] rule naming
# the IE engine moves a tab there (its remote page given back), a rule naming the
# remote engine brings it back, and a rule naming the engine a tab has changes
# nothing. (Wine's IE control here has no HTML engine to draw with: only the
# change is checked, not the page.)
#   uyku.sh PROGRAM.exe OUTPUT_FOLDER
# Needs DISPLAY, a Wine prefix, python3 and /usr/bin/chromium (scripts/test sets them up).
# Prints one "ok" or "not ok" line per check and ends with "uyku: N passed, M failed".
set -uo pipefail

PROGRAM="$1"
CIKTI="$2"
mkdir -p "$CIKTI"
GECICI="$(mktemp -d)"
PID=""
SUNUCU=""
temizle() {
  if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then kill -9 "$PID" 2>/dev/null; fi
  if [ -n "$SUNUCU" ]; then kill "$SUNUCU" 2>/dev/null; fi
  for p in $(pgrep -f -- "--user-data-dir=$GECICI/" 2>/dev/null); do kill -9 "$p" 2>/dev/null; done
  rm -rf "$GECICI"
}
trap temizle EXIT

source "$(dirname "${BASH_SOURCE[0]}")/dogrula.sh"

if [ ! -x /usr/bin/chromium ] || ! command -v python3 >/dev/null; then
  echo "not ok - Debian's chromium and python3 are installed"; echo "uyku: 0 passed, 1 failed"; exit 1
fi

cp "$PROGRAM" "$GECICI/"
EXE="$GECICI/$(basename "$PROGRAM")"
GUNLUK="$GECICI/ormalin_gunluk.txt"
PROFIL="$GECICI/veri/uzak"
S="$GECICI/sayfa"
mkdir -p "$S"
cat >"$S/bir.html" <<'HTML'
<!doctype html><html><head><title>Sayfa Bir</title></head>
<body style="margin:0;min-height:100vh;background:#20a040;font:32px sans-serif;color:#fff"><p>BIR</p></body></html>
HTML
cat >"$S/iki.html" <<'HTML'
<!doctype html><html><head><title>Sayfa Iki</title></head>
<body style="margin:0;min-height:100vh;background:#c04020;font:32px sans-serif;color:#fff"><p>IKI</p></body></html>
HTML

PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$S" >/dev/null 2>&1 &
SUNUCU=$!
for _ in $(seq 50); do curl -fs "http://127.0.0.1:$PORT/bir.html" >/dev/null && break; sleep 0.1; done
BIR="http://127.0.0.1:$PORT/bir.html"
IKI="http://localhost:$PORT/iki.html"
printf '[motor]\r\nuyku_dakika=1\r\n[siteler]\r\n127.0.0.1=uzak\r\nlocalhost=ie\r\n' >"$GECICI/zelva_ormalin.ini"

metinler() { sed -e 's/\r$//' -e 's/^[0-9-]\{10\} [0-9][0-9].[0-9][0-9].[0-9][0-9]\.[0-9]\{3\}  //' "$GUNLUK"; }
gunlukte() {  # $1 = a whole line of the log, waited for up to $2 seconds
  for _ in $(seq $((${2:-20} * 10))); do
    metinler 2>/dev/null | grep -qxF -- "$1" && return 0
    sleep 0.1
  done
  echo "   not in the log: $1" >&2
  return 1
}
pencere_bekle() { pencere_bul "^$1\$" 40 >/dev/null; }
renk() {
  import -window root "$GECICI/ekran.png" 2>/dev/null
  convert "$GECICI/ekran.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info: 2>/dev/null
}
renk_bekle() {
  local x=$1 y=$2 beklenen=$3 r g b er eg eb
  IFS=, read -r er eg eb <<<"$beklenen"
  for _ in $(seq 40); do
    IFS=, read -r r g b <<<"$(renk "$x" "$y")"
    if [ -n "$r" ] && [ $(( (r-er)*(r-er) < 1600 && (g-eg)*(g-eg) < 1600 && (b-eb)*(b-eb) < 1600 )) -eq 1 ]; then
      return 0
    fi
    sleep 0.5
  done
  echo "   colour at $x,$y: $(renk "$x" "$y"), expected $beklenen" >&2
  return 1
}
# The browser's page targets, from its own list over the port it wrote in its profile.
sayfa_sayisi() {
  local port
  port=$(head -n 1 "$PROFIL/DevToolsActivePort" 2>/dev/null)
  curl -fs "http://127.0.0.1:$port/json/list" | python3 -c 'import json,sys; print(sum(1 for t in json.load(sys.stdin) if t.get("type") == "page"))'
}
sayfa_sayisi_bekle() {  # $1 = the count, waited for up to 20 s
  for _ in $(seq 100); do
    [ "$(sayfa_sayisi)" = "$1" ] && return 0
    sleep 0.2
  done
  echo "   page targets: $(sayfa_sayisi), expected $1" >&2
  return 1
}
surec_bitti_mi() {
  for _ in $(seq 300); do
    if ! kill -0 "$1" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  return 1
}

PX=700; PY=420

( cd "$GECICI" && exec wine "$EXE" "$BIR" ) >/dev/null 2>&1 &
PID=$!
dogrula "the first page is drawn by the remote engine" pencere_bekle "Sayfa Bir - Ormalin"
renk_bekle $PX $PY 32,160,64 >/dev/null
dogrula "a rule naming the engine the tab has changes nothing" \
  bash -c "! grep -q 'site kurali: 127.0.0.1' '$GUNLUK'"

xdotool key ctrl+t
sleep 0.5
xdotool key ctrl+l
sleep 0.3
xdotool type --delay 20 "$IKI"
xdotool key Return
dogrula "a typed address whose host has a rule changes the tab's engine to the rule's" \
  gunlukte "site kurali: localhost -> ie" 20
dogrula "the remote page the tab had is given back to the browser" sayfa_sayisi_bekle 1
sleep 1
import -window root "$CIKTI/uyku_kural.png" 2>/dev/null

xdotool key ctrl+l
sleep 0.3
xdotool type --delay 20 "$BIR?geri"
xdotool key Return
dogrula "back on a host whose rule names the remote engine, it changes back" \
  gunlukte "site kurali: 127.0.0.1 -> uzak" 20
dogrula "and draws the page there" pencere_bekle "Sayfa Bir - Ormalin"
dogrula "in its colours" renk_bekle $PX $PY 32,160,64
dogrula "the browser has a page for each tab" sayfa_sayisi_bekle 2

dogrula "the hidden tab sleeps after its minute" gunlukte "sekme uyudu: $BIR" 100
dogrula "its page target is closed in the browser" sayfa_sayisi_bekle 1
import -window root "$CIKTI/uyku_uyuyan.png" 2>/dev/null
dogrula "the shown tab stays awake" bash -c "[ \$(grep -c 'sekme uyudu:' '$GUNLUK') -eq 1 ]"

xdotool key ctrl+1
dogrula "shown again, it wakes" gunlukte "sekme uyandi: $BIR" 20
dogrula "and loads its page in a page of the browser's again" sayfa_sayisi_bekle 2
dogrula "drawn in its colours" renk_bekle $PX $PY 32,160,64
import -window root "$CIKTI/uyku_uyandi.png" 2>/dev/null

wine taskkill /im "$(basename "$EXE")" >/dev/null 2>&1
dogrula "the program ends when asked" surec_bitti_mi "$PID"
dogrula "the session keeps both tabs, the one that slept with its address" \
  bash -c "[ \$(grep -c '127.0.0.1:$PORT/bir.html' '$GECICI/veri/oturum.txt') -eq 2 ]"
cp "$GUNLUK" "$CIKTI/uyku_gunluk.txt" 2>/dev/null

echo "uyku: $gecen passed, $kalan failed"
[ "$kalan" -eq 0 ]
