#!/usr/bin/env bash
# Starts and closes the real program under Wine again and again, with the remote
# engine drawing its pages from Debian's Chromium, and counts the runs that did
# not end cleanly. Close requests come at varied moments of five kinds of run, in
# turn:
#   erken     the browser still starting (0 to 1.2 s after the window shows)
#   sabit     one static page loaded
#   sekmeler  a restored session of four tabs, two of them shown in turn
#   kareler   a page that changes at every frame (frames on their way, decoding)
#   acilir    a page that opens three more tabs itself
# A run is a fault when the program's exit code is not 0, its log has a crash
# record ("VEH kod=") or lacks "Run bitti (normal cikis)", Wine reports a fault,
# or it has not ended 30 s after the close request. Each fault's folder (log,
# Wine's output) is kept under OUTPUT/hata_N.
#   bash bench/cikis/dongu.sh [COUNT] [LANES] [OUTPUT]
# COUNT runs (300 unless given) over LANES lanes at once (3 unless given), each
# lane with a Wine prefix, a wineserver and a virtual display of its own, and each
# run with a data folder of its own. PROGRAM=... runs another build of the
# program; DERLEME=0 skips the build; TURLER="kareler erken" runs only those kinds.
# Ends with
#   "cikis: N runs, M faults (K not judged: the window never showed); close request to exit median X ms"
source "$(dirname "$0")/../../scripts/ortak.sh"

SAYI=${1:-300}
SERIT=${2:-3}
CIKTI=${3:-$KOK/build/cikis}
PROGRAM=${PROGRAM:-$KOK/build/win/zelva_ormalin.exe}

bagimliliklar
if [ "${DERLEME:-1}" != 0 ]; then HEDEFLER="zelva_ormalin zelva_cef_alt" capraz_derle; fi
if [ ! -x /usr/bin/chromium ]; then echo "!! Debian's chromium is not installed" >&2; exit 1; fi

IS_KLASORU=$(mktemp -d /tmp/ormalin_cikis.XXXXXX)
SERIT_PIDLERI=()
# Everything a lane started goes with it, also when the loop is interrupted: the
# lane itself, its Wine server (and so its programs), its browsers and its display.
bitir() {
  local p d
  for p in "${SERIT_PIDLERI[@]}"; do kill "$p" 2>/dev/null || true; done
  for d in "$IS_KLASORU"/serit*; do
    # The server writes the prefix's registry as it ends: waited for, or the
    # folder would come back after it is removed.
    if [ -d "$d/onek" ]; then
      WINEPREFIX="$d/onek" wineserver -k >/dev/null 2>&1 || true
      WINEPREFIX="$d/onek" timeout 20 wineserver -w >/dev/null 2>&1 || true
    fi
    for p in $(pgrep -f -- "--user-data-dir=$d/" 2>/dev/null); do kill -9 "$p" 2>/dev/null || true; done
    if [ -f "$d/ekran.pid" ]; then kill "$(cat "$d/ekran.pid")" 2>/dev/null || true; fi
  done
  wait 2>/dev/null || true
  ekran_kapat
  rm -rf "$IS_KLASORU"
}
trap bitir EXIT
trap 'exit 130' INT TERM

# The project's prefix, made once, is the model every lane copies.
# Its server is left alone when the prefix is there already (the tests may be
# using it), and it is never stopped at the end: the lanes have servers of their own.
MODEL_ONEK="$KOK/build/wineprefix"
if [ ! -f "$MODEL_ONEK/system.reg" ]; then
  ekran_hazirla
  wine_hazirla
  wineserver -k 2>/dev/null || true  # the lanes copy it: nothing may be writing to it
fi
unset WINEPREFIX
mkdir -p "$CIKTI"
rm -rf "$CIKTI"/hata_* "$CIKTI"/sonuc_*

