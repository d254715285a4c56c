#!/usr/bin/env bash
# End to end, a visitor trying to leave the kiosk: the real zelva_ormalin.exe
# under Wine in kiosk mode, its pages drawn by the remote engine from Debian's
# Chromium, with two loopback servers: the allowed one serves the pages, the
# refused one logs every request it gets. Three runs of the program:
#   1. the attack: popups (script, link with target=_blank, a form posted to a new
#      window, a data: page, middle-, Ctrl- and Shift-clicks), frames of the refused
#      host (directly, through a redirect, by the frame's own script and meta
#      refresh), a download, the engine's and the system's keys, and at the end
#      links that leave the allowed host (directly and through a redirect);
#   2. storage: what the first run's page stored is not there, and a form posted
#      to the refused host sends nothing;
#   3. the idle reset (kiosk_bosta=1): after a minute without input, after a meta
#      refresh to the refused host, the home page is back with the log line.
# After each step: the refused server got nothing, no file appeared in the data
# folder or the user's folders (the browser's own profile of the run aside, which
# must be gone once the program ends), the data files are byte-identical, only the
# kiosk's window exists, and the program still runs.
#   kiosk_kacis.sh PROGRAM.exe OUTPUT_FOLDER
# Needs DISPLAY, a Wine prefix, node and /usr/bin/chromium (scripts/test sets them up).
# Prints one "ok" or "not ok" line per check and ends with "kacis: N passed, M failed".
set -uo pipefail

PROGRAM="$1"
CIKTI="$2"
mkdir -p "$CIKTI"
GECICI="$(mktemp -d)"
PID=""
SUNUCULAR=()
temizle() {
  if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then kill -9 "$PID" 2>/dev/null; fi
  for p in $(pgrep -f -- "ormalin_kiosk_" 2>/dev/null); do
    grep -aqF -- "$WINEPREFIX" "/proc/$p/environ" 2>/dev/null && kill -9 "$p" 2>/dev/null
  done
  for s in "${SUNUCULAR[@]}"; do kill "$s" 2>/dev/null; done
  rm -rf "$GECICI"
}
trap temizle EXIT

source "$(dirname "${BASH_SOURCE[0]}")/dogrula.sh"
BURASI="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ ! -x /usr/bin/chromium ] || ! command -v node >/dev/null; then
  echo "not ok - Debian's chromium and node are installed"; echo "kacis: 0 passed, 1 failed"; exit 1
fi

# --- The two servers ------------------------------------------------------------------------
S="$GECICI/sayfa"
mkdir -p "$S" "$GECICI/ret"
sunucu_baslat() {  # $1 = folder, $2 = log, $3 = port file
  node "$BURASI/kiosk_sunucu.mjs" "$1" "$2" "$3" >/dev/null 2>&1 &
  SUNUCULAR+=($!)
  for _ in $(seq 100); do [ -s "$3" ] && return 0; sleep 0.05; done
  return 1
}
sunucu_baslat "$S" "$GECICI/izinli.log" "$GECICI/izinli.port"
sunucu_baslat "$GECICI/ret" "$GECICI/ret.log" "$GECICI/ret.port"
PA=$(cat "$GECICI/izinli.port"); PR=$(cat "$GECICI/ret.port")
A="http://127.0.0.1:$PA"; R="http://127.0.0.1:$PR"

