#!/usr/bin/env bash
# End to end with the remote engine: what the browser draws outside the page,
# drawn by the shell. The real zelva_ormalin.exe under Wine, its tab drawn from
# Debian's Chromium, a page served on a loopback port chosen free at run time.
# A person's mouse and keys open a <select>'s list and choose in it, find text
# with the find bar, and answer an alert, a confirm, a prompt and a loop of
# alerts stopped with the dialog's check box. Each result is read back from the
# page itself over its DevTools protocol (cdp.mjs); screenshots are kept.
#   sayfa.sh PROGRAM.exe OUTPUT_FOLDER
# Needs DISPLAY, a Wine prefix, /usr/bin/chromium and node (scripts/test sets them up).
# Prints one "ok" or "not ok" line per check and ends with "sayfa: N passed, M failed".
set -uo pipefail

PROGRAM="$1"
CIKTI="$2"
mkdir -p "$CIKTI"
GECICI="$(mktemp -d)"
PID=""
SUNUCU=""
# The user's downloads folder, for this run only (the prefix's own points at the home folder).
KLASORLER='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
INDIRILENLER='{374DE290-123F-4565-9164-39C4925E467B}'
temizle() {
  wine reg delete "$KLASORLER" /v "$INDIRILENLER" /f >/dev/null 2>&1
  if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then kill -9 "$PID" 2>/dev/null; fi
  if [ -n "$SUNUCU" ]; then kill "$SUNUCU" 2>/dev/null; fi
  for p in $(pgrep -f -- "--user-data-dir=$GECICI/" 2>/dev/null); do kill -9 "$p" 2>/dev/null; done
  rm -rf "$GECICI"
}
trap temizle EXIT

BURASI="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$BURASI/dogrula.sh"

if [ ! -x /usr/bin/chromium ] || ! command -v node >/dev/null; then
  echo "not ok - Debian's chromium and node are installed"; echo "sayfa: 0 passed, 1 failed"; exit 1
fi

cp "$PROGRAM" "$GECICI/"
EXE="$GECICI/$(basename "$PROGRAM")"
PROFIL="$GECICI/veri/uzak"
S="$GECICI/site"
mkdir -p "$S"
# One page holding what the checks use, at fixed places; what happened goes into
# window.d, which the checks read over the protocol.
cat >"$S/sayfa.html" <<'HTML'
<!doctype html><html><head><title>Sayfa</title><style>
body{margin:0;font:16px sans-serif;background:#fff}
#s{position:absolute;left:40px;top:40px;width:220px;height:30px;font-size:16px}
button{position:absolute;left:40px;width:160px;height:30px}
#z{position:absolute;left:320px;top:40px;width:400px}
</style></head><body>
<script>window.d={girdi:0,degisti:0,uyari:0,onay:null,soru:null,dongu:0};
addEventListener('mousemove',e=>{d.mx=e.clientX;d.my=e.clientY});</script>
<select id="s" oninput="d.girdi++" onchange="d.degisti++">
  <optgroup label="Meyve"><option value="elma">Elma</option><option value="armut" disabled>Armut</option>
  <option value="erik">Erik</option></optgroup>
  <optgroup label="Sebze"><option value="pirasa">Pirasa</option></optgroup>
</select>
<button style="top:100px" onclick="alert('Merhaba');d.uyari++">uyari</button>
<button style="top:140px" onclick="d.onay=confirm('Emin misiniz?')">onay</button>
<button style="top:180px" onclick="d.soru=prompt('Adiniz?','ad')">soru</button>
<button style="top:220px" onclick="for(let i=0;i<5;i++){alert('dongu '+i);d.dongu++}">dongu</button>
<a id="l" href="iki.html" style="position:absolute;left:40px;top:280px;font-size:20px">baglanti</a>
<div id="k" style="position:absolute;left:40px;top:320px;width:160px;height:30px;background:#ddd"
     oncontextmenu="event.preventDefault();d.kendi=(d.kendi||0)+1">kendi menusu</div>
<input id="f" type="file" multiple accept=".txt" style="position:absolute;left:40px;top:370px"
       onchange="d.dosyalar=[...this.files].map(f=>f.name+':'+f.size).join()">
<a id="i" href="dosya.bin" download="rapor.txt" style="position:absolute;left:40px;top:410px">indir</a>
<a id="g" href="gizli.html" style="position:absolute;left:40px;top:450px">gizli</a>
<p id="z">Bir <span id="z1">zelva</span> iki <span id="z2">Zelva</span> uc <span id="z3">ZELVA</span>.</p>
</body></html>
HTML
cat >"$S/iki.html" <<'HTML'
<!doctype html><html><head><title>Iki</title></head><body>IKI</body></html>
HTML
printf '[motor]\r\n' >"$GECICI/zelva_ormalin.ini"
# Files to upload, and the system's viewer for what the program opens: a stand-in
# on the PATH that Wine's shell reaches (through its browser helper), which notes
# what it was given instead of showing it.
mkdir -p "$GECICI/yukle" "$GECICI/bin" "$GECICI/indir"
printf 'indirilen icerik' >"$S/dosya.bin"
printf 'eski' >"$GECICI/indir/rapor.txt"  # a name already taken there
printf 'birinci' >"$GECICI/yukle/bir.txt"
printf 'iki' >"$GECICI/yukle/iki.txt"
cat >"$GECICI/bin/xdg-open" <<SH
#!/bin/sh
echo "\$@" >>"$GECICI/acilanlar"
SH
chmod +x "$GECICI/bin/xdg-open"
export PATH="$GECICI/bin:$PATH"

# The loopback server, on a port the system picks.
python3 - "$S" "$GECICI/port" <<'PY' &
import functools, http.server, sys
import base64
class Sessiz(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *a):
        pass
    # gizli.html asks for a user name and password (basic authentication).
    def do_GET(self):
        if self.path.startswith("/gizli.html"):
            beklenen = "Basic " + base64.b64encode(b"kim:Zelva-Gizli-42").decode()
            if self.headers.get("Authorization") != beklenen:
                self.send_response(401)
                self.send_header("WWW-Authenticate", 'Basic realm="Ormalin sinama"')
                self.send_header("Content-Type", "text/html")
                self.end_headers()
                self.wfile.write(b"<title>Yetkisiz</title>yetkisiz")
                return
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.end_headers()
            self.wfile.write(b"<title>Gizli</title>gizli sayfa")
            return
        super().do_GET()
s = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Sessiz, directory=sys.argv[1]))
open(sys.argv[2], "w").write(str(s.server_address[1]))
s.serve_forever()
PY
SUNUCU=$!
for _ in $(seq 50); do [ -s "$GECICI/port" ] && break; sleep 0.1; done
PORT=$(cat "$GECICI/port")
ADRES="http://127.0.0.1:$PORT/sayfa.html"