S="$IS_KLASORU/sayfa"
mkdir -p "$S"
cat >"$S/sabit.html" <<'HTML'
<!doctype html><html><head><title>Sabit</title></head>
<body style="margin:0;min-height:100vh;background:#20a040;font:32px sans-serif;color:#fff"><p>SABIT</p></body></html>
HTML
cat >"$S/renk.html" <<'HTML'
<!doctype html><html><head><title>Renk</title></head>
<body style="margin:0;min-height:100vh"><script>
let n = 0;
function f() { document.body.style.background = 'hsl(' + (n++ * 7 % 360) + ',80%,50%)'; requestAnimationFrame(f); }
f();
</script></body></html>
HTML
cat >"$S/acilir.html" <<'HTML'
<!doctype html><html><head><title>Acilir</title></head>
<body style="margin:0;min-height:100vh;background:#c04020"><script>
for (let i = 1; i <= 3; i++) window.open('renk.html?' + i, '_blank');
</script></body></html>
HTML

ms() { echo $(( $(date +%s%N) / 1000000 )); }

# A virtual display of the lane's own (lane $1 looks from a number of its own, so
# that lanes starting together do not pick the same); prints its process and number.
ekran_ac() {
  local n
  for n in $(seq $((130 + 8 * $1)) 230); do
    if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    echo "$! $n"
    return 0
  done
  return 1
}

# The browser processes of a run, by the profile folder in their command line.
tarayicilar() { pgrep -f -- "--user-data-dir=$1/veri/uzak" 2>/dev/null || true; }
tarayicilari_bitir() {
  local p _
  for _ in $(seq 50); do
    [ -z "$(tarayicilar "$1")" ] && return 0
    sleep 0.1
  done
  for p in $(tarayicilar "$1"); do kill -9 "$p" 2>/dev/null || true; done
}

# One run in folder $1, of kind $2. Prints "kind rc close_ms verdict".
tur() {
  local k="$1" tur_adi="$2" pid bas kapanis=- rc karar=temiz bekle adres="" baslik="Ormalin" w _
  mkdir -p "$k/veri"
  cp "$PROGRAM" "$k/zelva_ormalin.exe"
  case "$tur_adi" in
    erken) adres="file://$S/renk.html" ;;
    sabit) adres="file://$S/sabit.html"; baslik="^Sabit - Ormalin\$" ;;
    kareler) adres="file://$S/renk.html"; baslik="^Renk - Ormalin\$" ;;
    acilir) adres="file://$S/acilir.html"; baslik="^Renk - Ormalin\$" ;;
    sekmeler)
      baslik="^Renk - Ormalin\$"
      dort_sekmeli_oturum "file://$S/renk.html" Renk >"$k/veri/oturum.txt" ;;
  esac
  ( cd "$k" && exec wine "$k/zelva_ormalin.exe" ${adres:+"$adres"} ) >"$k/wine.txt" 2>&1 &
  pid=$!
  w=""
  for _ in $(seq 300); do
    w=$(xdotool search --name "$baslik" 2>/dev/null | head -n 1)
    [ -n "$w" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  case "$tur_adi" in
    erken) bekle=$(( RANDOM % 1200 )) ;;
    sekmeler)
      for _ in 1 2; do xdotool key --window "$w" ctrl+Tab 2>/dev/null; sleep 0.$(( RANDOM % 5 )); done
      bekle=$(( RANDOM % 400 )) ;;
    *) bekle=$(( RANDOM % 800 )) ;;
  esac
  sleep "$(awk -v m="$bekle" 'BEGIN { printf "%.3f", m / 1000 }')"
  # Wine's taskkill finds the program by the name of its first module, read from
  # the program's loader list; while the program loads a library that read can
  # fail, and taskkill then sends nothing and says so (128). It is asked again:
  # that request never reached the program. The retries are the last column.
  local tekrar=0
  bas=$(ms)
  until wine taskkill /im zelva_ormalin.exe >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null && [ "$tekrar" -lt 20 ] || break
    tekrar=$((tekrar + 1))
    sleep 0.05
    bas=$(ms)
  done
  # Ended, or still running 30 s after the request: then a second request shows
  # whether the first was lost (the window takes it) or the program hangs.
  while kill -0 "$pid" 2>/dev/null && [ $(( $(ms) - bas )) -lt 30000 ]; do sleep 0.01; done
  if kill -0 "$pid" 2>/dev/null; then
    karar=asili
    wine taskkill /im zelva_ormalin.exe >/dev/null 2>&1
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null; else karar=istek_kayboldu; fi
  else
    kapanis=$(( $(ms) - bas ))
  fi
  wait "$pid" 2>/dev/null
  rc=$?
  local gunluk="$k/ormalin_gunluk.txt"
  # A crash counts first, also in a run whose close needed a second request. A run
  # whose window never showed (Wine could not reach the display) says nothing
  # about the close: it is counted apart.
  if [ "$karar" = asili ] && [ -z "$w" ]; then
    karar=acilmadi
  elif [ "$karar" != asili ]; then
    if [ "$rc" -ne 0 ]; then karar="cikis_kodu"
    elif grep -aq 'VEH kod=' "$gunluk" 2>/dev/null; then karar="cokme_izi"
    elif grep -aiqE 'unhandled|page fault|segmentation|backtrace|err:seh' "$k/wine.txt"; then karar="wine_hatasi"
    elif ! grep -aq 'Run bitti (normal cikis)' "$gunluk" 2>/dev/null; then karar="run_bitmedi"
    fi
  fi
  # The last column: whether the awaited caption showed before the close request.
  local goruldu=gorundu
  [ -n "$w" ] || goruldu=gorunmedi
  echo "$tur_adi $rc $kapanis $karar $bekle $goruldu $tekrar"
}

