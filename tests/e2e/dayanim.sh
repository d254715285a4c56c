#!/usr/bin/env bash
# Soak: the real zelva_ormalin.exe under Wine with the remote engine, driven for a
# given time by a seeded random hand: keys from the shell's key table, typed
# addresses (local pages, garbage, 5,000 characters, non-ASCII), clicks and drags
# in the sidebar, the toolbar, the menus and the page, dialogs opened and
# dismissed, and now and then a clean close or a kill -9, each followed by a
# restart. After each restart it checks that the islands and tabs are those the
# program had (from a clean close: the session file; from a kill: the recovery
# file as the kill left it, and that file no older than the last new tab when the
# kill came 17 s or more after it), that every data file parses, and that no
# temporary file outlives the next save. Throughout it records crashes, hangs (the
# main window answers no message within 10 s), the program's and the browser's
# memory every 30 s, and browser processes left after each close.
#   dayanim.sh PROGRAM.exe OUTPUT_FOLDER [SECONDS (120)] [SEED (1)]
# Needs DISPLAY, a Wine prefix, mingw-w64 and /usr/bin/chromium (scripts/test sets
# them up). Prints one "ok" / "not ok" line per check, the figures, and ends with
# "dayanim: N passed, M failed"; the memory series goes to OUTPUT_FOLDER/dayanim_bellek.csv.
set -uo pipefail

PROGRAM="$1"
CIKTI="$2"
SURE="${3:-120}"
TOHUM="${4:-1}"
mkdir -p "$CIKTI"
KLASOR="$(mktemp -d)"
AD="$(basename "$PROGRAM")"
VERI="$KLASOR/veri"
PROFIL="$VERI/uzak"
GUNLUK="$KLASOR/ormalin_gunluk.txt"
PID=""
tarayicilar() { pgrep -f -- "--user-data-dir=$PROFIL" 2>/dev/null; }
temizle() {
  if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then kill -9 "$PID" 2>/dev/null; fi
  for p in $(tarayicilar); do kill -9 "$p" 2>/dev/null; done
  rm -rf "$KLASOR" 2>/dev/null || { sleep 1; rm -rf "$KLASOR"; }
}
trap temizle EXIT

source "$(dirname "${BASH_SOURCE[0]}")/dogrula.sh"

if [ ! -x /usr/bin/chromium ]; then
  echo "not ok - Debian's chromium is installed"; echo "dayanim: 0 passed, 1 failed"; exit 1
fi
cp "$PROGRAM" "$KLASOR/"
x86_64-w64-mingw32-gcc -O1 -o "$KLASOR/yokla.exe" "$(dirname "${BASH_SOURCE[0]}")/yokla.c" -luser32 || {
  echo "not ok - the hang probe builds"; echo "dayanim: 0 passed, 1 failed"; exit 1
}

RANDOM=$TOHUM
r() { echo $((RANDOM % $1)); }

# Local pages: coloured, titled, one with a link that opens a new tab.
S="$KLASOR/sayfa"
mkdir -p "$S"
for i in 1 2 3 4 5; do
  printf '<!doctype html><html><head><title>Sayfa %s</title></head><body style="background:#%s"><p>%s</p><a href="%s.html" target="_blank">yeni</a><input></body></html>' \
    "$i" "$((i * 151 % 900 + 100))0a0" "$i" "$(( i % 5 + 1 ))" >"$S/$i.html"
done
UZUN=$(printf 'a%.0s' $(seq 5000))
ADRESLER=("file://$S/1.html" "file://$S/2.html" "file://$S/3.html" "file://$S/4.html" "file://$S/5.html"
          "about:blank" "%%\$#@ ne bu ??" "$UZUN" "çğüşöı İstanbul 日本語 ✓" "http://" "javascript:1" "   ")

PENCERE=""
BASLANGIC=$(date +%s)
SON_SEKME=0        # when the last new tab was opened (a change of the islands and tabs for certain)
COKME=0 ASKI=0 YENIDEN=0 TEMIZ=0 OLDURME=0 ARTIK=0
BELLEK_SON=0
echo "saniye,program_kb,tarayici_kb,tarayici_surec" >"$CIKTI/dayanim_bellek.csv"

