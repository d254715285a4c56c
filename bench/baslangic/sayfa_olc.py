#!/usr/bin/env python3
"""Whole-process measures of the browser with the remote engine under Wine against
the plain Chromium it draws from, in alternating rounds of one run (see sayfa.sh).

  acilis  launch to the page's colour on screen: the browser from a fresh profile,
          the browser reaching a Chromium that already runs (the shell's own part),
          and the plain Chromium headful from a fresh profile.
  bosta   CPU over 10 s with one static page shown and no input: the shell's Wine
          process, the Chromium it started (with its watchdog), Wine's own services
          apart; against the plain Chromium's processes.
  bellek  unique memory (USS) with 1 and 10 tabs of the same page, every tab loaded.

Times come from the wall clock, colours from the X screen (one pixel read with
XGetImage every 5 ms), CPU from /proc/PID/stat (user + system, with reaped children)
and memory from /proc/PID/smaps_rollup (Private_Clean + Private_Dirty)."""
import ctypes
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

X, Y = 700, 420            # inside the page area of both windows
RENK = (0xD0, 0x30, 0x90)  # the page's colour
SAYFA = ('<!doctype html><html><head><title>Renk</title></head>'
         '<body style="margin:0;min-height:100vh;background:#d03090"></body></html>')

exe = os.environ["ORMALIN_EXE"]
# Another build of the browser (an earlier one) measured in the same rounds, for a
# before/after ratio from one run.
ONCE = os.environ.get("ORMALIN_ONCE", "")
TUR = int(os.environ.get("TUR", "5"))
HAM = bool(os.environ.get("HAM"))
KLK = int(os.sysconf("SC_CLK_TCK"))


def ms():
    return time.monotonic() * 1000