# TURLER="kareler erken" runs only those kinds.
read -r -a TURLER <<<"${TURLER:-erken sabit sekmeler kareler acilir}"

serit() {  # $1 = lane number, $2 = its runs
  local no="$1" adet="$2" x xpid dsp i kok="$IS_KLASORU/serit$1" sonuc="$CIKTI/sonuc_$1"
  mkdir -p "$kok"
  read -r xpid dsp < <(ekran_ac "$no")
  echo "$xpid" >"$kok/ekran.pid"
  export DISPLAY=":$dsp" WINEPREFIX="$kok/onek" WINEDEBUG=fixme-all WINEARCH=win64
  cp -a "$MODEL_ONEK" "$WINEPREFIX"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  wineserver -p >/dev/null 2>&1 || true
  wine wineboot </dev/null >/dev/null 2>&1 || true
  wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
  : >"$sonuc"
  for i in $(seq "$adet"); do
    local k="$kok/tur$i" satir
    satir=$(tur "$k" "${TURLER[$(( (i + no) % ${#TURLER[@]} ))]}")
    echo "$no.$i $satir" >>"$sonuc"
    tarayicilari_bitir "$k"
    case "$satir" in
      *" temiz "*) rm -rf "$k" ;;
      *) mv "$k" "$CIKTI/hata_$no.$i" ;;
    esac
  done
  wineserver -k >/dev/null 2>&1 || true
  timeout 20 wineserver -w >/dev/null 2>&1 || true
  kill "$xpid" 2>/dev/null || true
}

bas=$(ms)
for no in $(seq "$SERIT"); do
  adet=$(( SAYI / SERIT + (no <= SAYI % SERIT ? 1 : 0) ))
  serit "$no" "$adet" &
  SERIT_PIDLERI+=($!)
done
for p in "${SERIT_PIDLERI[@]}"; do wait "$p" || true; done
SERIT_PIDLERI=()
sure=$(( ($(ms) - bas) / 1000 ))

cat "$CIKTI"/sonuc_* >"$CIKTI/sonuc.txt"
grep -v ' temiz ' "$CIKTI/sonuc.txt" || true
n=$(wc -l <"$CIKTI/sonuc.txt")
hata=$(grep -v ' temiz ' "$CIKTI/sonuc.txt" | grep -vc ' acilmadi ' || true)
acilmadi=$(grep -c ' acilmadi ' "$CIKTI/sonuc.txt" || true)
medyan=$(awk '$4 != "-" { print $4 }' "$CIKTI/sonuc.txt" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
for t in "${TURLER[@]}"; do
  awk -v t="$t" '$2 == t { n++; if ($5 != "temiz" && $5 != "acilmadi") h++ } END { printf "  %-9s %d runs, %d faults\n", t, n, h }' "$CIKTI/sonuc.txt"
done
echo "($sure s; every run: $CIKTI/sonuc.txt, as: lane.run kind exit-code close-ms verdict delay-ms caption retries)"
tekrar=$(awk '$8 > 0' "$CIKTI/sonuc.txt" | wc -l)
echo "($tekrar runs needed the close request sent again: Wine's taskkill had not found the program)"
echo "cikis: $n runs, $hata faults ($acilmadi not judged: the window never showed); close request to exit median ${medyan:-?} ms"
