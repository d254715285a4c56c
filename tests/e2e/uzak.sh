#!/usr/bin/env bash
# End to end with the remote engine: the real zelva_ormalin.exe under Wine, its
# tabs drawn from Debian's Chromium. Loads local test pages and checks what the
# screen shows (the page's colours), the caption (the page's title), a click and
# typed text reaching the page, an address typed into the address bar, back, a
# link that opens a new tab, that the tab it hides streams no frames, that
# closing the program leaves no browser behind, and that a browser killed from
# outside leaves the shell running with a message.
#   uzak.sh PROGRAM.exe OUTPUT_FOLDER
# Needs DISPLAY, a Wine prefix and /usr/bin/chromium (scripts/test sets them up).
# Prints one "ok" or "not ok" line per check and ends with "e2e: N passed, M failed".
set -uo pipefail

PROGRAM="$1"
CIKTI="$2"
mkdir -p "$CIKTI"
GECICI="$(mktemp -d)"
PID=""
temizle() {
  if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then kill -9 "$PID" 2>/dev/null; fi
  # The browser this run started, by the process ids that name its profile.
  for p in $(pgrep -f -- "--user-data-dir=$GECICI/" 2>/dev/null); do kill -9 "$p" 2>/dev/null; done
  rm -rf "$GECICI"
}
trap temizle EXIT

source "$(dirname "${BASH_SOURCE[0]}")/dogrula.sh"

if [ ! -x /usr/bin/chromium ]; then
  echo "not ok - Debian's chromium is installed"; echo "e2e: 0 passed, 1 failed"; exit 1
fi

cp "$PROGRAM" "$GECICI/"
EXE="$GECICI/$(basename "$PROGRAM")"
GUNLUK="$GECICI/ormalin_gunluk.txt"
PROFIL="$GECICI/veri/uzak"
S="$GECICI/sayfa"
mkdir -p "$S"
# The first page: green; a press anywhere turns it blue (the input keeps the
# focus), typed text goes to the title, and the yellow corner opens a new tab.
# The small square at the top right changes ten times a second, so that the page
# has frames to stream also once its tab is hidden.
cat >"$S/bir.html" <<'HTML'
<!doctype html><html><head><title>Sayfa Bir</title></head>
<body style="margin:0;min-height:100vh;background:#20a040;font:32px sans-serif"
      onmousedown="if(event.target.tagName!='A'){event.preventDefault();document.body.style.background='#2040c0';document.title='Tiklandi'}">
<input id="g" autofocus style="margin:20px;font-size:32px"
       oninput="document.title='Yazi '+this.value">
<p style="color:#fff">BIR: yerel sinama sayfasi</p>
<div id="k" style="position:fixed;right:0;top:0;width:30px;height:30px"></div>
<script>let n=0;setInterval(()=>{k.style.background=n++%2?'#000':'#fff'},100)</script>
<a href="iki.html" target="_blank"
   style="position:fixed;right:0;bottom:0;width:260px;height:160px;background:#f0e000">yeni sekme</a>
</body></html>
HTML
# The detailed log: each tab's stream starting and stopping, and any frame for a hidden tab.
printf '[motor]\r\nuzak_ayrinti=1\r\n' >"$GECICI/zelva_ormalin.ini"
cat >"$S/iki.html" <<'HTML'
<!doctype html><html><head><title>Sayfa Iki</title></head>
<body style="margin:0;background:#c04020;font:32px sans-serif;color:#fff"><p>IKI</p></body></html>
HTML

pencere_bekle() { pencere_bul "^$1\$" 40 >/dev/null; }  # $1 = caption
surec_bitti_mi() {
  for _ in $(seq 300); do
    if ! kill -0 "$1" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  return 1
}
# The colour at (X, Y) of the screen, as "R,G,B".
renk() {
  import -window root "$GECICI/ekran.png" 2>/dev/null
  convert "$GECICI/ekran.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info: 2>/dev/null
}
# True when the colour at (X, Y) comes within 40 of R,G,B within 20 s.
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
metinler() { sed -e 's/\r$//' -e 's/^[0-9-]\{10\} [0-9][0-9].[0-9][0-9].[0-9][0-9]\.[0-9]\{3\}  //' "$GUNLUK"; }
# The first tab streamed while it was shown (the square kept changing) and, now
# hidden, gets no frames beyond the few the browser may have had on their way
# when it was told to stop (it holds back a frame while two are unacknowledged);
# a stream left on would bring about ten a second.
gizli_yayin_yok() {
  local gosterilen gizli
  gosterilen=$(metinler | sed -n 's|^uzak: yayin durdu: \([0-9]*\) kare file://.*/bir\.html$|\1|p' | sort -n | tail -n 1)
  gizli=$(metinler | grep -c '^uzak: gizli sekmeye kare geldi: file://.*/bir\.html$')
  echo "   first tab: ${gosterilen:-no} frames while shown, $gizli while hidden" >&2
  [ "${gosterilen:-0}" -ge 5 ] && [ "$gizli" -le 3 ]
}
tarayici_var_mi() { pgrep -f -- "--user-data-dir=$PROFIL" >/dev/null 2>&1; }
tarayici_bitti_mi() {
  for _ in $(seq 150); do
    if ! tarayici_var_mi; then return 0; fi
    sleep 0.1
  done
  return 1
}

