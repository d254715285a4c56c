#!/usr/bin/env bash
# End to end: the browser as a person uses it, under Wine on a display, driven by
# keys. Each scenario starts the real program in a folder of its own (settings,
# data folder and log beside it), acts, saves a screenshot for people to look at,
# closes it as the close box does, and checks the log and the data files.
#   tarayici.sh PROGRAM.exe OUTPUT_FOLDER
# Prints one "ok" / "not ok" line per check and ends with "tarayici: N passed, M failed".
set -uo pipefail

PROGRAM="$1"
CIKTI="$2"
mkdir -p "$CIKTI"
KLASOR="$(mktemp -d)"
AD="$(basename "$PROGRAM")"
PID=""
temizle() {
  [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null && kill -9 "$PID" 2>/dev/null
  # The engine's own browser may still be writing its profile for a moment.
  rm -rf "$KLASOR" 2>/dev/null || { sleep 1; rm -rf "$KLASOR"; }
}
trap temizle EXIT
cp "$PROGRAM" "$KLASOR/"
INI="$KLASOR/${AD%.exe}.ini"
VERI="$KLASOR/veri"
GUNLUK="$KLASOR/ormalin_gunluk.txt"

source "$(dirname "${BASH_SOURCE[0]}")/dogrula.sh"
metinler() { sed -e 's/\r$//' -e 's/^[0-9-]\{10\} [0-9:.]\{12\}  //' "$GUNLUK"; }

PENCERE=""
baslat() {  # starts the program and waits (30 s at most) for its window
  ( cd "$KLASOR" && exec wine "$KLASOR/$AD" "$@" ) >/dev/null 2>&1 &
  PID=$!
  PENCERE=$(pencere_bul ' - Ormalin$' 30) || return 1
  sleep 1
  xdotool windowfocus "$PENCERE" 2>/dev/null
  sleep 0.3
}
tus() { xdotool key --delay 80 "$@"; sleep 0.4; }
yaz() { xdotool type --delay 40 "$1"; sleep 0.4; }
resim() { import -window root "$CIKTI/$1" 2>/dev/null; }
kapat() {  # a close request, as the close box sends it; waits for the end
  wine taskkill /im "$AD" >/dev/null 2>&1
  for _ in $(seq 300); do kill -0 "$PID" 2>/dev/null || { PID=""; return 0; }; sleep 0.1; done
  return 1
}
icerir() { grep -aq -- "$2" "$1" 2>/dev/null; }
baslik_bekle() {  # $1 = the main window's caption; waits up to 10 s
  for _ in $(seq 100); do
    [ "$(xdotool getwindowname "$PENCERE" 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  echo "# caption: $(xdotool getwindowname "$PENCERE" 2>/dev/null)"
  return 1
}
# The main window's client area on the screen, in KX, KY: Wine draws the frame
# itself on a display with no window manager, 4 pixels wide with a 19-pixel caption.
istemci() {
  eval "$(xdotool getwindowgeometry --shell "$PENCERE")"
  KX=$((X + 4)) KY=$((Y + 23))
}
# A dialog's client area in KX, KY from its known client size ($2 x $3), whatever
# frame Wine gives it: the frame is as wide on the left as below.
diyalog_istemci() {
  local w
  w=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$w" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$w")"
  local kenar=$(((WIDTH - $2) / 2))
  KX=$((X + kenar)) KY=$((Y + HEIGHT - $3 - kenar))
}
tikla() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }
# A left-button drag from ($1, $2) to ($3, $4) in small steps, as a hand moves.
surukle() {
  xdotool mousemove "$1" "$2"; sleep 0.2
  xdotool mousedown 1; sleep 0.2
  local i
  for i in 1 2 3 4 5 6; do
    xdotool mousemove $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6)); sleep 0.1
  done
  sleep 0.2; xdotool mouseup 1; sleep 0.4
}
# The program's pop-up menus on the display, one "X Y WIDTH HEIGHT" line each: its
# shown windows with no caption, leaving out tooltips by their size.
menuler() {
  local w
  for w in $(xdotool search --onlyvisible --class "$AD" 2>/dev/null); do
    [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] || continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -ge 60 ] && [ "$HEIGHT" -ge 40 ] && echo "$X $Y $WIDTH $HEIGHT"
  done
}
menu_bekle() {  # $1 = how many menus; waits up to 10 s, so that keys reach the menu
  for _ in $(seq 50); do [ "$(menuler | wc -l)" -ge "$1" ] && return 0; sleep 0.2; done
  return 1
}
menu_ac() {  # a click in the middle of the menu button, then the menu is waited for
  istemci
  xdotool mousemove $((KX + 22)) $((KY + 21)) click 1
  menu_bekle 1
}
pencere_var() { pencere_bul "^$1\$" >/dev/null; }  # $1 = caption; waits up to 10 s
pencere_yok() {
  for _ in $(seq 100); do xdotool search --name "^$1\$" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}