# --- The screen -----------------------------------------------------------------------
class Ekran:
    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.d = self.x.XOpenDisplay(None)
        if not self.d:
            sys.exit("no X display")
        self.kok = self.x.XDefaultRootWindow(self.d)

    def renk(self):
        im = self.x.XGetImage(self.d, self.kok, X, Y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not im:
            return (0, 0, 0)
        p = self.x.XGetPixel(im, 0, 0)
        self.x.XDestroyImage(im)
        return ((p >> 16) & 255, (p >> 8) & 255, p & 255)

    def bekle(self, zaman_asimi_ms=30000):
        """ms on the monotonic clock when the page's colour is first on screen, or None."""
        son = ms() + zaman_asimi_ms
        while ms() < son:
            r = self.renk()
            if all(abs(a - b) < 24 for a, b in zip(r, RENK)):
                return ms()
            time.sleep(0.005)
        return None

    def temiz_mi(self):
        return not all(abs(a - b) < 24 for a, b in zip(self.renk(), RENK))


# --- Processes ------------------------------------------------------------------------
def surecler():
    """pid -> (ppid, cmdline)"""
    r = {}
    for d in os.listdir("/proc"):
        if not d.isdigit():
            continue
        try:
            with open(f"/proc/{d}/stat") as f:
                st = f.read()
            with open(f"/proc/{d}/cmdline", "rb") as f:
                cmd = f.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue
        r[int(d)] = (int(st[st.rindex(")") + 2:].split()[1]), cmd)
    return r


def torunlar(kokler, tablo):
    """The given pids and all their descendants."""
    kume = set(kokler)
    degisti = True
    while degisti:
        degisti = False
        for p, (pp, _) in tablo.items():
            if pp in kume and p not in kume:
                kume.add(p)
                degisti = True
    return kume


def tik(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            a = f.read()
    except OSError:
        return None
    a = a[a.rindex(")") + 2:].split()
    return sum(int(v) for v in a[11:15])  # utime stime cutime cstime


def uss_kib(pid):
    t = 0
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for s in f:
                if s.startswith(("Private_Clean:", "Private_Dirty:")):
                    t += int(s.split()[1])
    except OSError:
        pass
    return t


def bizim_wine_mi(pid):
    """A process of this run's Wine prefix (other runs on the machine have theirs)."""
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            return ("WINEPREFIX=" + os.environ["WINEPREFIX"]).encode() in f.read().split(b"\0")
    except OSError:
        return False


def wine_hizmetleri():
    """Wine's own services and server: what any program under this prefix pays for."""
    return {p for p, (_, c) in surecler().items()
            if ("wineserver" in c.split(" ")[0] or "c:\\windows\\" in c.lower()) and bizim_wine_mi(p)}


def cpu_olc(gruplar, sure=10.0):
    """gruplar: name -> function giving the pids of the group now; ticks over `sure`."""
    bas = {}
    for ad, f in gruplar.items():
        bas[ad] = {p: tik(p) for p in f()}
    time.sleep(sure)
    r = {}
    tablo = surecler()
    for ad, f in gruplar.items():
        t = 0
        for p in set(bas[ad]) | set(f()):
            a, b = bas[ad].get(p), tik(p)
            if b is None:
                continue
            d = b - (a or 0) if a is not None else b  # a process made meanwhile counts whole
            t += d
            if HAM and d and p in tablo:
                c = tablo[p][1]
                tur = c.split("--type=")[1].split(" ")[0] if "--type=" in c else c.split(" ")[0][-24:]
                r.setdefault("ayrinti", {}).setdefault(ad, {})[tur] = \
                    r.get("ayrinti", {}).get(ad, {}).get(tur, 0) + d
        r[ad] = t
    if HAM and "ayrinti" in r:
        print("   ", r["ayrinti"])
    return r


# --- The programs ---------------------------------------------------------------------
class Ormalin:
    def __init__(self, kok, sayfa, adres="", program=None):
        self.kok = kok
        self.sayfa = sayfa
        os.makedirs(kok, exist_ok=True)
        shutil.copy(program or exe, os.path.join(kok, "zelva_ormalin.exe"))
        self.exe = os.path.join(kok, "zelva_ormalin.exe")
        ini = "[motor]\r\n" + (f"uzak_adres={adres}\r\n" if adres else "")
        with open(os.path.join(kok, "zelva_ormalin.ini"), "w", newline="") as f:
            f.write(ini)
        self.p = None

    def baslat(self, oturum=None):
        """A fresh profile; with a session file, that session instead of the page's address."""
        shutil.rmtree(os.path.join(self.kok, "veri"), ignore_errors=True)
        g = os.path.join(self.kok, "ormalin_gunluk.txt")
        if os.path.exists(g):
            os.remove(g)
        if oturum:
            os.makedirs(os.path.join(self.kok, "veri"))
            shutil.copy(oturum, os.path.join(self.kok, "veri", "oturum.txt"))
        self.p = subprocess.Popen(["wine", self.exe] + ([] if oturum else ["file://" + self.sayfa]), cwd=self.kok,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def kabuk(self):
        t = surecler()
        return {p for p, (_, c) in t.items() if self.exe in c and bizim_wine_mi(p)}

    def tarayici(self):
        t = surecler()
        profil = os.path.join(self.kok, "veri", "uzak")
        bekci = [p for p, (_, c) in t.items() if "nabiz-" in c and profil in c and "sh" in c.split(" ")[0]]
        return torunlar(bekci, t)

    def kapat(self):
        subprocess.run(["wine", "taskkill", "/im", os.path.basename(self.exe)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.p.wait(15)
        except subprocess.TimeoutExpired:
            self.p.kill()
        self.p = None
        son = ms() + 5000
        while self.tarayici() and ms() < son:
            time.sleep(0.05)
        for p in self.tarayici():
            try:
                os.kill(p, signal.SIGKILL)
            except OSError:
                pass


def chromium_parametreleri(profil):
    p = ["/usr/bin/chromium", f"--user-data-dir={profil}", "--no-first-run", "--no-default-browser-check",
         "--window-position=0,0", "--window-size=1280,1000", "--password-store=basic"]
    if os.getuid() == 0:
        p.append("--no-sandbox")
    return p


class Duz:
    """The plain Chromium, headful, from a fresh profile."""

    def __init__(self, kok, sayfa):
        self.kok = kok
        self.sayfa = sayfa
        self.p = None

    def baslat(self, adresler=None):
        shutil.rmtree(self.kok, ignore_errors=True)
        self.p = subprocess.Popen(chromium_parametreleri(self.kok) + (adresler or ["file://" + self.sayfa]),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)

    def tarayici(self):
        return torunlar([self.p.pid], surecler())

    def kapat(self):
        for p in self.tarayici():
            try:
                os.kill(p, signal.SIGTERM)
            except OSError:
                pass
        try:
            self.p.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(self.p.pid, signal.SIGKILL)
            self.p.wait()
        self.p = None


class Hazir:
    """A headless Chromium already running, as the browser's own would be once started."""

    def __init__(self, kok):
        self.kok = kok
        shutil.rmtree(kok, ignore_errors=True)
        p = ["/usr/bin/chromium", "--headless", "--remote-debugging-port=0", f"--user-data-dir={kok}",
             "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
             "--disable-component-update", "--disable-popup-blocking",
             "--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup", "about:blank"]
        if os.getuid() == 0:
            p.append("--no-sandbox")
        self.p = subprocess.Popen(p, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        for _ in range(300):
            try:
                with open(os.path.join(kok, "DevToolsActivePort")) as f:
                    self.port = int(f.readline())
                    break
            except (OSError, ValueError):
                time.sleep(0.05)
        else:
            sys.exit("the ready Chromium gave no port")

    def kapat(self):
        os.killpg(self.p.pid, signal.SIGKILL)
        self.p.wait()


def medyan(a):
    a = sorted(a)
    return a[(len(a) - 1) // 2] if len(a) % 2 else (a[len(a) // 2 - 1] + a[len(a) // 2]) / 2


def oranlar(a, b):
    r = [x / y for x, y in zip(a, b) if y]
    return f"{medyan(r):.2f} [{min(r):.2f}-{max(r):.2f}]" if r else "-"


def temiz_bekle(ekran):
    son = ms() + 5000
    while not ekran.temiz_mi() and ms() < son:
        time.sleep(0.02)


def acilis(is_klasoru, sayfa):
    ekran = Ekran()
    o = Ormalin(os.path.join(is_klasoru, "ormalin"), sayfa)
    d = Duz(os.path.join(is_klasoru, "duz"), sayfa)
    h = Hazir(os.path.join(is_klasoru, "hazir"))
    oh = Ormalin(os.path.join(is_klasoru, "ormalin_hazir"), sayfa, f"127.0.0.1:{h.port}")
    sonuc = {"ormalin": [], "duz": [], "hazir": []}
    progs = [("ormalin", o), ("duz", d), ("hazir", oh)]
    if ONCE:
        sonuc["once"] = []
        progs.append(("once", Ormalin(os.path.join(is_klasoru, "once"), sayfa, program=ONCE)))
    try:
        for tur in range(TUR):
            for ad, prog in progs:
                temiz_bekle(ekran)
                bas = ms()
                prog.baslat()
                t = ekran.bekle()
                sonuc[ad].append(None if t is None else t - bas)
                time.sleep(0.3)
                prog.kapat()
            if HAM:
                print(f"round {tur + 1}: " + ", ".join(f"{k} {v[-1] and round(v[-1])} ms" for k, v in sonuc.items()))
    finally:
        h.kapat()
    if any(None in v for v in sonuc.values()):
        sys.exit("a run never showed the page: " + str(sonuc))
    om, dm, hm = (medyan(sonuc[k]) for k in ("ormalin", "duz", "hazir"))
    print(f"launch to the page's colour, median of {TUR} alternating rounds:")
    print(f"  Ormalin, fresh profile         {om:7.0f} ms")
    print(f"  Ormalin, browser already there {hm:7.0f} ms")
    print(f"  plain Chromium, fresh profile  {dm:7.0f} ms")
    print(f"  ratio Ormalin / plain Chromium:   {oranlar(sonuc['ormalin'], sonuc['duz'])}")
    print(f"  ratio Ormalin / browser already:  {oranlar(sonuc['ormalin'], sonuc['hazir'])}")
    if ONCE:
        print(f"  the earlier build, fresh profile {medyan(sonuc['once']):7.0f} ms; ratio to plain Chromium "
              f"{oranlar(sonuc['once'], sonuc['duz'])}; this build over it {oranlar(sonuc['ormalin'], sonuc['once'])}")


def bosta(is_klasoru, sayfa):
    ekran = Ekran()
    o = Ormalin(os.path.join(is_klasoru, "ormalin"), sayfa)
    d = Duz(os.path.join(is_klasoru, "duz"), sayfa)
    sure = float(os.environ.get("SURE", "10"))
    wine = wine_hizmetleri
    sonuc = {"kabuk": [], "tarayici": [], "wine_o": [], "duz": [], "wine_d": []}
    progs = [("", o)]
    if ONCE:
        progs.append(("once_", Ormalin(os.path.join(is_klasoru, "once"), sayfa, program=ONCE)))
        sonuc.update({"once_kabuk": [], "once_tarayici": [], "once_wine_o": []})
    for tur in range(TUR):
        for on, prog in progs:
            temiz_bekle(ekran)
            prog.baslat()
            if ekran.bekle() is None:
                sys.exit("Ormalin never showed the page")
            time.sleep(3)
            r = cpu_olc({"kabuk": prog.kabuk, "tarayici": prog.tarayici, "wine": wine}, sure)
            prog.kapat()
            sonuc[on + "kabuk"].append(r["kabuk"])
            sonuc[on + "tarayici"].append(r["tarayici"])
            sonuc[on + "wine_o"].append(r["wine"])
        temiz_bekle(ekran)
        d.baslat()
        if ekran.bekle() is None:
            sys.exit("Chromium never showed the page")
        time.sleep(3)
        r = cpu_olc({"duz": d.tarayici, "wine": wine}, sure)
        d.kapat()
        sonuc["duz"].append(r["duz"])
        sonuc["wine_d"].append(r["wine"])
        if HAM:
            print(f"round {tur + 1}: " + ", ".join(f"{k} {v[-1]}" for k, v in sonuc.items()))
    top = [a + b for a, b in zip(sonuc["kabuk"], sonuc["tarayici"])]
    m = {k: medyan(v) for k, v in sonuc.items()}
    print(f"CPU ticks ({KLK} a second) over {sure:.0f} s idle with one static page, median of {TUR} alternating rounds:")
    print(f"  Ormalin: shell {m['kabuk']}, its browser {m['tarayici']}, together {medyan(top)}; "
          f"Wine's services meanwhile {m['wine_o']}")
    print(f"  plain Chromium: {m['duz']}; Wine's services meanwhile {m['wine_d']}")
    print(f"  ratio Ormalin (shell + browser) / plain Chromium: {oranlar(top, sonuc['duz'])}")
    if ONCE:
        ot = [a + b for a, b in zip(sonuc["once_kabuk"], sonuc["once_tarayici"])]
        print(f"  the earlier build: shell {m['once_kabuk']}, its browser {m['once_tarayici']}, together "
              f"{medyan(ot)}; ratio to plain Chromium {oranlar(ot, sonuc['duz'])}; this build over it {oranlar(top, ot)}")


def sayfa_sayisi(profil, sayfa):
    """Page targets of the browser on that profile showing the page (loaded, not waiting)."""
    try:
        with open(os.path.join(profil, "DevToolsActivePort")) as f:
            port = int(f.readline())
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=2) as y:
            return sum(1 for h in json.load(y) if h.get("type") == "page" and sayfa in h.get("url", ""))
    except (OSError, ValueError):
        return -1


def bellek_dokum(pids, tablo):
    """USS by kind of process, for HAM."""
    r = {}
    for p in pids:
        c = tablo.get(p, (0, ""))[1]
        tur = c.split("--type=")[1].split(" ")[0] if "--type=" in c else os.path.basename(c.split(" ")[0])[-20:]
        r[tur] = r.get(tur, 0) + uss_kib(p) // 1024
    return r


def bellek(is_klasoru, sayfa):
    """With 10 tabs both have every tab loaded: the plain Chromium loads all it is
    given at its start, and the browser restores a session lazily, so each of its
    tabs is shown once (Ctrl+Tab) and the count of loaded pages checked."""
    ekran = Ekran()
    progs = [("o", Ormalin(os.path.join(is_klasoru, "ormalin"), sayfa))]
    if ONCE:
        progs.append(("once", Ormalin(os.path.join(is_klasoru, "once"), sayfa, program=ONCE)))
    d = Duz(os.path.join(is_klasoru, "duz"), sayfa)
    oturum = os.path.join(is_klasoru, "oturum.txt")
    with open(oturum, "w", newline="") as f:
        f.write("\ufeff# Ormalin oturum\r\nada\t1\tAda\t0\t1\r\n")
        for i in range(10):
            f.write(f"sekme\t1\tfile://{sayfa}?{i}\tRenk\t0\t{1 if i == 9 else 0}\r\n")
    sonuc = {f"{ad}{n}": [] for n in (1, 10) for ad in [a for a, _ in progs] + ["d"]}
    for tur in range(TUR):
        for n in (1, 10):
            for ad, o in progs:
                temiz_bekle(ekran)
                o.baslat(oturum if n == 10 else None)
                ekran.bekle()
                profil = os.path.join(o.kok, "veri", "uzak")
                if n == 10:
                    for _ in range(10):
                        subprocess.run(["xdotool", "key", "ctrl+Tab"])
                        time.sleep(0.3)
                    son = ms() + 20000
                    while sayfa_sayisi(profil, sayfa) < 10 and ms() < son:
                        time.sleep(0.2)
                    if sayfa_sayisi(profil, sayfa) != 10:
                        sys.exit(f"{ad}: {sayfa_sayisi(profil, sayfa)} of 10 tabs loaded")
                time.sleep(4)
                pids = o.kabuk() | o.tarayici()
                sonuc[f"{ad}{n}"].append(sum(uss_kib(p) for p in pids))
                if HAM:
                    print(f"    {ad}{n}:", bellek_dokum(pids, surecler()))
                o.kapat()
            temiz_bekle(ekran)
            d.baslat([f"file://{sayfa}?{i}" for i in range(10)] if n == 10 else None)
            ekran.bekle()
            time.sleep(4)
            pids = d.tarayici()
            sonuc[f"d{n}"].append(sum(uss_kib(p) for p in pids))
            if HAM:
                print(f"    d{n}:", bellek_dokum(pids, surecler()))
            d.kapat()
        if HAM:
            print(f"round {tur + 1}: " + ", ".join(f"{k} {v[-1] // 1024} MiB" for k, v in sonuc.items()))
    print(f"unique memory (USS), median of {TUR} alternating rounds (10 tabs: every tab loaded in both):")
    for n in (1, 10):
        print(f"  {n} tab(s): Ormalin {medyan(sonuc[f'o{n}']) / 1024:.0f} MiB, plain Chromium "
              f"{medyan(sonuc[f'd{n}']) / 1024:.0f} MiB, ratio {oranlar(sonuc[f'o{n}'], sonuc[f'd{n}'])}")
        if ONCE:
            print(f"    the earlier build {medyan(sonuc[f'once{n}']) / 1024:.0f} MiB, ratio to plain Chromium "
                  f"{oranlar(sonuc[f'once{n}'], sonuc[f'd{n}'])}; this build over it "
                  f"{oranlar(sonuc[f'o{n}'], sonuc[f'once{n}'])}")


if __name__ == "__main__":
    is_klasoru = tempfile.mkdtemp()
    sayfa = os.path.join(is_klasoru, "renk.html")
    with open(sayfa, "w") as f:
        f.write(SAYFA)
    try:
        {"acilis": acilis, "bosta": bosta, "bellek": bellek}[sys.argv[1]](is_klasoru, sayfa)
    finally:
        shutil.rmtree(is_klasoru, ignore_errors=True)