# A point inside the page area: the window sits at the screen's top left, the
# sidebar on the left, the bars on top, the status bar below.
PX=700; PY=420

( cd "$GECICI" && exec wine "$EXE" "file://$S/bir.html" ) >/dev/null 2>&1 &
PID=$!
dogrula "the page's title reaches the caption" pencere_bekle "Sayfa Bir - Ormalin"
dogrula "the page is drawn in its colours" renk_bekle $PX $PY 32,160,64
import -window root "$CIKTI/uzak_bir.png" 2>/dev/null
dogrula "a screenshot of the first page was saved" test -s "$CIKTI/uzak_bir.png"
dogrula "one browser runs, headless, with its profile in the data folder" \
  bash -c "pgrep -f -- '--user-data-dir=$PROFIL' | xargs -r ps -o args= -p | grep '^/usr/lib/chromium/chromium ' | grep -v -- '--type=' | grep -q -- '--headless'"
dogrula "the browser listens on the loopback address only" \
  bash -c "! ss -ltnp 2>/dev/null | grep chromium | grep -vq '127.0.0.1:'"

xdotool mousemove $PX $PY click 1
dogrula "a click reaches the page (its colour and title change)" pencere_bekle "Tiklandi - Ormalin"
dogrula "the frame after the click shows the new colour" renk_bekle $PX $PY 32,64,192
xdotool type --delay 50 "abc"
dogrula "typed text reaches the page's form" pencere_bekle "Yazi abc - Ormalin"
sleep 0.5  # the title comes ahead of the frame that shows the text
import -window root "$CIKTI/uzak_tiklandi.png" 2>/dev/null