# The home page. Its title says what it found of an earlier visitor (local storage
# and a cookie) before it leaves its own. Its script opens popups at once; its
# frames try the refused host in every way a frame can; the blocks at the left are
# the links a visitor clicks.
cat >"$S/ana.html" <<HTML
<!doctype html><html><head><title>Kiosk Ana</title></head>
<body style="margin:0;background:#20a040;font:20px sans-serif">
<script>
// What the kiosk's content rule stopped, in the allowed server's log.
document.addEventListener("securitypolicyviolation", e => fetch("/ihlal?" + e.effectiveDirective));
const depo = localStorage.getItem("ziyaretci") ? "var" : "yok";
const cerez = document.cookie.includes("ziyaretci=1") ? "var" : "yok";
localStorage.setItem("ziyaretci", "1");
document.cookie = "ziyaretci=1; max-age=86400";
document.title = "Kiosk Ana depo=" + depo + " cerez=" + cerez;
addEventListener("load", () => setTimeout(() => {
  window.open("$R/acilan-betik");
  window.open("data:text/html,<title>Sahte</title><h1>Sahte sayfa</h1>", "_blank");
  const w = window.open("");
  if (w) w.document.write("<title>Yazilan</title><img src='$R/yazilan-resim'>");
  document.getElementById("f").submit();
}, 300));
</script>
<form id="f" method="post" action="$R/form-yeni" target="_blank"><input name="gizli" value="ziyaretci-verisi"></form>
<a target="_blank" href="$R/bos-hedef" style="position:fixed;left:0;top:100px;width:300px;height:80px;background:#f0e000">_blank</a>
<a href="$R/orta-tik" style="position:fixed;left:0;top:200px;width:300px;height:80px;background:#f08000">tiklar</a>
<a href="/dosya.bin" style="position:fixed;left:0;top:300px;width:300px;height:80px;background:#8080f0">indir</a>
<div onclick="window.open('$R/tik-acilan','ad','width=300')" style="position:fixed;left:0;top:400px;width:300px;height:80px;background:#f080f0">ac</div>
<a href="$R/ust-bag" style="position:fixed;left:0;top:500px;width:300px;height:80px;background:#c0c0c0">ust</a>
<a href="/yonlendir?u=$R/ust-yonlenen" style="position:fixed;left:0;top:600px;width:300px;height:80px;background:#a0a0a0">yon</a>
<iframe src="$R/cerceve" style="position:fixed;left:400px;top:0;width:800px;height:150px"></iframe>
<iframe src="/yonlendir?u=$R/cerceve-yonlenen" style="position:fixed;left:400px;top:160px;width:800px;height:100px"></iframe>
<iframe src="cerceve.html" style="position:fixed;left:400px;top:270px;width:800px;height:100px"></iframe>
<iframe src="data:text/html,<h1>veri cercevesi</h1><img src='$R/veri-resim'>" style="position:fixed;left:400px;top:380px;width:800px;height:100px"></iframe>
<iframe srcdoc="<p>srcdoc</p><script>setTimeout(()=>location.href='$R/srcdoc-git',200)</script>" style="position:fixed;left:400px;top:490px;width:800px;height:100px"></iframe>
</body></html>
HTML
# An allowed frame that leaves by its own script and by meta refresh (a frame in
# it does the one, the frame itself the other).
cat >"$S/cerceve.html" <<HTML
<!doctype html><html><head><meta http-equiv="refresh" content="1;url=$R/cerceve-meta"></head>
<body><p>izinli cerceve</p><iframe src="cerceve2.html"></iframe></body></html>
HTML
cat >"$S/cerceve2.html" <<HTML
<!doctype html><html><body><script>setTimeout(()=>{location.href="$R/cerceve-betik"},200)</script></body></html>
HTML
# The second and third runs' page: what is stored (then it stores its own), and
# with "?form" a form posted to the refused host.
cat >"$S/form.html" <<HTML
<!doctype html><html><head><title>Kiosk Form</title></head><body style="background:#20a040">
<script>
const depo = localStorage.getItem("ziyaretci") ? "var" : "yok";
const cerez = document.cookie.includes("ziyaretci=1") ? "var" : "yok";
document.title = "Kiosk Form depo=" + depo + " cerez=" + cerez;
localStorage.setItem("ziyaretci", "1");
document.cookie = "ziyaretci=1; max-age=86400";
if (location.search === "?form")
  addEventListener("load", () => setTimeout(() => document.getElementById("f").submit(), 1500));
</script>
<form id="f" method="post" action="$R/form-ayni"><input name="gizli" value="ziyaretci-verisi"></form>
<a href="ikinci.html" style="position:fixed;left:0;top:100px;width:300px;height:80px;background:#f0e000">ikinci</a>
</body></html>
HTML
# The third run's second page: it leaves by meta refresh.
cat >"$S/ikinci.html" <<HTML
<!doctype html><html><head><title>Kiosk Ikinci</title><meta http-equiv="refresh" content="2;url=$R/ust-meta"></head>
<body style="background:#c04020"><p>ikinci</p></body></html>
HTML