# Waits (5 s at most) until the suggestion list shows row $1 of $2 as chosen and the
# others not; $3 names the screenshot. Rows are 22 high under the address bar.
oneri_secili() {
  istemci
  local i c tamam
  for _ in $(seq 25); do
    resim "$3"
    tamam=1
    for ((i = 0; i < $2; i++)); do
      c=$(renk "$CIKTI/$3" $((KX + 788)) $((KY + 48 + 22 * i)))
      if [ "$i" -eq "$1" ]; then [ "$c" != FFFFFF ] || tamam=0; else [ "$c" = FFFFFF ] || tamam=0; fi
    done
    [ "$tamam" -eq 1 ] && return 0
    sleep 0.2
  done
  return 1
}
bekle() {  # polls a command for 10 s at most
  for _ in $(seq 50); do "$@" && return 0; sleep 0.2; done
  return 1
}
ini_degeri_mi() { ini_metni | grep -qx -- "$1=$2"; }
ekrani_kaplar() {
  eval "$(xdotool getwindowgeometry --shell "$PENCERE")"
  local ekran
  ekran=$(xdotool getdisplaygeometry)
  [ "$X,$Y ${WIDTH}x$HEIGHT" = "0,0 ${ekran/ /x}" ]
}
# Where the toolbar would be (between two buttons, and its loading bar), the
# kiosk window shows the white page.
araccubugu_yok() {
  resim tarayici_kiosk.png
  [ "$(renk "$CIKTI/tarayici_kiosk.png" 60 21)" = FFFFFF ] && [ "$(renk "$CIKTI/tarayici_kiosk.png" 600 40)" = FFFFFF ]
}
renk() { convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null; }  # $1 = png, then X Y
ini_metni() { iconv -f utf-16 -t utf-8 "$INI" 2>/dev/null | tr -d '\r'; }  # the program writes UTF-16
# How many of the session's tabs show the address $1.
sekme_sayisi() { tr -d '\r' <"$VERI/oturum.txt" | awk -F '\t' -v a="$1" '$1 == "sekme" && $3 == a' | wc -l; }
# The island id of the session's tabs that show the address $1.
sekme_adasi() { tr -d '\r' <"$VERI/oturum.txt" | awk -F '\t' -v a="$1" '$1 == "sekme" && $3 == a { print $2 }'; }
# The session's island id of the island named $1.
ada_kimligi() { tr -d '\r' <"$VERI/oturum.txt" | awk -F '\t' -v ad="$1" '$1 == "ada" && $3 == ad { print $2 }'; }

# Two pages that load without a network; the engine may run outside Wine, so they
# are named by the system's own path.
# A page $1.html titled $2, written again when a reload has to show a change.
sayfa_yaz() { printf '<html><head><title>%s</title></head><body>%s</body></html>' "$2" "$1" >"$KLASOR/$1.html"; }
sayfa_yaz bir "Bir Sayfa"
sayfa_yaz iki "Iki Sayfa"
BIR="file://$KLASOR/bir.html"
IKI="file://$KLASOR/iki.html"

# --- First start, addresses typed, tabs opened, closed and reopened, a bookmark ------
dogrula "first start shows the window" baslat
dogrula "first start made the data folder" test -d "$VERI"
tus ctrl+l; yaz "$BIR"; tus Return
tus ctrl+t; tus ctrl+l; yaz "$IKI"; tus Return
sleep 1
tus ctrl+d
dogrula "Ctrl+D keeps the active tab's address as a bookmark" icerir "$VERI/yerimleri.txt" "$IKI"
tus ctrl+w
tus ctrl+shift+t
resim tarayici_sekmeler.png
tus ctrl+l; yaz "ik"; sleep 0.5
resim tarayici_oneriler.png
tus Escape
dogrula "a close request ends the program" kapat
dogrula "the session keeps both typed addresses" bash -c "grep -aq '$BIR' '$VERI/oturum.txt' && grep -aq '$IKI' '$VERI/oturum.txt'"
dogrula "the reopened tab is the active one" \
  bash -c "grep -a '$IKI' '$VERI/oturum.txt' | tr -d '\r' | grep -q \$'\t1\$'"
