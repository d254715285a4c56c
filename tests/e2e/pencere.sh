#!/usr/bin/env bash
# End to end: the real zelva_ormalin.exe (and the sub-process program built beside
# it, in cef/) under Wine on a display. Starts it from a folder of its own, waits
# for its window, saves a screenshot, closes it through
# the window (a close request, as the close box sends), and checks what the log
# says and in which order.
#   pencere.sh PROGRAM.exe OUTPUT_FOLDER
# Needs DISPLAY and a Wine prefix (scripts/test sets both up). Prints one "ok" or
# "not ok" line per check and ends with "e2e: N passed, M failed".
set -uo pipefail

PROGRAM="$1"
CIKTI="$2"
mkdir -p "$CIKTI"
GECICI="$(mktemp -d)"
PID=""
APID=""
# A program that did not end when asked is stopped, so that no run leaves one behind.
temizle() {
  for p in $PID $APID; do kill -0 "$p" 2>/dev/null && kill -9 "$p" 2>/dev/null; done
  rm -rf "$GECICI"
}
trap temizle EXIT

source "$(dirname "${BASH_SOURCE[0]}")/dogrula.sh"

# The caption once the first tab is up: its title and the program's name.
BASLIK="Yeni sekme - Ormalin"
cp "$PROGRAM" "$GECICI/"
EXE="$GECICI/$(basename "$PROGRAM")"
GUNLUK="$GECICI/ormalin_gunluk.txt"

pencere_bekle() { pencere_bul "^$BASLIK\$" 30 >/dev/null; }