pencere_bekle() { pencere_bul "^$1\$" "${2:-40}" >/dev/null; }  # $1 = caption
# The value of a page expression, as JSON.
sayfa() { node --experimental-websocket "$BURASI/cdp.mjs" "$PROFIL" "sayfa.html" "$1" 2>/dev/null; }
# True when the expression's value becomes $2 within 10 s.
sayfa_bekle() {
  local v=""
  for _ in $(seq 40); do
    v=$(sayfa "$1")
    [ "$v" = "$2" ] && return 0
    sleep 0.25
  done
  echo "   $1 = ${v:-?}, expected $2" >&2
  return 1
}
ekran() { import -window root "$CIKTI/sayfa_$1.png" 2>/dev/null; }
KOKEN="http://127.0.0.1:$PORT"

wine reg add "$KLASORLER" /v "$INDIRILENLER" /t REG_EXPAND_SZ /d "$(winepath -w "$GECICI/indir")" /f >/dev/null 2>&1
( cd "$GECICI" && exec wine "$EXE" "$ADRES" ) >/dev/null 2>&1 &
PID=$!
dogrula "the page loads in the remote engine" pencere_bekle "Sayfa - Ormalin" 60
# Where the page's pixels are on the screen: the page hears a mouse move.
for _ in $(seq 40); do
  xdotool mousemove 700 420; sleep 0.1; xdotool mousemove 701 421
  MX=$(sayfa "d.mx"); MY=$(sayfa "d.my")
  [ -n "$MX" ] && [ "$MX" != "null" ] && break
  sleep 0.25
done
OX=$(( 701 - ${MX:-0} )); OY=$(( 421 - ${MY:-0} ))
dogrula "the page hears the mouse (it is at $OX,$OY on the screen)" test "${MX:-null}" != "null"

# --- A select's list ---------------------------------------------------------------------
xdotool mousemove $((OX + 100)) $((OY + 55)) click 1
sleep 1
ekran secim
xdotool key Down Down Return
dogrula "Down skips the disabled option and the group's heading, Enter chooses" \
  sayfa_bekle "document.getElementById('s').value" '"pirasa"'