dogrula "the settings were written on close" test -s "$INI"

# --- The next start brings the tabs back ---------------------------------------------
dogrula "the next start shows the window" baslat
dogrula "the next start restores both tabs" \
  bash -c "sed -e 's/\r\$//' -e 's/^.\{25\}//' '$GUNLUK' | grep 'TAnaForm.Create tamam' | tail -n 1 | grep -qx 'TAnaForm.Create tamam; sekme=2'"
tus F11
resim tarayici_tam_ekran.png
tus F11

# The address bar's list: the bookmark's row first, then the history's; Down twice
# chooses the second row, Up the first again, and Enter loads the chosen row's
# address (not the typed text, which would be a search).
tus ctrl+1
dogrula "Ctrl+1 shows the first tab" baslik_bekle "Bir Sayfa - Ormalin"
tus ctrl+l; yaz "sayfa"
tus Down Down
dogrula "Down twice chooses the second suggestion" oneri_secili 1 2 tarayici_oneri_asagi.png
tus Up
dogrula "Up chooses the first suggestion again" oneri_secili 0 2 tarayici_oneri_yukari.png
tus Return
dogrula "Enter loads the chosen suggestion's page" baslik_bekle "Iki Sayfa - Ormalin"
# A click on a row: the focus goes from the address bar into the list, which stays
# until the click has loaded the row.
tus ctrl+l; yaz "sayfa"
istemci
tikla $((KX + 488)) $((KY + 70))
dogrula "a click on the second suggestion loads its page" baslik_bekle "Bir Sayfa - Ormalin"

# The bookmark made with Ctrl+D in the main menu's bookmark submenu (the fifth entry
# from the top: the sites, three tab commands, then "Yer imleri"): its first row is
# the toggle, the bookmark follows, and a click on it loads the page into the empty tab.
tus ctrl+t
dogrula "Ctrl+T shows an empty tab" baslik_bekle "Yeni sekme - Ormalin"
menu_ac
tus Down Down Down Down Down Right
dogrula "the bookmark submenu opens" menu_bekle 2
# The submenu, right of the main menu: toggle, line, the bookmark, line, "Sil", so
# the bookmark's row is in its middle whatever the menu's metrics.
read -r MX MY MG MY2 < <(menuler | sort -n | tail -n 1)
xdotool mousemove $((MX + MG / 2)) $((MY + MY2 / 2)); sleep 0.4
resim tarayici_yer_imi_menusu.png
xdotool click 1
dogrula "a click on the bookmark in the main menu loads its page" baslik_bekle "Iki Sayfa - Ormalin"
dogrula "the second run ends when asked" kapat
dogrula "the bookmark's page went into the empty tab" \
  test "$(sekme_sayisi "$BIR")" -eq 1 -a "$(sekme_sayisi "$IKI")" -eq 2 -a "$(sekme_sayisi about:blank)" -eq 0

# --- The main menu: the about box and the settings dialog ------------------------------
dogrula "a third start shows the window" baslat
menu_ac
tus Up Up Return   # from the bottom: "Cikis", then "Ormalin hakkinda"
dogrula "the main menu opens the about box" pencere_var "Ormalin Hakkinda"
resim tarayici_hakkinda.png
tus Escape
dogrula "Escape closes the about box" pencere_yok "Ormalin Hakkinda"
rm -f "$INI"
xdotool windowfocus "$PENCERE" 2>/dev/null; sleep 0.3
menu_ac
tus Up Up Up Return   # "Ayarlar..."
dogrula "the main menu opens the settings dialog" pencere_var "Ormalin - Ayarlar"
resim tarayici_ayarlar.png
tus Return
dogrula "Enter saves the settings and closes the dialog" pencere_yok "Ormalin - Ayarlar"
dogrula "the saved settings are written at once" test -s "$INI"
dogrula "the third run ends when asked" kapat