surec_bitti_mi() {  # waits up to 30 s for the Wine process to end
  for _ in $(seq 300); do
    if ! kill -0 "$1" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Texts of the log's entries, without their time stamps and line ends.
metinler() { sed -e 's/\r$//' -e 's/^[0-9-]\{10\} [0-9][0-9].[0-9][0-9].[0-9][0-9]\.[0-9]\{3\}  //' "$GUNLUK"; }

# True when the lines of file $1 appear in the log in that order (others may stand between).
sirayla_var() {
  metinler | awk -v beklenen="$1" '
    BEGIN { n = 0; while ((getline s < beklenen) > 0) b[n++] = s; i = 0 }
    i < n && $0 == b[i] { i++ }
    END { if (i < n) { print "   missing or out of order: " b[i] > "/dev/stderr"; exit 1 } }'
}

# --- The program files ----------------------------------------------------------------
# $1 = program file, $2 = its name in the check lines.
program_dosyasi_dogrula() {
  local dosya="$1" ad="$2" ithal manifest
  ithal=$(x86_64-w64-mingw32-objdump -p "$dosya" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z')
  dogrula "$ad links nothing of the compiler's runtime (static)" \
    bash -c "! grep -qE 'libstdc|libgcc|libwinpthread|mingw' <<<'$ithal'"
  dogrula "$ad is a GUI program, not a console one" \
    bash -c "x86_64-w64-mingw32-objdump -p '$dosya' | grep -q 'Subsystem.*Windows GUI'"
  manifest=$(grep -a -o '<assembly.*</assembly>' <(tr -d '\r\n' <"$dosya") | head -n 1)
  dogrula "$ad: its manifest runs it as the invoker" grep -q 'level="asInvoker"' <<<"$manifest"
  dogrula "$ad: its manifest names Windows 7, 8, 8.1 and 10, one entry each" bash -c '
    m="$1"; for g in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
                     1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
      [ "$(grep -o "$g" <<<"$m" | wc -l)" -eq 1 ] || exit 1; done
    [ "$(grep -o "<supportedOS" <<<"$m" | wc -l)" -eq 4 ]' _ "$manifest"
  dogrula "$ad: its manifest declares no DPI awareness" bash -c "! grep -qi 'dpiaware' <<<'$manifest'"
  ITHAL="$ithal"
}
program_dosyasi_dogrula "$PROGRAM" "the browser"

# --- A start and a close through the window -----------------------------------------
( cd "$GECICI" && exec wine "$EXE" ) >/dev/null 2>&1 &
PID=$!
dogrula "the main window shows with its first tab's caption" pencere_bekle
sleep 1
import -window root "$CIKTI/ormalin_pencere.png" 2>/dev/null
dogrula "a screenshot was saved" test -s "$CIKTI/ormalin_pencere.png"
wine taskkill /im "$(basename "$EXE")" >/dev/null 2>&1
dogrula "a close request through the window ends the program" surec_bitti_mi "$PID"

cat >"$GECICI/beklenen" <<TXT
birim: u_ormalin_gunluk (ilk)
birim: u_ormalin_ana
--- Ormalin basliyor: $(winepath -w "$EXE" 2>/dev/null)
Application.Initialize tamam
TAnaForm.Create: form yaratildi
arayuz kuruldu
menuler kuruldu
TAnaForm.Create tamam; sekme=1
ana form kuruldu, Run
Run bitti (normal cikis)
TXT
dogrula "the log holds the start-up and shutdown lines in order" sirayla_var "$GECICI/beklenen"
dogrula "the first start made the data folder, and the close wrote the session and the settings" \
  test -s "$GECICI/veri/oturum.txt" -a -s "$GECICI/$(basename "$EXE" .exe).ini"
dogrula "the module lines come first, from the log module's to the main window's" \
  test "$(metinler | sed -n '1p')|$(metinler | awk '!/^birim: /{print prev; exit} {prev=$0}')" \
       = "birim: u_ormalin_gunluk (ilk)|birim: u_ormalin_ana"
dogrula "the log is UTF-8 without a byte-order mark, lines end in CR LF" \
  bash -c "[ \"\$(head -c 3 '$GUNLUK' | od -An -tx1 | tr -d ' ')\" != efbbbf ] && ! grep -qv \$'\r\$' '$GUNLUK'"
# The line after the start line: the version shim's, or (at version 6 or more) the next step's.
sonraki_satir() { metinler | awk -v bas="--- Ormalin basliyor: " 'bul { print; exit } index($0, bas) == 1 { bul = 1 }'; }
dogrula "at Wine's own version (6 or more) the version shim logs nothing" \
  test "$(sonraki_satir)" = "Application.Initialize tamam"
cp "$GUNLUK" "$CIKTI/ormalin_gunluk.txt" 2>/dev/null

# --- Under a system that reports Windows XP 64-bit (5.2) ------------------------------
XP="$GECICI/xp"
mkdir -p "$XP"
cp "$PROGRAM" "$XP/"
GUNLUK="$XP/ormalin_gunluk.txt"
XP_ANAHTAR="HKCU\\Software\\Wine\\AppDefaults\\$(basename "$PROGRAM")"
wine reg add "$XP_ANAHTAR" /v Version /d winxp64 /f >/dev/null 2>&1
( cd "$XP" && exec wine "$XP/$(basename "$PROGRAM")" ) >/dev/null 2>&1 &
PID=$!
dogrula "at version 5.2 the main window shows too" pencere_bekle
wine taskkill /im "$(basename "$PROGRAM")" >/dev/null 2>&1
dogrula "at version 5.2 the program ends when asked" surec_bitti_mi "$PID"
wine reg delete "$XP_ANAHTAR" /f >/dev/null 2>&1
dogrula "at version 5.2 the version shim's line follows the start line" \
  test "$(sonraki_satir)" = "Sarnel surum yalani: PEB 5.2 -> 6.1.7601 (yalniz bu surec)"

# --- With the Chromium runtime switched off in the INI file ----------------------------
# The IE module writes the control's emulation value at start-up, under the current
# user, named after the program's file. With no WebView2 loader beside the program
# (and the remote engine off) the first tab gets the IE control, hosted for real, and
# its navigation reaches it; the program ends with nothing left behind.
IE="$GECICI/ie"
mkdir -p "$IE"
cp "$PROGRAM" "$IE/"
printf '[motor]\r\ncef=0\r\nuzak=0\r\n' >"$IE/zelva_ormalin.ini"
GUNLUK="$IE/ormalin_gunluk.txt"
EMULASYON='HKCU\Software\Microsoft\Internet Explorer\Main\FeatureControl\FEATURE_BROWSER_EMULATION'
wine reg delete "$EMULASYON" /v "$(basename "$PROGRAM")" /f >/dev/null 2>&1
( cd "$IE" && exec wine "$IE/$(basename "$PROGRAM")" ) >/dev/null 2>&1 &
PID=$!
dogrula "with [motor] cef=0 the main window shows" pencere_bekle
dogrula "the IE emulation value 11001 is in the registry under the program's name" \
  bash -c "wine reg query '$EMULASYON' /v '$(basename "$PROGRAM")' 2>/dev/null | tr -d '\r' | grep -qi 'REG_DWORD *0x2af9'"
gunlukte_bekle() {  # waits up to 20 s for a log line matching the pattern $1
  for _ in $(seq 200); do
    if metinler 2>/dev/null | grep -q "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}
dogrula "the first tab's navigation reaches the IE control" \
  gunlukte_bekle '^IEMotor\.Git Navigate dondu: .*  hazirlik=[0-4]$'
wine taskkill /im "$(basename "$PROGRAM")" >/dev/null 2>&1
dogrula "with [motor] cef=0 the program ends when asked" surec_bitti_mi "$PID"
printf '%s\n' "motor secimi: CEF ayarla kapali ([motor] cef=0)" \
  "Edge motoru olcumu: WebView2Loader.dll yok ($(winepath -w "$IE" 2>/dev/null)\\WebView2Loader.dll)" \
  "uzak motoru olcumu: uzak ayarla kapali ([motor] uzak=0)" >"$GECICI/beklenen_secim"
dogrula "the choice passes Chromium, Edge and the remote engine by, saying why" sirayla_var "$GECICI/beklenen_secim"
dogrula "each choice logs one line, about the runtime: none of the remote engine's own" \
  bash -c '! grep -q "motor secimi: uzak" "$1"' _ "$GUNLUK"
dogrula "the engine note names IE" bash -c 'metinler() { sed -e "s/\r$//" "$1"; }; metinler "$1" | grep -q "motor: IE / MSHTML (IWebBrowser2)"' _ "$GUNLUK"
printf '%s\n' "birim: u_ormalin_veri" "birim: u_ormalin_motor_ie" "birim: u_ormalin_motor_edge" \
  "birim: u_ormalin_motor" "Run bitti (normal cikis)" >"$GECICI/beklenen_ie"
dogrula "the engine modules start in their order, before the engine choice's" sirayla_var "$GECICI/beklenen_ie"
dogrula "no exception reached the log" bash -c '! grep -q "ISTISNA" "$1"' _ "$GUNLUK"
# Wine runs the program as a Linux process whose command line is the path it was started by.
surec_kalmadi() { ! pgrep -f "$1" >/dev/null; }
dogrula "no process of the program is left" surec_kalmadi "$IE/$(basename "$PROGRAM")"

# --- With a WebView2 loader beside the program and a runtime version -----------------
# The loader is the tests' own (tests/motor_edge/yukleyici), which serves the WebView2
# interfaces as the runtime does: the first tab gets the Edge engine, and the page's
# title, which the loader makes from the address, comes back to the window's caption.
EDGE="$GECICI/edge"
mkdir -p "$EDGE"
cp "$PROGRAM" "$EDGE/"
cp "$(dirname "$PROGRAM")/tests/edge_win32_test/WebView2Loader.dll" "$EDGE/" 2>/dev/null
printf '[motor]\r\ncef=0\r\n' >"$EDGE/zelva_ormalin.ini"
GUNLUK="$EDGE/ormalin_gunluk.txt"
EDGE_ANAHTAR='HKCU\Software\Microsoft\EdgeUpdate\Clients\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}'
wine reg add "$EDGE_ANAHTAR" /v pv /d 1.2.3 /f >/dev/null 2>&1
( cd "$EDGE" && exec wine "$EDGE/$(basename "$PROGRAM")" ) >/dev/null 2>&1 &
PID=$!
baslik_bekle() { pencere_bul "^$1\$" 20 >/dev/null; }
dogrula "with a loader and a version the page's title reaches the caption through the Edge engine" \
  baslik_bekle "Baslik https://www.zelva.com.tr/ - Ormalin"
wine taskkill /im "$(basename "$PROGRAM")" >/dev/null 2>&1
dogrula "with the Edge engine the program ends when asked" surec_bitti_mi "$PID"
wine reg delete "$EDGE_ANAHTAR" /f >/dev/null 2>&1
printf '%s\n' "Edge motoru olcumu: WebView2 Runtime 1.2.3" \
  "motor secimi: motor: Edge / Chromium (WebView2 Runtime 1.2.3)" >"$GECICI/beklenen_edge"
dogrula "the Edge check finds the runtime and the note names Edge" sirayla_var "$GECICI/beklenen_edge"
dogrula "no exception reached the log with the Edge engine" bash -c '! grep -q "ISTISNA" "$1"' _ "$GUNLUK"
dogrula "no process of the program is left after the Edge engine" surec_kalmadi "$EDGE/$(basename "$PROGRAM")"

# --- Started by the Chromium runtime as one of its sub-processes ----------------------
# With the runtime folder beside the program and a "--type=" switch, the process does
# the runtime's work and ends: only the module lines, no window.
ALT="$GECICI/alt"
mkdir -p "$ALT/cef"
cp "$PROGRAM" "$ALT/"
: >"$ALT/cef/libcef.dll"
GUNLUK="$ALT/ormalin_gunluk.txt"
( cd "$ALT" && exec wine "$ALT/$(basename "$PROGRAM")" --type=renderer ) >/dev/null 2>&1 &
APID=$!
dogrula "a runtime sub-process ends by itself" surec_bitti_mi "$APID"
wait "$APID"; kod=$?
dogrula "a runtime sub-process ends with exit code 0" test "$kod" -eq 0
dogrula "a runtime sub-process writes only the module lines" \
  bash -c '[ -s "$1" ] && ! grep -qv "^birim: " <(sed -e "s/\r$//" -e "s/^.\{25\}//" "$1")' _ "$GUNLUK"
dogrula "a runtime sub-process shows no window" \
  bash -c "! xdotool search --name '^$BASLIK\$' >/dev/null 2>&1"

# --- The sub-process program ----------------------------------------------------------
# Built into the runtime folder beside the browser. Without a runtime it only starts
# and ends, whether started by hand or with the runtime's switches, and writes nothing.
ALTP="$(dirname "$PROGRAM")/cef/zelva_cef_alt.exe"
dogrula "the sub-process program lies in the build's runtime folder" test -f "$ALTP"
program_dosyasi_dogrula "$ALTP" "the sub-process program"
dogrula "the sub-process program uses no window library" \
  bash -c "! grep -qE 'user32|gdi32|comctl32|ole32|oleaut32' <<<'$ITHAL'"
TEMP_W=$(wine cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')
TEMP_U=$(winepath -u "$TEMP_W" 2>/dev/null)
CA="$GECICI/cef_alt"
mkdir -p "$CA"
cp "$ALTP" "$CA/"
rm -f "$TEMP_U/zelva_cef_alt_tani.txt"
for anahtar in "" "--type=renderer"; do
  ne="started by hand"
  [ -n "$anahtar" ] && ne="started with $anahtar"
  ( cd "$CA" && exec wine "$CA/zelva_cef_alt.exe" $anahtar ) >/dev/null 2>&1 &
  APID=$!
  dogrula "the sub-process program $ne ends by itself" surec_bitti_mi "$APID"
  wait "$APID"; kod=$?
  dogrula "the sub-process program $ne ends with exit code 0" test "$kod" -eq 0
  dogrula "the sub-process program $ne writes nothing" \
    bash -c '[ -d "$1" ] && [ ! -e "$1/zelva_cef_alt_tani.txt" ] && [ "$(ls -A "$2")" = zelva_cef_alt.exe ]' \
    _ "$TEMP_U" "$CA"
done

echo "e2e: $gecen passed, $kalan failed"
[ "$kalan" -eq 0 ]