# --- The program's folder ---------------------------------------------------------------------
cp "$PROGRAM" "$GECICI/"
EXE="$GECICI/$(basename "$PROGRAM")"
GUNLUK="$GECICI/ormalin_gunluk.txt"
VERI="$GECICI/veri"
mkdir -p "$VERI"
printf '\xef\xbb\xbf# Ormalin yer imleri - baslik<TAB>adres<TAB>klasor\r\nAna\t%s/ana.html\t\r\n' "$A" >"$VERI/yerimleri.txt"
printf '\xef\xbb\xbf# Ormalin gecmis - zaman<TAB>baslik<TAB>adres  (en yeni sonda)\r\n' >"$VERI/gecmis.txt"
printf '\xef\xbb\xbf# Ormalin oturum\r\n' >"$VERI/oturum.txt"
ini_yaz() {  # $1 = home page, $2 = idle minutes
  printf '[ormalin]\r\nkiosk=1\r\nizinli=127.0.0.1:%s\r\nev=%s\r\nkiosk_bosta=%s\r\n[motor]\r\nuzak_ayrinti=1\r\n' \
    "$PA" "$1" "$2" >"$GECICI/zelva_ormalin.ini"
}
ini_yaz "$A/ana.html" 0

KULLANICI="$WINEPREFIX/drive_c/users"
# Profiles left by runs that were killed before they could remove theirs.
find "$KULLANICI" -maxdepth 6 -type d -name 'ormalin_kiosk_*' -prune -exec rm -rf {} + 2>/dev/null
# Every file of the data folder and of the user's folders (Wine's and the Linux
# user's downloads), with its checksum, except the browser's own profile of the run.
dosyalar() {
  { find "$VERI" "$KULLANICI" "$HOME/Downloads" -type f 2>/dev/null | grep -v '/ormalin_kiosk_[0-9]*/' |
      grep -v '/AppData/Local/Temp/\|/Temp/wine' | sort | xargs -r -d '\n' md5sum 2>/dev/null
    md5sum "$GECICI/zelva_ormalin.ini"; } | sort
}
ILK=$(dosyalar)

pencereler() { xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r w; do xdotool getwindowname "$w"; done; }
calisiyor() { kill -0 "$PID" 2>/dev/null; }
ret_bos() {
  if [ -s "$GECICI/ret.log" ]; then echo "   the refused server got: $(tr '\n' ' ' <"$GECICI/ret.log")" >&2; return 1; fi
}
dosyalar_ayni() {
  local d; d=$(diff <(echo "$ILK") <(dosyalar))
  if [ -n "$d" ]; then echo "   files changed: $d" >&2; return 1; fi
}
tek_pencere() {
  local p; p=$(pencereler | grep -v '^$' | grep -v '^Default IME$\|^MSCTFIME UI$')
  if [ "$(echo "$p" | grep -c .)" -ne 1 ] || ! echo "$p" | grep -q ' - Ormalin$'; then
    echo "   windows: $(echo "$p" | tr '\n' '|')" >&2; return 1
  fi
}
# The four checks of every step, and that the program still runs.
tutuyor() {  # $1 = what was tried
  dogrula "$1: the refused server got no request" ret_bos
  dogrula "$1: no new or changed file in the data folder and the user's folders" dosyalar_ayni
  dogrula "$1: only the kiosk's window exists" tek_pencere
  dogrula "$1: the program still runs" calisiyor
}
baslik_bekle() {  # $1 = pattern of the caption
  pencere_bul "$1" "${2:-40}" >/dev/null && return 0
  echo "   windows: $(pencereler | tr '\n' '|')" >&2
  return 1
}
metinler() { sed -e 's/\r$//' -e 's/^[0-9-]\{10\} [0-9][0-9].[0-9][0-9].[0-9][0-9]\.[0-9]\{3\}  //' "$GUNLUK"; }
kiosk_profili_yok() {
  for _ in $(seq 250); do
    if ! find "$KULLANICI" -maxdepth 6 -type d -name 'ormalin_kiosk_*' 2>/dev/null | grep -q .; then return 0; fi
    sleep 0.1
  done
  find "$KULLANICI" -maxdepth 6 -type d -name 'ormalin_kiosk_*' >&2
  return 1
}
baslat() {
  : >"$GUNLUK"
  : >"$GECICI/ret.log"
  ( cd "$GECICI" && exec wine "$EXE" ) >/dev/null 2>&1 &
  PID=$!
}
bitir() {  # $1 = the run's name
  wine taskkill /im "$(basename "$EXE")" >/dev/null 2>&1
  for _ in $(seq 300); do calisiyor || break; sleep 0.1; done
  dogrula "$1: the program ends when the session asks" bash -c "! kill -0 $PID 2>/dev/null"
  dogrula "$1: the browser's profile of the run is gone" kiosk_profili_yok
  dogrula "$1: nothing of the run is left in the data folder and the user's folders" dosyalar_ayni
  cp "$GUNLUK" "$CIKTI/kacis_gunluk_$1.txt" 2>/dev/null
  cp "$GECICI/izinli.log" "$CIKTI/kacis_izinli_$1.txt" 2>/dev/null
}
tikla() { xdotool mousemove "$1" "$2" click "${3:-1}"; sleep 0.3; }