metinler() { sed -e 's/\r$//' -e 's/^[0-9-]\{10\} [0-9:.]\{12\}  //' "$GUNLUK" 2>/dev/null; }
# The log of the newest run only: from its start line on.
son_calisma() { metinler | sed -n '/--- Ormalin basliyor/h; /--- Ormalin basliyor/!H; ${x;p}'; }
kurtardi_mi() { son_calisma | grep -q '^oturum: beklenmedik kapanistan sonra geri yuklendi ('; }
baslat() {
  ( cd "$KLASOR" && exec wine "$KLASOR/$AD" ) >/dev/null 2>&1 &
  PID=$!
  disown "$PID"  # its kills are the script's own: no job report for them
  PENCERE=$(pencere_bul ' - Ormalin$' 40) || return 1
  sleep 1
  xdotool windowfocus "$PENCERE" 2>/dev/null
}
calisiyor() { [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; }
bitmesini_bekle() { for _ in $(seq "$1"); do calisiyor || return 0; sleep 0.1; done; return 1; }
# Browser processes of this run still there after $1 tenths of a second.
tarayici_kalan() {
  for _ in $(seq "$1"); do [ -z "$(tarayicilar)" ] && { echo 0; return; }; sleep 0.1; done
  tarayicilar | wc -l
}

# The islands and tabs of a file in the session format as a restart must give them
# back: islands with id, name and colour; tabs with island, pin and active flag, and
# the address of every tab but the active one (which loads again and may move on).
izdusum() {
  [ -f "$1" ] || return 0
  tr -d '\r' <"$1" | sed '1s/^\xEF\xBB\xBF//' | awk -F '\t' '
    $1 == "ada" { print "ada", $2, $3, $4 }
    $1 == "sekme" { print "sekme", $2, $5, $6, ($6 == "1" ? "(etkin)" : $3) }'
}
# A data file parses: UTF-8 with a BOM, every line ended by CR LF; the session's
# files begin with their header and hold only comments and whole records.
gecerli() {  # $1 = file, $2 = oturum | kayit
  [ -f "$1" ] || return 0
  [ -s "$1" ] || return 1
  [ "$(head -c 3 "$1" | od -An -tx1 | tr -d ' ')" = efbbbf ] || return 1
  [ "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' ')" = 0d0a ] || return 1
  iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1 || return 1
  awk 'substr($0, length($0)) != "\r" { bad = 1 } END { exit bad }' "$1" || return 1
  [ "$2" = oturum ] || return 0
  sed '1s/^\xEF\xBB\xBF//' "$1" | tr -d '\r' | awk -F '\t' '
    NR == 1 && $0 !~ /^# Ormalin oturum/ { bad = 1 }
    /^#/ { next }
    $1 == "ada" && NF >= 5 && $2 ~ /^-?[0-9]+$/ { next }
    $1 == "sekme" && NF >= 6 { next }
    { bad = 1 }
    END { exit bad }'
}
dosyalar_gecerli() {
  gecerli "$VERI/oturum.txt" oturum && gecerli "$VERI/oturum_kurtarma.txt" oturum &&
    gecerli "$VERI/yerimleri.txt" kayit && gecerli "$VERI/gecmis.txt" kayit
}
# The islands and tabs of the restarted program (its first recovery write) are BEKLENEN.
ayni_mi() {
  local simdi
  simdi=$(izdusum "$VERI/oturum_kurtarma.txt")
  [ "$simdi" = "$BEKLENEN" ] && return 0
  # A window left with no tab (its last island's tabs closed) comes back with its
  # islands and the one new tab every start without a tab to restore makes.
  if ! grep -q '^sekme' <<<"$BEKLENEN" && [ "$(grep -c '^sekme' <<<"$simdi")" -eq 1 ] &&
     [ "$(grep '^ada' <<<"$simdi")" = "$(grep '^ada' <<<"$BEKLENEN")" ]; then
    return 0
  fi
  diff <(echo "$BEKLENEN") <(echo "$simdi") | head -n 20 | sed 's/^/#   /' >&2
  return 1
}
gecici_yok() { [ -z "$(find "$VERI" -maxdepth 1 -name '*.gecici' 2>/dev/null)" ]; }

bellek_yaz() {
  local t p b n
  t=$(( $(date +%s) - BASLANGIC ))
  p=$(ps -o rss= -p "$PID" 2>/dev/null | tr -d ' ')
  n=$(tarayicilar | wc -l)
  b=$(tarayicilar | xargs -r ps -o rss= -p 2>/dev/null | awk '{ s += $1 } END { print s + 0 }')
  echo "$t,${p:-0},$b,$n" >>"$CIKTI/dayanim_bellek.csv"
  BELLEK_SON=$(date +%s)
}
yokla() {
  ( cd "$KLASOR" && timeout 20 wine "$KLASOR/yokla.exe" ) >/dev/null 2>&1
  local k=$?
  if [ "$k" -eq 1 ] || [ "$k" -eq 124 ]; then
    ASKI=$((ASKI + 1)); echo "# hang: the main window did not answer within 10 s" >&2
  fi
}

# --- The random hand ------------------------------------------------------------------
TUSLAR=(ctrl+t ctrl+t ctrl+w ctrl+Tab ctrl+shift+Tab ctrl+1 ctrl+3 ctrl+9 ctrl+shift+t ctrl+b ctrl+d
        ctrl+e ctrl+l F6 F5 ctrl+r ctrl+plus ctrl+minus ctrl+0 F11 Escape alt+Left alt+Right alt+Home
        ctrl+f ctrl+shift+g ctrl+p ctrl+5)
istemci() {
  eval "$(xdotool getwindowgeometry --shell "$PENCERE" 2>/dev/null)"
  KX=$((${X:-0} + 4)) KY=$((${Y:-0} + 23)) KG=${WIDTH:-1180} KY2=${HEIGHT:-760}
}
# Closes whatever the hand left open: dialogs (windows of the program with a
# caption other than the main window's) and menus, then gives the main window the focus.
toparla() {
  local w n
  for w in $(xdotool search --onlyvisible --class "$AD" 2>/dev/null); do
    [ "$w" = "$PENCERE" ] && continue
    n=$(xdotool getwindowname "$w" 2>/dev/null)
    case "$n" in *" - Ormalin") continue ;; esac
    xdotool windowfocus "$w" key Escape 2>/dev/null; sleep 0.2
  done
  xdotool key Escape 2>/dev/null
  xdotool windowfocus "$PENCERE" 2>/dev/null
}
eylem() {
  istemci
  local k
  case $(r 10) in
    0|1|2)
      k=${TUSLAR[$(r ${#TUSLAR[@]})]}
      xdotool key --delay 60 "$k"
      case "$k" in ctrl+t) SON_SEKME=$(date +%s) ;; alt+*) xdotool key alt ;; esac ;;
    3)
      xdotool key ctrl+l; sleep 0.2
      xdotool type --delay 2 -- "${ADRESLER[$(r ${#ADRESLER[@]})]}"
      xdotool key Return ;;
    4)  # the sidebar: a row, its close box, a heading
      xdotool mousemove $((KX + 10 + $(r 200))) $((KY + 45 + $(r 400))) click $([ "$(r 5)" -eq 0 ] && echo 2 || echo 1) ;;
    5)  # a drag in the sidebar
      local x=$((KX + 30 + $(r 150))) y=$((KY + 60 + $(r 300))) y2=$((KY + 60 + $(r 300)))
      xdotool mousemove $x $y mousedown 1; sleep 0.2
      xdotool mousemove $x $(((y + y2) / 2)); sleep 0.1
      xdotool mousemove $x $y2; sleep 0.2; xdotool mouseup 1 ;;
    6)  # a context menu in the sidebar, and an entry of it or none
      xdotool mousemove $((KX + 20 + $(r 180))) $((KY + 45 + $(r 300))) click 3; sleep 0.5
      xdotool key --delay 50 $(for _ in $(seq $(r 6)); do echo -n "Down "; done) $([ "$(r 2)" -eq 0 ] && echo Return || echo Escape)
      sleep 0.3; toparla ;;
    7)  # the main menu: an entry by the keys, or none; a dialog it opens is dismissed
      xdotool mousemove $((KX + 22)) $((KY + 21)) click 1; sleep 0.5
      xdotool key --delay 50 $(for _ in $(seq $(r 12)); do echo -n "Up "; done) $([ "$(r 3)" -eq 0 ] && echo Return || echo Escape)
      sleep 0.5; toparla ;;
    8)  # the toolbar and the page
      if [ "$(r 2)" -eq 0 ]; then
        xdotool mousemove $((KX + $(r KG))) $((KY + 5 + $(r 32))) click 1
      else
        xdotool mousemove $((KX + 250 + $(r $((KG - 260)) ))) $((KY + 60 + $(r $((KY2 - 120)) ))) click 1
      fi ;;
    9)  # a dialog opened and dismissed
      case $(r 3) in
        0) xdotool key ctrl+shift+g ;;
        1) xdotool mousemove $((KX + 22)) $((KY + 21)) click 1; sleep 0.4; xdotool key Up Up Return ;;
        2) xdotool mousemove $((KX + 22)) $((KY + 21)) click 1; sleep 0.4; xdotool key Up Up Up Return ;;
      esac
      sleep 1; toparla ;;
  esac
  sleep 0.$((2 + $(r 6)))
  # An action may have closed the window (the menu's "Cikis"): nothing to do then.
  case $(r 8) in 0) toparla ;; esac
}

