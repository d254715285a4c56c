#!/usr/bin/env bash
# End to end: an island kept as a container, with the remote engine over Debian's
# Chromium under Wine. A session of two islands, the second a container, with the
# same site (a loopback server of this script's own) in tabs of both: a cookie
# the site sets in the plain island is not seen in the container, the one it sets
# in the container does not reach the plain island, and a second tab of the plain
# island sees the first one's. Each page reads its cookies and shows them in its
# title, which reaches the window's caption. Then the flag is still in the session
# file, and the log says the container's context was made. The container's cookie
# (a persistent one) is kept in a file of the data folder that holds no cookie in
# the clear; after a restart the container's tab sees it again, and the plain
# island's tab still does not.
#   ada_cerez.sh PROGRAM.exe OUTPUT_FOLDER
# Needs DISPLAY, a Wine prefix and /usr/bin/chromium (scripts/test sets them up).
# Ends with "ada_cerez: N passed, M failed".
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

if [ ! -x /usr/bin/chromium ]; then
  echo "not ok - Debian's chromium is installed"; echo "ada_cerez: 0 passed, 1 failed"; exit 1
fi

cp "$PROGRAM" "$GECICI/"
EXE="$GECICI/$(basename "$PROGRAM")"
GUNLUK="$GECICI/ormalin_gunluk.txt"
PROFIL="$GECICI/veri/uzak"
mkdir -p "$GECICI/veri"

# The site: one page for every path. With ?yaz=X it sets the cookie k=X; its title
# names the cookies it found before, and those after.
cat >"$GECICI/sunucu.py" <<'PY'
import http.server, sys
SAYFA = b"""<!doctype html><html><head><title>yukleniyor</title></head>
<body style="background:#fff;font:24px sans-serif"><p id="p"></p><script>
const once = document.cookie || 'yok';
const yaz = new URLSearchParams(location.search).get('yaz');
if (yaz) document.cookie = 'k=' + yaz + '; path=/; max-age=3600';
document.title = 'once ' + once + ' sonra ' + (document.cookie || 'yok');
document.getElementById('p').textContent = document.title;
</script></body></html>"""
class Sayfa(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(SAYFA)))
        self.end_headers()
        self.wfile.write(SAYFA)
    def log_message(self, *a):
        pass
s = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Sayfa)
print(s.server_address[1], flush=True)
s.serve_forever()
PY
python3 "$GECICI/sunucu.py" >"$GECICI/port" 2>/dev/null &
SUNUCU=$!
for _ in $(seq 50); do [ -s "$GECICI/port" ] && break; sleep 0.1; done
PORT=$(head -n 1 "$GECICI/port")
SITE="http://127.0.0.1:$PORT/"

# Genel (plain): the site setting k=genel, active; Kap (a container): the site
# setting k=$DEGER; Genel again: the site, reading only. Ctrl+Tab walks them in order.
DEGER=kapdeger4729
CEREZ_DOSYASI="$GECICI/veri/ayri_cerez_ada2.txt"
{
  printf '\xEF\xBB\xBF# Ormalin oturum\r\n'
  printf 'ada\t1\tGenel\t0\t1\t0\r\n'
  printf 'ada\t2\tKap\t1\t1\t1\r\n'
  printf 'sekme\t1\t%s?yaz=genel\tbir\t0\t1\r\n' "$SITE"
  printf 'sekme\t2\t%s?yaz=%s\tiki\t0\t0\r\n' "$SITE" "$DEGER"
  printf 'sekme\t1\t%s\tuc\t0\t0\r\n' "$SITE"
} >"$GECICI/veri/oturum.txt"

pencere_bekle() { pencere_bul "^$1\$" 40 >/dev/null; }  # $1 = caption
surec_bitti_mi() {
  for _ in $(seq 300); do
    if ! kill -0 "$1" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  return 1
}
metinler() { sed -e 's/\r$//' -e 's/^.\{25\}//' "$GUNLUK"; }

( cd "$GECICI" && exec wine "$EXE" ) >/dev/null 2>&1 &
PID=$!
dogrula "the plain island's tab sets its cookie" pencere_bekle "once yok sonra k=genel - Ormalin"
xdotool key ctrl+Tab
dogrula "the container's tab of the same site does not see it, and sets its own" \
  pencere_bekle "once yok sonra k=$DEGER - Ormalin"
import -window root "$CIKTI/ada_cerez_kap.png" 2>/dev/null
xdotool key ctrl+Tab
dogrula "another tab of the plain island sees the plain island's cookie, not the container's" \
  pencere_bekle "once k=genel sonra k=genel - Ormalin"
dogrula "the log says the container's browser context was made" \
  bash -c "$(declare -f metinler); GUNLUK='$GUNLUK'; metinler | grep -q '^uzak: ayri cerez alani acildi: ada2\$'"

dosya_bekle() { for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.1; done; return 1; }
dogrula "the container's persistent cookie is kept in the data folder" dosya_bekle "$CEREZ_DOSYASI"

xdotool key ctrl+q
dogrula "the program ends when asked" surec_bitti_mi "$PID"
dogrula "the kept file holds no cookie value nor site in the clear" \
  bash -c "! grep -q -e '$DEGER' -e '127.0.0.1' -e 'genel' '$CEREZ_DOSYASI' && head -c 40 '$CEREZ_DOSYASI' | grep -q 'Ormalin ayri cerezler'"
dogrula "the session file keeps the container flag as the island record's sixth field" \
  bash -c "sed 's/\r\$//' '$GECICI/veri/oturum.txt' | grep -qP '^ada\t2\tKap\t1\t1\t1\$' &&
           sed 's/\r\$//' '$GECICI/veri/oturum.txt' | grep -qP '^ada\t1\tGenel\t0\t1\t0\$'"
cp "$GUNLUK" "$CIKTI/ada_cerez_gunluk.txt" 2>/dev/null

# A restart, both tabs only reading the site: the container's tab is shown second.
{
  printf '\xEF\xBB\xBF# Ormalin oturum\r\n'
  printf 'ada\t1\tGenel\t0\t1\t0\r\n'
  printf 'ada\t2\tKap\t1\t1\t1\r\n'
  printf 'sekme\t1\t%s?oku=1\tbir\t0\t1\r\n' "$SITE"
  printf 'sekme\t2\t%s?oku=2\tiki\t0\t0\r\n' "$SITE"
} >"$GECICI/veri/oturum.txt"
: >"$GUNLUK"
( cd "$GECICI" && exec wine "$EXE" ) >/dev/null 2>&1 &
PID=$!
# The plain island's own cookie may or may not have reached the profile's disk
# before the browser was ended; the container's must not be there either way.
dogrula "after a restart the plain island's tab still does not see the container's cookie" \
  pencere_bekle "once (yok|k=genel) sonra (yok|k=genel) - Ormalin"
xdotool key ctrl+Tab
dogrula "after a restart the container's tab sees the persistent cookie it set before" \
  pencere_bekle "once k=$DEGER sonra k=$DEGER - Ormalin"
import -window root "$CIKTI/ada_cerez_yeniden.png" 2>/dev/null
dogrula "the kept file was read, not passed over" \
  bash -c "$(declare -f metinler); GUNLUK='$GUNLUK'; ! metinler | grep -q 'ayri cerez dosyasi yok sayildi'"
xdotool key ctrl+q
dogrula "the program ends when asked, after the restart" surec_bitti_mi "$PID"
cp "$GUNLUK" "$CIKTI/ada_cerez_gunluk_yeniden.txt" 2>/dev/null

echo "ada_cerez: $gecen passed, $kalan failed"
[ "$kalan" -eq 0 ]
