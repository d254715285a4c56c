#!/usr/bin/env bash
# End to end: the release as a Windows user gets it (scripts/dagit), under Wine, in a
# Wine prefix of its own made for the run (the shared one is not touched).
#   kurulum.sh INSTALLER.exe ZIP DENETCI.exe OUTPUT_FOLDER
# DENETCI.exe (tests/kurulum) reads version resources, icons and shortcuts through
# the system's functions. Needs DISPLAY and makensis. Prints one "ok" or "not ok"
# line per check and ends with "kurulum: N passed, M failed".
set -uo pipefail

KURULUM="$(realpath "$1")"
ZIP="$(realpath "$2")"
DENETCI="$(realpath "$3")"
CIKTI="$4"
mkdir -p "$CIKTI"
KOK="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GECICI="$(mktemp -d)"
KILITLI=""
PIDLER=()
temizle() {
  local p
  for p in "${PIDLER[@]}"; do kill -0 "$p" 2>/dev/null && kill -9 "$p" 2>/dev/null; done
  wineserver -k >/dev/null 2>&1
  [ -n "$KILITLI" ] && { chattr -i "$KILITLI" 2>/dev/null; chmod 755 "$KILITLI" 2>/dev/null; }
  rm -rf "$GECICI"
}
trap temizle EXIT

source "$(dirname "${BASH_SOURCE[0]}")/dogrula.sh"