# --- The run --------------------------------------------------------------------------
printf '[ormalin]\r\noturum_hatirla=1\r\n' >"$KLASOR/${AD%.exe}.ini"
dogrula "the first start shows the window" baslat
BEKLENEN=""  # what the next restart must give back; empty: nothing to compare
tur=0
while [ $(( $(date +%s) - BASLANGIC )) -lt "$SURE" ]; do
  tur=$((tur + 1))
  son=$(( $(date +%s) + 15 + $(r 30) ))
  while [ "$(date +%s)" -lt "$son" ] && calisiyor; do
    eylem
    [ $(( $(date +%s) - BELLEK_SON )) -ge 30 ] && bellek_yaz
    [ "$(r 6)" -eq 0 ] && yokla
  done
  # How the run ends, by turns so that a short run has both: a clean close, or a
  # kill at a random moment (some after a new tab and a wait long enough that the
  # recovery file must hold it).
  nasil=$([ $(((tur + TOHUM) % 2)) -eq 0 ] && echo temiz || echo kill)
  calisiyor || { nasil=kendi; }
  if [ "$nasil" = temiz ]; then
    toparla; sleep 0.3
    wine taskkill /im "$AD" >/dev/null 2>&1
    if bitmesini_bekle 300; then
      TEMIZ=$((TEMIZ + 1))
      BEKLENEN=$(izdusum "$VERI/oturum.txt")
      dogrula "round $tur: a clean close leaves no recovery file and no temporary file" \
        bash -c "[ ! -e '$VERI/oturum_kurtarma.txt' ] && [ -z \"\$(find '$VERI' -maxdepth 1 -name '*.gecici')\" ]"
    else
      ASKI=$((ASKI + 1)); echo "# hang: no end within 30 s of a close request" >&2
      kill -9 "$PID" 2>/dev/null; bitmesini_bekle 50
      BEKLENEN=$(izdusum "$VERI/oturum_kurtarma.txt")
    fi
  elif [ "$nasil" = kill ]; then
    if [ "$(r 2)" -eq 0 ]; then
      toparla; sleep 0.3; xdotool key ctrl+t; SON_SEKME=$(date +%s); sleep $((17 + $(r 4)))
    else
      sleep 0.$(r 10)
    fi
    kill -9 "$PID" 2>/dev/null; bitmesini_bekle 50
    OLDURME=$((OLDURME + 1))
    if [ $(( $(date +%s) - SON_SEKME )) -ge 17 ] && [ "$SON_SEKME" -gt 0 ]; then
      dogrula "round $tur: after a kill the recovery file is no older than the last new tab" \
        bash -c "[ -f '$VERI/oturum_kurtarma.txt' ] && [ \$(stat -c %Y '$VERI/oturum_kurtarma.txt') -ge $SON_SEKME ]"
    fi
    if [ -f "$VERI/oturum_kurtarma.txt" ]; then BEKLENEN=$(izdusum "$VERI/oturum_kurtarma.txt");
    else BEKLENEN=$(izdusum "$VERI/oturum.txt"); fi
  else
    # Ended by itself: the menu's "Cikis" is a clean close; anything else is a crash.
    if son_calisma | grep -q '^Run bitti (normal cikis)$'; then
      TEMIZ=$((TEMIZ + 1)); BEKLENEN=$(izdusum "$VERI/oturum.txt")
    else
      COKME=$((COKME + 1)); echo "# crash: the program ended by itself" >&2
      BEKLENEN=$(izdusum "$VERI/oturum_kurtarma.txt")
    fi
  fi
  artik=$(tarayici_kalan 200)
  ARTIK=$((ARTIK + artik))
  dogrula "round $tur ($nasil): no browser process is left 20 s after the program ended" test "$artik" -eq 0
  dogrula "round $tur ($nasil): every data file parses" dosyalar_gecerli
  cp "$VERI/oturum_kurtarma.txt" "$KLASOR/kurtarma.once" 2>/dev/null || rm -f "$KLASOR/kurtarma.once"
  kurtarma_var=$([ -f "$VERI/oturum_kurtarma.txt" ] && echo 1 || echo 0)

  echo "# round $tur ended ($nasil) with $(echo "$BEKLENEN" | grep -c '^ada') islands and $(echo "$BEKLENEN" | grep -c '^sekme') tabs"
  # The restart, and what it gave back: the first recovery write of the new run.
  rm -f "$VERI/oturum_kurtarma.txt.bozuk"
  dogrula "round $tur: the restart shows the window" baslat
  YENIDEN=$((YENIDEN + 1))
  yazildi() { [ -f "$VERI/oturum_kurtarma.txt" ] && ! cmp -s "$VERI/oturum_kurtarma.txt" "$KLASOR/kurtarma.once"; }
  for _ in $(seq 100); do yazildi && break; sleep 0.1; done
  sleep 1
  if [ -n "$BEKLENEN" ]; then
    dogrula "round $tur ($nasil): the restart gives back the islands and tabs it had" ayni_mi
  fi
  if [ "$kurtarma_var" = 1 ]; then
    dogrula "round $tur ($nasil): the restart says it restored after an unexpected end" \
      kurtardi_mi
  fi
  dogrula "round $tur: no temporary recovery file outlives the next write" \
    test ! -e "$VERI/oturum_kurtarma.txt.gecici"
  dogrula "round $tur: the recovery file was not found bad" test ! -e "$VERI/oturum_kurtarma.txt.bozuk"
  bellek_yaz
