# Shared by scripts/start and scripts/test: installs what is missing, builds, and
# sets up Wine and a virtual display. Sourced, not run.
set -euo pipefail

KOK="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Parallel jobs: at most 8, or ORMALIN_JOBS when set (several builds sharing one machine).
IS=${ORMALIN_JOBS:-$(( $(nproc) > 8 ? 8 : $(nproc) ))}

# Debian packages the build and the tests use.
PAKETLER=(cmake ninja-build g++ make libgtest-dev libgmock-dev googletest libbenchmark-dev
          mingw-w64 wine wine64 fonts-wine xvfb x11-utils xdotool imagemagick procps nodejs chromium
          nlohmann-json3-dev libstb-dev nsis zip unzip python3)

bagimliliklar() {
  local eksik=() p
  for p in "${PAKETLER[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || eksik+=("$p")
  done
  if ((${#eksik[@]})); then
    echo ">> installing: ${eksik[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${eksik[@]}" >/dev/null
  fi
}

# A session file on standard output, as the browser writes it: one island, "Genel",
# and four tabs of $1?1 to $1?4, each titled $2, the second one active.
dort_sekmeli_oturum() {  # $1 = page address, $2 = title
  local i aktif
  printf '\xEF\xBB\xBF# Ormalin oturum\r\n'
  printf 'ada\t1\tGenel\t0\t1\r\n'
  for i in 1 2 3 4; do
    aktif=0; [ "$i" -eq 2 ] && aktif=1
    printf 'sekme\t1\t%s?%d\t%s\t0\t%d\r\n' "$1" "$i" "$2" "$aktif"
  done
}

yerel_derle() {  # $1 = build folder under build/, then extra cmake options
  local klasor="$KOK/build/$1"; shift
  cmake -S "$KOK" -B "$klasor" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
  cmake --build "$klasor" -j"$IS"
}

# Builds every target, or only those named in HEDEFLER (space-separated).
capraz_derle() {
  cmake -S "$KOK" -B "$KOK/build/win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$KOK/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  # shellcheck disable=SC2086
  cmake --build "$KOK/build/win" -j"$IS" ${HEDEFLER:+--target $HEDEFLER}
}

# A Wine prefix of the project's own, made once, and a wineserver kept warm: a Wine
# process costs seconds without one and a tenth of a second with one.
# Call it with DISPLAY set: Wine binds its desktop process to the display it first
# sees, for as long as the server lives, so a server left from an earlier run (whose
# display may be gone) is stopped first. The prefix is this tree's own.
wine_hazirla() {
  export WINEPREFIX="$KOK/build/wineprefix" WINEDEBUG=-all WINEARCH=win64
  wineserver -k >/dev/null 2>&1 || true
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo ">> making the Wine prefix (once)"
    # Wine's optional add-ons would be offered for download; nothing here may reach out.
    WINEDLLOVERRIDES="mscoree=;mshtml=" wine wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
    # No window manager runs on a virtual display: Wine then draws the windows'
    # frames and captions itself, as a user would see them.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 || true
    wineserver -w || true
  fi
  # Wine draws the caption buttons from its symbol font, Marlett (without it they
  # show as the letters "0 1 r"). Debian's Wine looks for its own fonts beside its
  # data folder, not in fonts-wine's folder: the prefix's Fonts folder, which Wine
  # reads first, is given the font.
  local marlett=/usr/share/wine/fonts/marlett.ttf fontlar="$WINEPREFIX/drive_c/windows/Fonts"
  if [ -f "$marlett" ] && [ -d "$fontlar" ] && [ ! -f "$fontlar/marlett.ttf" ]; then cp "$marlett" "$fontlar/"; fi
  wineserver -p >/dev/null 2>&1 || true
  # Wine's services and its desktop process start with the first program that
  # needs them and live as long as the server; started here, with no output, they
  # do not hold on to a test runner's pipes (ctest would wait for them to close).
  wine wineboot </dev/null >/dev/null 2>&1 || true
  wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
}

# A virtual display when there is none; its number goes to DISPLAY.
XVFB_PID=""
ekran_hazirla() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  local n
  for n in $(seq 90 120); do
    if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      if xdpyinfo >/dev/null 2>&1; then return 0; fi
      sleep 0.1
    done
  done
  echo "!! no virtual display could be started" >&2
  return 1
}

# Ends the Wine server of the prefix, then the virtual display, if we made one.
ekran_kapat() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}