# --- A Wine prefix of the run's own --------------------------------------------------
# Shortcuts made in it must not reach the Linux desktop's menus (winemenubuilder).
export WINEPREFIX="$GECICI/onek" WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
wine wineboot -i >/dev/null 2>&1
wineserver -w
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
ortam() { wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'; }
YEREL_W="$(ortam LOCALAPPDATA)"
APPDATA_W="$(ortam APPDATA)"
linux_yolu() { winepath -u "$1" 2>/dev/null | sed 's:/$::'; }
VARSAYILAN_W="$YEREL_W\\Programs\\Ormalin"
VARSAYILAN="$(linux_yolu "$VARSAYILAN_W")"
KISAYOL_W="$APPDATA_W\\Microsoft\\Windows\\Start Menu\\Programs\\Ormalin.lnk"
KISAYOL="$(linux_yolu "$KISAYOL_W")"
KALDIR_ANAHTARI='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ormalin'
TARAYICI_ANAHTARI='HKCU\Software\Clients\StartMenuInternet\Ormalin'
IE_EMULASYON='HKCU\Software\Microsoft\Internet Explorer\Main\FeatureControl\FEATURE_BROWSER_EMULATION'

# A registry value's data ($1 key under HKCU\, $2 value name; empty $2: the default value).
deger() { wine "$DENETCI" kayit "${1#HKCU\\}\\$2" 2>/dev/null | tr -d '\r' | sed -n 's/^deger=//p'; }
anahtar_var() { wine reg query "$1" >/dev/null 2>&1; }
deger_var() { wine reg query "$1" /v "$2" >/dev/null 2>&1; }
# The checker's value $2 ("name=value" lines) for command $1 on file $3.
oku() { wine "$DENETCI" "$1" "$3" 2>/dev/null | tr -d '\r' | sed -n "s/^$2=//p" | head -n 1; }

# The installer, silently, its further arguments as one command line (unquoted:
# /D= must be the last thing on it, as it stands, spaces and all).
kur() { timeout 120 wine "$DENETCI" calistir "$(winepath -w "$KURULUM")" "/S${1:+ $1}" >/dev/null 2>&1; }
# The uninstaller of the install in $1 (a Linux path), run from a copy outside it,
# as the uninstaller itself does, but waited for: its exit code is the answer.
kaldir() {
  local klasor="$1"; shift
  mkdir -p "$GECICI/kaldirici"
  cp "$klasor/kaldir.exe" "$GECICI/kaldirici/" || return 9
  timeout 120 wine "$DENETCI" calistir "$(winepath -w "$GECICI/kaldirici/kaldir.exe")" "$* _?=$(winepath -w "$klasor")" \
    >/dev/null 2>&1
}

# The browser from a folder (Linux path), on the Edge-free, remote-free IE engine so
# that it needs nothing from outside; its process id goes to PIDLER.
BASLIK="Ormalin\$"
baslat() {
  local klasor="$1"; shift
  [ -f "$klasor/zelva_ormalin.ini" ] || printf '[motor]\r\ncef=0\r\nuzak=0\r\n' >"$klasor/zelva_ormalin.ini"
  ( cd "$klasor" && exec wine "$klasor/zelva_ormalin.exe" "$@" ) >/dev/null 2>&1 &
  BPID=$!
  PIDLER+=("$BPID")
}
bitti_mi() {  # waits up to 30 s for the process $1 to end
  local _
  for _ in $(seq 300); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}
kapat() { wine taskkill /im zelva_ormalin.exe >/dev/null 2>&1; bitti_mi "$BPID"; }
gunluk_metni() { sed -e 's/\r$//' -e 's/^[0-9-]\{10\} [0-9:.]\{12\}  //' "$1/ormalin_gunluk.txt" 2>/dev/null; }
gunlukte() { gunluk_metni "$1" | grep -qxF -- "$2"; }

# The version the about box and the status bar show, as the program holds them.
ABOUT=$(unzip -p "$ZIP" Ormalin/zelva_ormalin.exe | strings -el | sed -n 's/^Surum \([0-9][^ ]*\)$/\1/p' | head -n 1)
DURUM=$(unzip -p "$ZIP" Ormalin/zelva_ormalin.exe | strings -el | sed -n 's/^Ormalin \([0-9][^ ]*\)$/\1/p' | head -n 1)
SAYILAR="$(echo "$ABOUT" | sed 's/+.*//').0"
echo "# the about box's version: ${ABOUT:-?}"

# --- An older build first, with a settings file and a bookmark -----------------------
# The user's files as they stand now, and whether they still stand so.
ayarlari_sakla() { cp "$VARSAYILAN/zelva_ormalin.ini" "$VARSAYILAN/veri/yerimleri.txt" "$GECICI/"; }
ayarlar_yerinde() {
  cmp -s "$GECICI/zelva_ormalin.ini" "$VARSAYILAN/zelva_ormalin.ini" &&
    cmp -s "$GECICI/yerimleri.txt" "$VARSAYILAN/veri/yerimleri.txt"
}
# Made from the same programs with an older version, as an upgrade meets it.
mkdir -p "$GECICI/eski"
unzip -q "$ZIP" -d "$GECICI/eski"
ESKI="$GECICI/eski/kurulum.exe"
makensis -V1 -INPUTCHARSET UTF8 -DSURUM="0.4.1+ESKI" -DSURUM_SAYI="0.4.1.0" -DKAYNAK="$GECICI/eski/Ormalin" \
  -DCIZIM="$KOK/build/win/surum" -DCIKTI="$ESKI" "$KOK/paket/ormalin.nsi" >/dev/null
timeout 120 wine "$ESKI" /S >/dev/null 2>&1
dogrula "the older build installs silently" test "$(deger "$KALDIR_ANAHTARI" DisplayVersion)" = "0.4.1+ESKI"
printf '[ormalin]\r\nev=https://ornek.org/ev\r\n[motor]\r\ncef=0\r\nuzak=0\r\n' >"$VARSAYILAN/zelva_ormalin.ini"
mkdir -p "$VARSAYILAN/veri"
printf '\xef\xbb\xbfOrnek sayfa\thttps://ornek.org/\r\n' >"$VARSAYILAN/veri/yerimleri.txt"
ayarlari_sakla

# --- This build over it, silently ----------------------------------------------------
kur; KOD=$?
dogrula "the installer runs silently, with no rights beyond the user's (exit code $KOD)" test "$KOD" -eq 0
dogrula "it installs into the user's programs folder, the runtime folder beside the browser" \
  test -f "$VARSAYILAN/zelva_ormalin.exe" -a -f "$VARSAYILAN/cef/zelva_cef_alt.exe" -a -f "$VARSAYILAN/kaldir.exe" \
  -a -f "$VARSAYILAN/BENIOKU.txt" -a -f "$VARSAYILAN/LISANS.txt"
dogrula "the installed programs are the zip's, byte for byte" bash -c \
  "unzip -p '$ZIP' Ormalin/zelva_ormalin.exe | cmp -s - '$VARSAYILAN/zelva_ormalin.exe' &&
   unzip -p '$ZIP' Ormalin/cef/zelva_cef_alt.exe | cmp -s - '$VARSAYILAN/cef/zelva_cef_alt.exe'"
dogrula "the upgrade keeps the settings file and the bookmarks" ayarlar_yerinde

# --- Version resources, read back through the system's version functions -------------
for p in zelva_ormalin.exe cef/zelva_cef_alt.exe; do
  dogrula "$p: the version resource's product version is the about box's ($ABOUT)" \
    test -n "$ABOUT" -a "$(oku surum ProductVersion "$VARSAYILAN/$p")" = "$ABOUT"
  dogrula "$p: its file version and its four numbers say the same" \
    test "$(oku surum FileVersion "$VARSAYILAN/$p")|$(oku surum sayilar "$VARSAYILAN/$p")" = "$ABOUT|$SAYILAR"
  dogrula "$p: product name, description and copyright" bash -c '
    [ "$1" = Ormalin ] && [ -n "$2" ] && [[ "$3" == Copyright*Zelva ]]' _ \
    "$(oku surum ProductName "$VARSAYILAN/$p")" "$(oku surum FileDescription "$VARSAYILAN/$p")" \
    "$(oku surum LegalCopyright "$VARSAYILAN/$p")"
done
dogrula "the status bar's version is the about box's" test "$DURUM" = "$ABOUT"
dogrula "the installer carries the same version" test "$(oku surum ProductVersion "$KURULUM")" = "$ABOUT"
SIMGE=$(wine "$DENETCI" simge "$VARSAYILAN/zelva_ormalin.exe" 2>/dev/null | tr -d '\r')
dogrula "the browser's icon has 16, 24, 32 and 48 as 32-bit bitmaps and 256 as PNG" test \
  "$(grep '^boyut=' <<<"$SIMGE" | tr '\n' ' ')" = "boyut=16 32bit bmp boyut=24 32bit bmp boyut=32 32bit bmp boyut=48 32bit bmp boyut=256 32bit png "
dogrula "the system loads it at the small and the big size" test \
  "$(grep '^yuklenen=' <<<"$SIMGE" | tr '\n' ' ')" = "yuklenen=16 var yuklenen=32 var "
dogrula "the installer shows the same icon" test \
  "$(wine "$DENETCI" simge "$KURULUM" 2>/dev/null | tr -d '\r' | grep '^boyut=' | tr '\n' ' ')" = \
  "$(grep '^boyut=' <<<"$SIMGE" | tr '\n' ' ')"

# --- The shortcut and the list of installed programs --------------------------------
EXE_W="$VARSAYILAN_W\\zelva_ormalin.exe"
dogrula "the Start menu has the shortcut" test -f "$KISAYOL"
dogrula "the shortcut starts the installed browser in its folder, with its icon" test \
  "$(oku kisayol hedef "$KISAYOL")|$(oku kisayol klasor "$KISAYOL")|$(oku kisayol simge "$KISAYOL")" \
  = "$EXE_W|$VARSAYILAN_W|$EXE_W,0"
dogrula "the uninstall entry: name, version, publisher, icon and folder" test \
  "$(deger "$KALDIR_ANAHTARI" DisplayName)|$(deger "$KALDIR_ANAHTARI" DisplayVersion)|$(deger "$KALDIR_ANAHTARI" Publisher)|$(deger "$KALDIR_ANAHTARI" DisplayIcon)|$(deger "$KALDIR_ANAHTARI" InstallLocation)" \
  = "Ormalin|$ABOUT|Zelva|$EXE_W,0|$VARSAYILAN_W"
dogrula "the uninstall entry names the uninstaller, and its silent form" test \
  "$(deger "$KALDIR_ANAHTARI" UninstallString)|$(deger "$KALDIR_ANAHTARI" QuietUninstallString)" \
  = "\"$VARSAYILAN_W\\kaldir.exe\"|\"$VARSAYILAN_W\\kaldir.exe\" /S"
# The size in KB, within a few KB of the programs and texts it wrote.
BOY_KB=$(( $(deger "$KALDIR_ANAHTARI" EstimatedSize) ))
GERCEK_KB=$(( $(du -b --apparent-size -c "$VARSAYILAN"/*.exe "$VARSAYILAN"/*.txt "$VARSAYILAN/cef"/*.exe | tail -n 1 | cut -f1) / 1024 ))
dogrula "the uninstall entry's size ($BOY_KB KB) is what was installed ($GERCEK_KB KB)" \
  test "$BOY_KB" -ge $((GERCEK_KB - GERCEK_KB / 10)) -a "$BOY_KB" -le $((GERCEK_KB + GERCEK_KB / 10))
dogrula "a silent install leaves the default-programs list alone" bash -c \
  "! wine reg query 'HKCU\\Software\\RegisteredApplications' /v Ormalin >/dev/null 2>&1"

# --- The installed browser starts and shows its window with its icon -----------------
baslat "$VARSAYILAN"
W=$(pencere_bul "$BASLIK" 30)
dogrula "the installed browser shows its window" test -n "$W"
dogrula "its log names the installed program" gunlukte "$VARSAYILAN" "--- Ormalin basliyor: $EXE_W"
# The window's icons as Wine hands them to the display (ARGB, 32 x 32 first): white
# on the bar at the centre, red between the ring and the edge.
simge_pikseli() {  # $1 x, $2 y: the ARGB value of the 32 x 32 icon
  xprop -id "$W" 32c _NET_WM_ICON 2>/dev/null | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n' |
    awk -v x="$1" -v y="$2" 'NR == 1 && $0 != 32 { exit } NR == 3 + y * 32 + x { printf "%08X", $0; exit }'
}
# Wine may hand the icons over a moment after the window shows.
for _ in $(seq 50); do
  PIKSELLER="$(simge_pikseli 16 16) $(simge_pikseli 3 16)"
  [[ "$PIKSELLER" =~ ^FFFFFFFF\ FF ]] && break
  sleep 0.1
done
dogrula "the window's icon is the browser's own (white bar, red square: $PIKSELLER)" bash -c '
  [[ "$1" =~ ^FFFFFFFF\ FF[C-F][0-9A-F][0-4][0-9A-F][0-5][0-9A-F]$ ]]' _ "$PIKSELLER"
dogrula "the window has the small icon too (16 x 16 in the same list)" bash -c \
  "xprop -id '$W' _NET_WM_ICON 2>/dev/null | grep -q 'Icon (16 x 16)'"
import -window root "$CIKTI/kurulum_pencere.png" 2>/dev/null

# --- Uninstalling while the browser runs: a clear refusal, nothing removed ----------
kaldir "$VARSAYILAN" /S; KOD=$?
dogrula "a silent uninstall while the browser runs refuses (exit code $KOD)" test "$KOD" -eq 3
dogrula "... and removes nothing: programs, shortcut, entry" test -f "$VARSAYILAN/zelva_ormalin.exe" \
  -a -f "$VARSAYILAN/cef/zelva_cef_alt.exe" -a -f "$VARSAYILAN/kaldir.exe" -a -f "$KISAYOL"
dogrula "... and the uninstall entry stays" anahtar_var "$KALDIR_ANAHTARI"
kur; KOD=$?
dogrula "installing over the running browser refuses too (exit code $KOD), leaving its files" \
  bash -c '[ "$1" -eq 3 ] && unzip -p "$2" Ormalin/zelva_ormalin.exe | cmp -s - "$3/zelva_ormalin.exe"' _ \
  "$KOD" "$ZIP" "$VARSAYILAN"
# Without /S the user is told why, in a message box of the uninstaller.
( exec wine "$VARSAYILAN/kaldir.exe" ) >/dev/null 2>&1 &
PIDLER+=("$!")
# A loaded machine may take long to start the uninstaller's copy of itself in the
# temporary folder (the one that asks); what windows there were is kept if none came.
MESAJ=$(pencere_bul "^Ormalin .*(Uninstall|Kald)" 90)
[ -n "$MESAJ" ] || xdotool search --name . getwindowname %@ >"$CIKTI/kurulum_pencereler.txt" 2>/dev/null
dogrula "without /S it says so in a message box" test -n "$MESAJ"
import -window root "$CIKTI/kurulum_calisirken.png" 2>/dev/null
[ -n "$MESAJ" ] && xdotool key --window "$MESAJ" Return 2>/dev/null
sleep 2
dogrula "... and after it, the program files are still there" test -f "$VARSAYILAN/zelva_ormalin.exe" -a -f "$VARSAYILAN/kaldir.exe"
dogrula "the browser closes when asked" kapat

# --- The default-programs page's registration, and its command line -------------------
kur /VARSAYILANPROGRAM
SINIF='HKCU\Software\Classes\OrmalinHTML'
dogrula "registered: the browser's capabilities in the default-programs list" test \
  "$(deger 'HKCU\Software\RegisteredApplications' Ormalin)" = 'Software\Clients\StartMenuInternet\Ormalin\Capabilities'
dogrula "registered: http, https and .html go to the browser's class" test \
  "$(deger "$TARAYICI_ANAHTARI\\Capabilities\\URLAssociations" http)|$(deger "$TARAYICI_ANAHTARI\\Capabilities\\URLAssociations" https)|$(deger "$TARAYICI_ANAHTARI\\Capabilities\\FileAssociations" .html)" \
  = "OrmalinHTML|OrmalinHTML|OrmalinHTML"
KOMUT=$(deger "$SINIF\\shell\\open\\command" "")
dogrula "the class's command gives the address as the first argument" test "$KOMUT" = "\"$EXE_W\" \"%1\""
dogrula "the registration's name, icon and Start-menu entry" test \
  "$(deger "$TARAYICI_ANAHTARI\\Capabilities" ApplicationName)|$(deger "$TARAYICI_ANAHTARI\\Capabilities" ApplicationIcon)|$(deger "$TARAYICI_ANAHTARI\\shell\\open\\command" "")" \
  = "Ormalin|$EXE_W,0|\"$EXE_W\""
# The browser started as the system would for a link: it takes the address.
baslat "$VARSAYILAN" "https://ornek.org/baglanti"
pencere_bul "$BASLIK" 30 >/dev/null
sleep 1
dogrula "started by the registered command line, the browser takes the address" \
  gunlukte "$VARSAYILAN" "komut satiri adresi: https://ornek.org/baglanti"
kapat
dogrula "the browser kept the home page of the settings file it found" \
  bash -c "tr -d '\r' <'$VARSAYILAN/zelva_ormalin.ini' | grep -qix 'ev=https://ornek.org/ev'"
# The browser wrote its settings as it closed: these are the files to keep.
ayarlari_sakla

# --- Uninstalling silently, keeping the user's data -----------------------------------
kaldir "$VARSAYILAN" /S; KOD=$?
dogrula "a silent uninstall succeeds (exit code $KOD)" test "$KOD" -eq 0
KALAN=$(cd "$VARSAYILAN" 2>/dev/null && find . -type f ! -path './veri/*' ! -name zelva_ormalin.ini | sort | tr '\n' ' ')
dogrula "it leaves no program file of ours (left: ${KALAN:-nothing})" test -z "$KALAN"
dogrula "it removes the shortcut" test ! -e "$KISAYOL"
dogrula "it removes the uninstall entry and the registration" bash -c '
  for k in "$@"; do wine reg query "$k" >/dev/null 2>&1 && exit 1; done; exit 0' _ \
  "$KALDIR_ANAHTARI" "$TARAYICI_ANAHTARI" "$SINIF"
dogrula "it removes the values the browser and the installer wrote elsewhere" bash -c "
  ! wine reg query 'HKCU\\Software\\RegisteredApplications' /v Ormalin >/dev/null 2>&1 &&
  ! wine reg query '$IE_EMULASYON' /v zelva_ormalin.exe >/dev/null 2>&1"
dogrula "it keeps the settings and the bookmarks, unchanged, by default" ayarlar_yerinde
dogrula "the data folder the browser made is kept too" test -s "$VARSAYILAN/veri/oturum.txt"

# --- Reinstalling keeps them; /VERISIL removes them ------------------------------------
kur
dogrula "a new install uses the kept settings and bookmarks" ayarlar_yerinde
kaldir "$VARSAYILAN" /S /VERISIL
dogrula "uninstalling with /VERISIL leaves nothing of the install folder" test ! -e "$VARSAYILAN"

# --- A folder with spaces and non-ASCII letters ----------------------------------------
OZEL_W='C:\Program Dosyaları Ğüş\Ormalin Tarayıcı'
OZEL="$(linux_yolu "$OZEL_W")"
kur "/D=$OZEL_W"; KOD=$?
dogrula "installing into '$OZEL_W' succeeds (exit code $KOD)" test "$KOD" -eq 0 -a -f "$OZEL/zelva_ormalin.exe"
# The shortcut's folder and icon are read back as they were written; its target is
# not: Wine's shortcut writer keeps the target's path only in the system's ANSI code
# page (where "ı" and "Ğ" become "i" and "G"), the system's own writes it in Unicode too.
OKUNAN="$(oku kisayol klasor "$KISAYOL")|$(oku kisayol simge "$KISAYOL")|$(deger "$KALDIR_ANAHTARI" InstallLocation)"
dogrula "the shortcut and the entry name that folder ($OKUNAN)" \
  test "$OKUNAN" = "$OZEL_W|$OZEL_W\\zelva_ormalin.exe,0|$OZEL_W"
baslat "$OZEL"
dogrula "the browser starts from there" test -n "$(pencere_bul "$BASLIK" 30)"
dogrula "its log names the program's path, letters intact" gunlukte "$OZEL" "--- Ormalin basliyor: $OZEL_W\\zelva_ormalin.exe"
kapat
kaldir "$OZEL" /S /VERISIL; KOD=$?
KALAN=$(find "$OZEL" "$KISAYOL" 2>/dev/null | tr '\n' ' ')
dogrula "uninstalling it leaves nothing (exit code $KOD; left: ${KALAN:-nothing})" test "$KOD" -eq 0 -a -z "$KALAN"

# --- A read-only folder --------------------------------------------------------------
# Read-only for this user; root passes by permissions, so the folder is also made
# immutable when that is possible.
KILITLI="$GECICI/onek/drive_c/Kilitli"
mkdir -p "$KILITLI"
chmod 555 "$KILITLI"
if touch "$KILITLI/.deneme" 2>/dev/null; then rm -f "$KILITLI/.deneme"; chattr +i "$KILITLI" 2>/dev/null; fi
if touch "$KILITLI/.deneme" 2>/dev/null; then
  rm -f "$KILITLI/.deneme"
  echo "# skipped: no folder could be made read-only here"
else
  kur '/D=C:\Kilitli'; KOD=$?
  dogrula "installing into a read-only folder stops with its own exit code ($KOD)" test "$KOD" -eq 4
  dogrula "... writes nothing there and leaves no entry or shortcut" bash -c \
    "[ -z \"\$(ls -A '$KILITLI')\" ] && [ ! -e '$KISAYOL' ] && ! wine reg query '$KALDIR_ANAHTARI' >/dev/null 2>&1"
fi

# --- The portable zip -----------------------------------------------------------------
TASINABILIR="$GECICI/onek/drive_c/Tasinabilir Ormalin"
mkdir -p "$TASINABILIR"
unzip -q "$ZIP" -d "$TASINABILIR"
dogrula "the zip holds both programs in their folders, the user text and the licence" test \
  "$(unzip -Z1 "$ZIP" | grep -v '/$' | sort | tr '\n' ' ')" = \
  "Ormalin/BENIOKU.txt Ormalin/LISANS.txt Ormalin/cef/zelva_cef_alt.exe Ormalin/zelva_ormalin.exe "
dogrula "the user text is in Turkish and English, with the version, and says where the settings live" bash -c '
  t=$(tr -d "\r" <"$1"); grep -q "^TURKCE" <<<"$t" && grep -q "^ENGLISH" <<<"$t" && grep -qF "$2" <<<"$t" &&
  grep -q "zelva_ormalin.ini" <<<"$t" && grep -q "APPDATA" <<<"$t" && grep -q "\[motor\]" <<<"$t"' _ \
  "$TASINABILIR/Ormalin/BENIOKU.txt" "$ABOUT"
baslat "$TASINABILIR/Ormalin"
dogrula "unpacked, the browser shows its window" test -n "$(pencere_bul "$BASLIK" 30)"
kapat
dogrula "it keeps its settings and its data beside the program" \
  test -s "$TASINABILIR/Ormalin/zelva_ormalin.ini" -a -s "$TASINABILIR/Ormalin/veri/oturum.txt"
dogrula "and nothing in the user's profile" test ! -e "$(linux_yolu "$APPDATA_W")/Ormalin"

echo "# sizes: installer $(stat -c %s "$KURULUM"), zip $(stat -c %s "$ZIP")," \
  "browser $(unzip -l "$ZIP" Ormalin/zelva_ormalin.exe | awk 'NR == 4 { print $1 }')," \
  "sub-process program $(unzip -l "$ZIP" Ormalin/cef/zelva_cef_alt.exe | awk 'NR == 4 { print $1 }') bytes"
echo "kurulum: $gecen passed, $kalan failed"
[ "$kalan" -eq 0 ]