done

toparla; sleep 0.3
import -window root "$CIKTI/dayanim_son.png" 2>/dev/null
wine taskkill /im "$AD" >/dev/null 2>&1
bitmesini_bekle 300 || { kill -9 "$PID" 2>/dev/null; ASKI=$((ASKI + 1)); }
dogrula "the last close leaves no browser process" test "$(tarayici_kalan 200)" -eq 0
dogrula "no crash record in the log" bash -c "! sed 's/\r\$//' '$GUNLUK' | grep -qi 'cokme\|access violation\|EXCEPTION_'"
dogrula "no crash: the program never ended by itself ($COKME)" test "$COKME" -eq 0
dogrula "no hang: the window always answered within 10 s ($ASKI)" test "$ASKI" -eq 0
cp "$GUNLUK" "$CIKTI/dayanim_gunluk.txt" 2>/dev/null

echo "# $SURE s, seed $TOHUM: $YENIDEN restarts ($TEMIZ after a clean close, $OLDURME after kill -9), $COKME crashes, $ASKI hangs, $ARTIK browser processes left"
awk -F, 'NR > 1 { if (!n++) { p0 = $2; b0 = $3 } p = $2; b = $3; if ($2 > pm) pm = $2; if ($3 > bm) bm = $3 }
  END { if (n) printf "# memory (KB): program %d at first, %d at last, %d at most; browser %d at first, %d at last, %d at most; %d samples\n", p0, p, pm, b0, b, bm, n }' \
  "$CIKTI/dayanim_bellek.csv"
echo "dayanim: $gecen passed, $kalan failed"
[ "$kalan" -eq 0 ]