# --- A new island through its dialog, and a tab dragged into it in the sidebar -------
# The sidebar's rows (from its top, 42 below the client area's): the new-tab row,
# then with two islands the heading "Genel" at 42, its tab at 68, the heading of
# the new island at 102 and its tab at 128; headings 26 high, tabs 30.
rm -f "$VERI/oturum.txt"
dogrula "a fourth start shows the window" baslat "$BIR"
dogrula "the address on the command line is loaded" baslik_bekle "Bir Sayfa - Ormalin"
menu_ac
tus Down Down Down Return   # "Yeni ada (sekme grubu)..."
dogrula "the main menu opens the new-island prompt" pencere_var "Yeni ada"
yaz "Okuma"   # over the proposed name, which is chosen
resim tarayici_yeni_ada.png
tus Return
dogrula "Enter takes the name and closes the prompt" pencere_yok "Yeni ada"
dogrula "the new island opens with a tab of its own" baslik_bekle "Yeni sekme - Ormalin"
istemci
surukle $((KX + 100)) $((KY + 42 + 83)) $((KX + 100)) $((KY + 42 + 115))
resim tarayici_ada_surukle.png
# The press made the dragged tab the active one; the address bar, which had the
# focus, shows its address, so Enter there loads the same page again.
tus ctrl+l Return
dogrula "the dragged tab is the active one" baslik_bekle "Bir Sayfa - Ormalin"
dogrula "the fourth run ends when asked" kapat
ada=$(ada_kimligi Okuma)
dogrula "the session keeps the new island" test -n "$ada"
dogrula "the dragged tab is in the new island" test -n "$ada" -a "$(sekme_adasi "$BIR")" = "$ada"

# --- Themes --------------------------------------------------------------------------
# They start with the two islands of the run before, the dragged tab active.
for tema in kara al; do
  printf '[ormalin]\r\nust_tema=%s\r\n' "$tema" >"$INI"
  dogrula "theme $tema: the window shows" baslat
  dogrula "theme $tema: the active tab comes back" baslik_bekle "Bir Sayfa - Ormalin"
  resim "tarayici_tema_$tema.png"
  dogrula "theme $tema: the program ends when asked" kapat
done
dogrula "the islands came back at each start and were saved again" \
  test -n "$(ada_kimligi Okuma)" -a "$(sekme_adasi "$BIR")" = "$(ada_kimligi Okuma)"

# --- Back, forward and home by keyboard, then another shortcut -----------------------
# Alt's release after a chord that the window took must leave the other keys to the
# window (not open the window menu, which would take them). Each round goes in a tab
# of its own from the first page to the second; the focus is put in the address bar
# or in the page before each chord. The session and settings of this run are set
# aside for it and put back afterwards.
cp "$VERI/oturum.txt" "$KLASOR/oturum.akor"; cp "$INI" "$KLASOR/ini.akor"
rm -f "$VERI/oturum.txt"
sayfa_yaz ev "Ev Sayfasi"
printf '[ormalin]\r\nev=file://%s/ev.html\r\n' "$KLASOR" >"$INI"
odakla() {  # $1 = "address bar" or "page"
  if [ "$1" = page ]; then istemci; tikla $((KX + 700)) $((KY + 400)); else tus ctrl+l; fi
}
# The sidebar's grey where the page would be white without it.
kenar_gizli() {
  istemci; resim tarayici_akor_kenar.png
  [ "$(renk "$CIKTI/tarayici_akor_kenar.png" $((KX + 100)) $((KY + 400)))" = FFFFFF ]
}
ekrani_kaplamaz() { ! ekrani_kaplar; }
dogrula "Alt chords: the window shows" baslat "$BIR"
# A click into the address bar from the page chooses the whole address: typing replaces it.
baslik_bekle "Bir Sayfa - Ormalin"
odakla page
istemci; tikla $((KX + 600)) $((KY + 21))
yaz "$IKI"; tus Return
dogrula "a click into the address bar chooses its address, so typing replaces it" baslik_bekle "Iki Sayfa - Ormalin"
for odak in "address bar" page; do
  tus ctrl+t; yaz "$BIR"; tus Return
  baslik_bekle "Bir Sayfa - Ormalin"
  tus ctrl+l; yaz "$IKI"; tus Return
  baslik_bekle "Iki Sayfa - Ormalin"
  odakla "$odak"; tus alt+Left
  dogrula "Alt+Left with the focus in the $odak goes back" baslik_bekle "Bir Sayfa - Ormalin"
  tus ctrl+t
  dogrula "Alt+Left with the focus in the $odak, then Ctrl+T opens a tab" baslik_bekle "Yeni sekme - Ormalin"
  tus ctrl+w
  baslik_bekle "Bir Sayfa - Ormalin"
  odakla "$odak"; tus alt+Right
  dogrula "Alt+Right with the focus in the $odak goes forward" baslik_bekle "Iki Sayfa - Ormalin"
  tus ctrl+b
  dogrula "Alt+Right with the focus in the $odak, then Ctrl+B hides the sidebar" bekle kenar_gizli
  tus ctrl+b
  odakla "$odak"; tus alt+Home
  dogrula "Alt+Home with the focus in the $odak loads the home page" baslik_bekle "Ev Sayfasi - Ormalin"
  tus F11
  dogrula "Alt+Home with the focus in the $odak, then F11 fills the screen" bekle ekrani_kaplar
  resim "tarayici_akor_tam_ekran.png"
  tus F11
  bekle ekrani_kaplamaz
  tus ctrl+w