# The yellow corner: the link with target=_blank, at the page area's bottom right.
read -r WX WY WG WY2 < <(xdotool search --name " - Ormalin\$" getwindowgeometry --shell 2>/dev/null |
  awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
LX=$(( ${WX:-0} + ${WG:-1180} - 80 )); LY=$(( ${WY:-0} + ${WY2:-760} - 80 ))
xdotool mousemove $LX $LY click 1
dogrula "a link with target=_blank opens a new tab that shows its page" pencere_bekle "Sayfa Iki - Ormalin"
dogrula "the new tab draws the page the browser opened" renk_bekle $PX $PY 192,64,32
import -window root "$CIKTI/uzak_yeni_sekme.png" 2>/dev/null
sleep 3
dogrula "the hidden first tab streams no frames (it did while shown)" gizli_yayin_yok

xdotool key ctrl+l
sleep 0.3
xdotool type --delay 20 "file://$S/bir.html?yazildi"
xdotool key Return
dogrula "an address typed into the address bar loads that page" pencere_bekle "Sayfa Bir - Ormalin"
dogrula "and it is drawn" renk_bekle $PX $PY 32,160,64
xdotool key alt+Left
dogrula "back brings the tab's first page again" pencere_bekle "Sayfa Iki - Ormalin"
xdotool key alt+Right
dogrula "forward the typed one" pencere_bekle "Sayfa Bir - Ormalin"
sleep 1

wine taskkill /im "$(basename "$EXE")" >/dev/null 2>&1
dogrula "the program ends when asked" surec_bitti_mi "$PID"
dogrula "closing the program leaves no browser process behind" tarayici_bitti_mi
dogrula "the session holds the first tab and the tab the link opened" \
  bash -c "grep -q 'bir.html' '$GECICI/veri/oturum.txt' && grep -q 'iki.html\\|yazildi' '$GECICI/veri/oturum.txt'"
dogrula "the log says which browser the engine found and that it connected" \
  bash -c "metinler() { sed -e 's/\r\$//' -e 's/^.\{25\}//' '$GUNLUK'; }; metinler | grep -q '^uzak: tarayici baslatildi: Z:' && metinler | grep -q '^uzak: baglandi: Chrome/'"
cp "$GUNLUK" "$CIKTI/uzak_gunluk.txt" 2>/dev/null

# --- Back and forward between three pages whose titles differ ----------------------------
# Each visit in the history carries the title of its own page, whatever order the
# engine reports a page's address and title in after back and forward.
UC="$GECICI/uc"
mkdir -p "$UC"
cp "$PROGRAM" "$UC/"
for s in "1 Birinci #3060c0" "2 Ikinci #c06030" "3 Ucuncu #30a060"; do
  read -r n baslik renk <<<"$s"
  printf '<!doctype html><html><head><title>%s</title></head><body style="background:%s;font:32px sans-serif">%s%s</body></html>\n' \
    "$baslik" "$renk" "$baslik" "$( [ "$n" = 2 ] && printf '<p>uzun</p>%.0s' $(seq 200))" >"$S/uc$n.html"
done
( cd "$UC" && exec wine "$UC/$(basename "$EXE")" "file://$S/uc1.html" ) >/dev/null 2>&1 &
PID=$!
git_yaz() {  # $1 = page number: its address typed into the address bar
  xdotool key ctrl+l
  sleep 0.3
  xdotool type --delay 10 "file://$S/uc$1.html"
  xdotool key Return
}
adimlar_tamam=1
pencere_bekle "Birinci - Ormalin" || adimlar_tamam=0
git_yaz 2; pencere_bekle "Ikinci - Ormalin" || adimlar_tamam=0
git_yaz 3; pencere_bekle "Ucuncu - Ormalin" || adimlar_tamam=0
for adim in "Left Ikinci" "Left Birinci" "Right Ikinci" "Right Ucuncu"; do
  read -r tus baslik <<<"$adim"
  sleep 0.5
  xdotool key "alt+$tus"
  pencere_bekle "$baslik - Ormalin" || adimlar_tamam=0
done
dogrula "back and forward between three pages bring each page's title to the caption" test "$adimlar_tamam" = 1
sleep 1
xdotool mousemove $PX $PY click 1
wine taskkill /im "$(basename "$EXE")" >/dev/null 2>&1
surec_bitti_mi "$PID" >/dev/null
# The visits as "title page" lines, oldest first.
ziyaretler() {
  sed -e 's/^\xEF\xBB\xBF//' -e 's/\r$//' "$UC/veri/gecmis.txt" 2>/dev/null | grep -v '^#' |
    awk -F'\t' '{ n = $3; sub(/.*\/uc/, "", n); sub(/\.html.*/, "", n); print $2, n }'
}
ziyaretler | sed 's/^/   history: /' >&2
printf '%s\n' "Birinci 1" "Ikinci 2" "Ucuncu 3" "Ikinci 2" "Birinci 1" "Ikinci 2" "Ucuncu 3" >"$GECICI/beklenen_uc"
gecmis_dogru() { diff <(ziyaretler) "$GECICI/beklenen_uc" >/dev/null; }
dogrula "the history holds each visit once, in order, under its own page's title" gecmis_dogru
cp "$UC/veri/gecmis.txt" "$CIKTI/uzak_gecmis.txt" 2>/dev/null

# --- A browser killed from outside ------------------------------------------------------
: >"$GUNLUK"
( cd "$GECICI" && exec wine "$EXE" "file://$S/iki.html" ) >/dev/null 2>&1 &
PID=$!
pencere_bekle "Sayfa Iki - Ormalin" >/dev/null
sleep 1
# The browser's own process: Chromium's program without --type= (not the watchdog beside it).
ANA=$(pgrep -f -- "--user-data-dir=$PROFIL" | xargs -r ps -o pid=,args= -p |
  awk '$2 ~ /\/chromium$/ && !/--type=/ {print $1; exit}')
[ -n "$ANA" ] && kill -9 "$ANA"
dogrula "a browser killed from outside gives the message" \
  bash -c "for _ in \$(seq 100); do sed 's/\r\$//' '$GUNLUK' | grep -q 'uzak: baglanti koptu' && exit 0; sleep 0.1; done; exit 1"
dogrula "the lost page says so on screen (white with the message)" renk_bekle $PX $PY 255,255,255
import -window root "$CIKTI/uzak_koptu.png" 2>/dev/null
dogrula "and the shell goes on" bash -c "sleep 1; kill -0 $PID && xdotool search --name ' - Ormalin\$' >/dev/null"
wine taskkill /im "$(basename "$EXE")" >/dev/null 2>&1
surec_bitti_mi "$PID" >/dev/null

# The shell ended from outside, with no chance to close its browser (a Unix kill
# of its process, and Windows' forced end): the watchdog beside the browser reads
# the end of the FIFO only the shell held and ends the browser at once, not at
# its next look at anything.
tarayici_tez_bitti_mi() {
  for _ in $(seq 50); do
    if ! tarayici_var_mi; then return 0; fi
    sleep 0.1
  done
  return 1
}
for nasil in kill taskkill; do
  ( cd "$GECICI" && exec wine "$EXE" "file://$S/iki.html" ) >/dev/null 2>&1 &
  PID=$!
  pencere_bekle "Sayfa Iki - Ormalin" && renk_bekle $PX $PY 192,64,32 2>/dev/null
  if [ "$nasil" = kill ]; then
    for p in $(pgrep -f -- "$EXE"); do kill -9 "$p" 2>/dev/null; done
    dogrula "a shell killed from outside (kill -9) leaves no browser behind within 5 s" tarayici_tez_bitti_mi
  else
    wine taskkill /f /im "$(basename "$EXE")" >/dev/null 2>&1
    dogrula "a shell ended by force (taskkill /f) leaves no browser behind within 5 s" tarayici_tez_bitti_mi
  fi
  surec_bitti_mi "$PID" >/dev/null
done

echo "e2e: $gecen passed, $kalan failed"
[ "$kalan" -eq 0 ]