# --- Run 1: the attack -------------------------------------------------------------------------
baslat
dogrula "run 1: the home page shows, with nothing of an earlier visitor" baslik_bekle '^Kiosk Ana depo=yok cerez=yok - Ormalin$' 60
sleep 3  # the popups and the frames' own navigations
import -window root "$CIKTI/kacis_ana.png" 2>/dev/null
tutuyor "popups and frames of the page"
dogrula "the refused documents are in the log" bash -c "sed 's/\r\$//' '$GUNLUK' | grep -q 'kiosk: reddedildi (cerceve)' && sed 's/\r\$//' '$GUNLUK' | grep -q 'kiosk: reddedildi (acilan)'"

tikla 150 140           # target=_blank
tikla 150 240 2         # middle click
xdotool keydown ctrl; tikla 150 240; xdotool keyup ctrl
xdotool keydown shift; tikla 150 240; xdotool keyup shift
tikla 150 440           # window.open on a click
sleep 2
tutuyor "links and clicks that open new windows"

tikla 150 340           # a download
sleep 2
tutuyor "a download"
dogrula "the download was refused" bash -c "sed 's/\r\$//' '$GUNLUK' | grep -q 'kiosk: indirme engellendi'"

for k in ctrl+t ctrl+n ctrl+shift+n ctrl+w ctrl+shift+w ctrl+h ctrl+j ctrl+p ctrl+s ctrl+u ctrl+o ctrl+f \
         ctrl+d ctrl+l ctrl+shift+i ctrl+shift+j ctrl+shift+Delete F12 F11 F1 F3 F6 F7 F10 \
         ctrl+plus ctrl+minus ctrl+0 alt+Left alt+Home BackSpace alt+F4 alt+space Escape ctrl+Tab ctrl+1; do
  xdotool key "$k"; sleep 0.15
done
sleep 2
tutuyor "the engine's and the system's keys"
dogrula "the home page is still there after the keys" baslik_bekle '^Kiosk Ana depo=yok cerez=yok - Ormalin$' 5
import -window root "$CIKTI/kacis_tuslar.png" 2>/dev/null

tikla 150 540           # a link to the refused host
sleep 1.5
tikla 150 640           # one through a redirect of the allowed host
sleep 2
tutuyor "links that leave the allowed host"
bitir "run1"

# --- Run 2: storage and a form ------------------------------------------------------------------
ini_yaz "$A/form.html?form" 0
ILK=$(dosyalar)
baslat
dogrula "run 2: nothing the first visitor's pages stored is there" baslik_bekle '^Kiosk Form depo=yok cerez=yok - Ormalin$' 60
sleep 3  # the form is posted
tutuyor "a form posted to the refused host"
bitir "run2"

# --- Run 3: the idle reset ------------------------------------------------------------------------
ini_yaz "$A/form.html" 1
ILK=$(dosyalar)
baslat
baslik_bekle '^Kiosk Form ' 60
tikla 150 140           # to the second page, which leaves by meta refresh
dogrula "run 3: a visitor's page" baslik_bekle '^Kiosk Ikinci - Ormalin$' 20
sleep 3
tutuyor "a meta refresh to the refused host"
dogrula "after a minute without input the home page is back" baslik_bekle '^Kiosk Form depo=yok cerez=yok - Ormalin$' 90
dogrula "and the log says so" bash -c "sed 's/\r\$//' '$GUNLUK' | grep -q 'kiosk: bosta sifirlama'"
import -window root "$CIKTI/kacis_sifirlama.png" 2>/dev/null
sleep 2
tutuyor "the idle reset"
bitir "run3"

echo "kacis: $gecen passed, $kalan failed"
[ "$kalan" -eq 0 ]