dogrula "the choice fired input and change once each" sayfa_bekle "[d.girdi,d.degisti].join()" '"1,1"'
# Again, with the mouse: the list opens below the select, a row of 20 pixels each
# (0 Meyve, 1 Elma, 2 Armut, 3 Erik, ...).
xdotool mousemove $((OX + 100)) $((OY + 55)) click 1
sleep 1
xdotool mousemove $((OX + 100)) $((OY + 70 + 1 + 3 * 20 + 10)) click 1
dogrula "a click on a row of the list chooses it" sayfa_bekle "document.getElementById('s').value" '"erik"'
xdotool mousemove $((OX + 100)) $((OY + 55)) click 1
sleep 1
xdotool key Escape
sleep 0.5
dogrula "Escape leaves the value as it was" sayfa_bekle "document.getElementById('s').value+d.degisti" '"erik2"'
# The keyboard: Alt+Down on the focused select opens it too.
xdotool key alt+Down
sleep 1
xdotool key Up Return
dogrula "Alt+Down on the focused select opens its list (Up skips the disabled option)" \
  sayfa_bekle "document.getElementById('s').value+d.degisti" '"elma3"'

# --- Find --------------------------------------------------------------------------------
xdotool mousemove $((OX + 600)) $((OY + 300)) click 1
xdotool key ctrl+f
sleep 0.5
xdotool type --delay 50 "zelva"
dogrula "typing marks every match with the page's highlight" \
  sayfa_bekle "CSS.highlights.has('ormalin-bul')&&CSS.highlights.get('ormalin-bul').size" '3'
dogrula "and selects the first" sayfa_bekle "getSelection().anchorNode.parentElement.id" '"z1"'
sleep 0.5
ekran bul
xdotool key Return
dogrula "Enter goes to the next match" sayfa_bekle "getSelection().anchorNode.parentElement.id" '"z2"'
xdotool key shift+Return shift+Return
dogrula "Shift+Enter goes back, past the first to the last" \
  sayfa_bekle "getSelection().anchorNode.parentElement.id" '"z3"'
xdotool key Escape
dogrula "Escape closes the bar and clears the marks" sayfa_bekle "CSS.highlights.has('ormalin-bul')" 'false'

# --- The page's dialogs ------------------------------------------------------------------
# The page has moved back up under the closed find bar.
sleep 0.5
xdotool mousemove $((OX + 100)) $((OY + 115)) click 1
dogrula "an alert is the shell's dialog captioned with the page's origin" pencere_bekle "$KOKEN" 20
sleep 0.5
ekran uyari
xdotool key Return
dogrula "Enter answers it and the page goes on" sayfa_bekle "d.uyari" '1'
xdotool mousemove $((OX + 100)) $((OY + 155)) click 1
pencere_bekle "$KOKEN" 20
sleep 0.3
xdotool key Escape
dogrula "Escape refuses a confirm" sayfa_bekle "d.onay" 'false'
xdotool mousemove $((OX + 100)) $((OY + 195)) click 1
pencere_bekle "$KOKEN" 20
sleep 0.3
ekran soru
xdotool type --delay 50 "Zelva"
xdotool key Return
dogrula "a prompt gives the page what was typed over its proposal" sayfa_bekle "d.soru" '"Zelva"'
# A loop: the second dialog offers the check box; ticked, the rest are answered
# without a dialog.
xdotool mousemove $((OX + 100)) $((OY + 235)) click 1
pencere_bekle "$KOKEN" 20
sleep 0.3
xdotool key Return
sleep 0.5
pencere_bekle "$KOKEN" 20
sleep 0.3
ekran dongu
xdotool key Tab space Return
dogrula "ticking the box on the second one stops the rest of the loop's dialogs" sayfa_bekle "d.dongu" '5'
dogrula "and no dialog is left open" bash -c "sleep 0.5; ! xdotool search --onlyvisible --name '^$KOKEN\$' >/dev/null 2>&1"

# --- The context menu --------------------------------------------------------------------
# A page that cancels the event itself gets no menu: the keys that would reload
# the page from the page's menu (Geri, Ileri, Yenile) change nothing.
xdotool mousemove $((OX + 100)) $((OY + 335)) click 3
sleep 1
xdotool key Down Down Down Return
sleep 1
dogrula "a page that cancels the right click gets no shell menu" sayfa_bekle "d.kendi+','+d.dongu" '"1,5"'
xdotool mousemove $((OX + 60)) $((OY + 292)) click 3
sleep 1
ekran menu
xdotool key Down Return
dogrula "a link's menu opens it in a new tab" \
  bash -c "for _ in \$(seq 40); do v=\$(node --experimental-websocket '$BURASI/cdp.mjs' '$PROFIL' iki.html document.title 2>/dev/null); [ \"\$v\" = '\"Iki\"' ] && exit 0; sleep 0.25; done; exit 1"
dogrula "behind the page it was opened from" pencere_bekle "Sayfa - Ormalin" 5