done
dogrula "Alt chords: the program ends when asked" kapat
cp "$KLASOR/oturum.akor" "$VERI/oturum.txt"; cp "$KLASOR/ini.akor" "$INI"

# --- Kiosk switched on in the settings dialog: at once for the keys ------------------
rm -f "$INI"
dogrula "kiosk: a start for the settings shows the window" baslat "$BIR"
dogrula "kiosk: the page is loaded before the settings" baslik_bekle "Bir Sayfa - Ormalin"
menu_ac
tus Up Up Up Return   # "Ayarlar..."
dogrula "kiosk: the main menu opens the settings dialog" pencere_var "Ormalin - Ayarlar"
# The dialog's client area is 540 x 278: the kiosk box at 140, 198 (380 x 20),
# "Kaydet" at 340, 234 (88 x 28).
diyalog_istemci "Ormalin - Ayarlar" 540 278
tikla $((KX + 150)) $((KY + 208))
resim tarayici_ayarlar_kiosk.png
tikla $((KX + 384)) $((KY + 248))
dogrula "kiosk: Kaydet closes the dialog" pencere_yok "Ormalin - Ayarlar"
dogrula "kiosk: the ticked box is saved" bekle ini_degeri_mi kiosk 1
# Ctrl+T is ignored at once, so F5 reloads the page itself, under its new title.
sayfa_yaz bir "Bir Sayfa 2"
tus ctrl+t
tus F5
dogrula "kiosk: at once Ctrl+T opens no tab and F5 reloads" baslik_bekle "Bir Sayfa 2 - Ormalin"
dogrula "kiosk: the run that switched it on ends when asked" kapat

# --- Kiosk at the next start: no toolbar, F5 only, nothing written on close ---------
# A page never visited before, so that the history would show it.
cp "$INI" "$KLASOR/ini.once"
cp "$VERI/yerimleri.txt" "$KLASOR/yerimleri.once"
rm -f "$VERI/oturum.txt"
sayfa_yaz uc "Uc Sayfa"
UC="file://$KLASOR/uc.html"
dogrula "kiosk: the window shows" baslat "$UC"
dogrula "kiosk: the address on the command line is loaded" baslik_bekle "Uc Sayfa - Ormalin"
dogrula "kiosk: the window covers the screen without a frame" bekle ekrani_kaplar
dogrula "kiosk: the page fills the window from the top, with no toolbar" bekle araccubugu_yok
sayfa_yaz uc "Uc Sayfa 2"
tus ctrl+t
tus ctrl+d
tus F5
dogrula "kiosk: Ctrl+T opens no tab and F5 reloads" baslik_bekle "Uc Sayfa 2 - Ormalin"
dogrula "kiosk: the program ends when asked" kapat
dogrula "kiosk: the settings file is left as it was" cmp -s "$INI" "$KLASOR/ini.once"
dogrula "kiosk: no session is written" test ! -e "$VERI/oturum.txt"
dogrula "kiosk: Ctrl+D keeps no bookmark" cmp -s "$VERI/yerimleri.txt" "$KLASOR/yerimleri.once"
dogrula "kiosk: the visit is not in the history" bash -c "! grep -aqF '$UC' '$VERI/gecmis.txt'"
cp "$GUNLUK" "$CIKTI/tarayici_gunluk.txt" 2>/dev/null

echo "tarayici: $gecen passed, $kalan failed"
[ "$kalan" -eq 0 ]