# --- Print ---------------------------------------------------------------------------------
WINYOL=$(winepath -w "$GECICI" 2>/dev/null)
xdotool mousemove $((OX + 600)) $((OY + 300)) click 1
xdotool key ctrl+p
dogrula "Ctrl+P asks where with the system's save dialog" pencere_bekle "PDF olarak kaydet" 20
sleep 1
xdotool key Escape
sleep 1
xdotool key ctrl+p
pencere_bekle "PDF olarak kaydet" 20
sleep 1
ekran yazdir
xdotool key ctrl+a
xdotool type --delay 20 "$WINYOL\\cikti.pdf"
xdotool key Return
dogrula "the PDF is written where the user said" \
  bash -c "for _ in \$(seq 60); do head -c 5 '$GECICI/cikti.pdf' 2>/dev/null | grep -q '%PDF-' && exit 0; sleep 0.25; done; exit 1"
dogrula "and nothing else was written (the cancelled one wrote nothing)" \
  bash -c "[ \$(find '$GECICI' /root -maxdepth 1 -name '*.pdf' -newer '$GECICI/port' | wc -l) -eq 1 ]"
dogrula "and it is opened with the system's viewer" \
  bash -c "for _ in \$(seq 40); do grep -q 'cikti.pdf' '$GECICI/acilanlar' 2>/dev/null && exit 0; sleep 0.25; done; exit 1"

# --- Upload --------------------------------------------------------------------------------
xdotool mousemove $((OX + 60)) $((OY + 380)) click 1
dogrula "a file input opens the system's open dialog" pencere_bekle "Yuklenecek dosyalari sec" 20
sleep 1
ekran yukle
xdotool key ctrl+a
xdotool type --delay 20 "$WINYOL\\yukle"
xdotool key Return
sleep 1
xdotool type --delay 20 '"bir.txt" "iki.txt"'
xdotool key Return
dogrula "the chosen files reach the page, mapped to the browser's paths" \
  sayfa_bekle "d.dosyalar" '"bir.txt:7,iki.txt:3"'
xdotool mousemove $((OX + 60)) $((OY + 380)) click 1
pencere_bekle "Yuklenecek dosyalari sec" 20
sleep 0.5
xdotool key Escape
sleep 1
dogrula "a cancelled dialog leaves the input's files" sayfa_bekle "document.getElementById('f').files.length" '2'

# --- Download ------------------------------------------------------------------------------
xdotool mousemove $((OX + 50)) $((OY + 418)) click 1
dogrula "a download lands in the user's downloads folder, beside the file of that name" \
  bash -c "for _ in \$(seq 60); do [ \"\$(cat '$GECICI/indir/rapor (1).txt' 2>/dev/null)\" = 'indirilen icerik' ] && exit 0; sleep 0.25; done; exit 1"
dogrula "the file already there is untouched and no partial file is left" \
  bash -c "sleep 0.5; [ \"\$(cat '$GECICI/indir/rapor.txt')\" = eski ] && [ \$(ls '$GECICI/indir' | wc -l) -eq 2 ]"
sleep 0.5
ekran indirme

# --- Sign-in -------------------------------------------------------------------------------
xdotool mousemove $((OX + 50)) $((OY + 458)) click 1
dogrula "a site asking for a password gets the shell's sign-in prompt" pencere_bekle "Oturum ac" 20
sleep 0.5
xdotool type --delay 30 "kim"
xdotool key Tab
xdotool type --delay 30 "yanlis-99"
sleep 0.3
ekran giris
xdotool key Return
dogrula "a wrong password asks again" bash -c "sleep 1; xdotool search --onlyvisible --name '^Oturum ac\$' >/dev/null 2>&1 || { sleep 2; xdotool search --onlyvisible --name '^Oturum ac\$' >/dev/null 2>&1; }"
sleep 0.5
xdotool type --delay 30 "kim"
xdotool key Tab
xdotool type --delay 30 "Zelva-Gizli-42"
xdotool key Return
dogrula "the right one opens the page" pencere_bekle "Gizli - Ormalin" 20
dogrula "neither password is in the log" \
  bash -c "! grep -q -e 'Zelva-Gizli-42' -e 'yanlis-99' '$GECICI/ormalin_gunluk.txt'"

ekran son
wine taskkill /im "$(basename "$EXE")" >/dev/null 2>&1
dogrula "the program ends when asked" bash -c "for _ in \$(seq 150); do kill -0 $PID 2>/dev/null || exit 0; sleep 0.1; done; exit 1"
echo "sayfa: $gecen passed, $kalan failed"
[ "$kalan" -eq 0 ]
