#!/usr/bin/env python3
"""Draws the browser's icon and writes it as a Windows .ico file.

    simge.py OUTPUT.ico [PNG_FOLDER]
    simge.py --kenar OUTPUT.bmp      the installer's side picture (164 x 314)

The picture: a red rounded square (the about box's header colour) with a white
ring crossed by a bar, a page seen through a lens. Each size is drawn afresh from
the shapes (not scaled down from the largest), with 4 x 4 samples a pixel, so the
small sizes stay sharp. 16, 24, 32 and 48 pixels are stored as 32-bit bitmaps with
their alpha, 256 as PNG, as Windows expects. Only the standard library is used.
With PNG_FOLDER, each size is also written there as a PNG, to look at.
"""
import math
import os
import struct
import sys
import zlib

BOYUTLAR = (16, 24, 32, 48, 256)
ORNEK = 4  # samples per pixel along each axis

UST = (0xE0, 0x25, 0x42)   # gradient of the square, top ...
ALT = (0xA8, 0x0A, 0x22)   # ... to bottom (#C8102E in the middle)
BEYAZ = (0xFF, 0xFF, 0xFF)


def yuvarlak_kare(x, y, kenar=0.03, yaricap=0.21):
    """True inside the rounded square spanning [kenar, 1 - kenar]."""
    a, b = kenar + yaricap, 1 - kenar - yaricap
    dx = max(a - x, 0.0, x - b)
    dy = max(a - y, 0.0, y - b)
    return dx * dx + dy * dy <= yaricap * yaricap and kenar <= x <= 1 - kenar and kenar <= y <= 1 - kenar


def beyaz_mi(x, y):
    """True on the white ring or on the bar across it."""
    r = math.hypot(x - 0.5, y - 0.5)
    if 0.215 <= r <= 0.335:
        return True
    return abs(y - 0.5) <= 0.045 and r <= 0.3


def piksel(x, y):
    """Colour and alpha (0 or 1) of one sample point in unit coordinates."""
    if not yuvarlak_kare(x, y):
        return (0, 0, 0), 0.0
    if beyaz_mi(x, y):
        return BEYAZ, 1.0
    t = min(max((y - 0.03) / 0.94, 0.0), 1.0)
    return tuple(u + (a - u) * t for u, a in zip(UST, ALT)), 1.0


def ciz(boyut):
    """Rows of (r, g, b, a) bytes, top row first."""
    satirlar = []
    for py in range(boyut):
        satir = []
        for px in range(boyut):
            r = g = b = a = 0.0
            for sy in range(ORNEK):
                for sx in range(ORNEK):
                    (cr, cg, cb), ca = piksel((px + (sx + 0.5) / ORNEK) / boyut, (py + (sy + 0.5) / ORNEK) / boyut)
                    r += cr * ca; g += cg * ca; b += cb * ca; a += ca
            if a > 0:
                r, g, b = r / a, g / a, b / a  # the colour where it is covered, without the alpha
            satir.append((round(r), round(g), round(b), round(255 * a / (ORNEK * ORNEK))))
        satirlar.append(satir)
    return satirlar


def png(satirlar):
    boyut = len(satirlar)
    ham = b"".join(b"\x00" + bytes(c for p in s for c in p) for s in satirlar)

    def parca(tur, veri):
        return struct.pack(">I", len(veri)) + tur + veri + struct.pack(">I", zlib.crc32(tur + veri) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + parca(b"IHDR", struct.pack(">IIBBBBB", boyut, boyut, 8, 6, 0, 0, 0)) +
            parca(b"IDAT", zlib.compress(ham, 9)) + parca(b"IEND", b""))


def bmp(satirlar):
    """An icon image: BITMAPINFOHEADER (twice the height: colour and mask), BGRA rows
    bottom-up, then the 1-bit mask (set where the pixel is fully transparent)."""
    boyut = len(satirlar)
    baslik = struct.pack("<IiiHHIIiiII", 40, boyut, boyut * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    renk = b"".join(bytes((b, g, r, a)) for s in reversed(satirlar) for (r, g, b, a) in s)
    satir_bayt = ((boyut + 31) // 32) * 4
    maske = bytearray()
    for s in reversed(satirlar):
        bitler = bytearray(satir_bayt)
        for x, p in enumerate(s):
            if p[3] == 0:
                bitler[x // 8] |= 0x80 >> (x % 8)
        maske += bitler
    return baslik + renk + bytes(maske)


def kenar_resmi(yol):
    """The installer's welcome and finish pages' side picture: the square's red from
    top to bottom, the ring and bar large in its upper part. A 24-bit BMP."""
    en, boy, ornek = 164, 314, 2
    satirlar = []
    for py in range(boy):
        satir = []
        t = py / (boy - 1)
        zemin = tuple(u + (a - u) * t for u, a in zip(UST, ALT))
        for px in range(en):
            kapli = 0
            for sy in range(ornek):
                for sx in range(ornek):
                    # The emblem drawn in a 132-pixel square, 16 pixels in and 40 down.
                    x = (px + (sx + 0.5) / ornek - 16) / 132
                    y = (py + (sy + 0.5) / ornek - 40) / 132
                    kapli += beyaz_mi(x, y)
            k = kapli / (ornek * ornek)
            satir.append(tuple(round(z + (255 - z) * k) for z in zemin))
        satirlar.append(satir)
    satir_bayt = (en * 3 + 3) // 4 * 4
    veri = b"".join(bytes(c for (r, g, b) in s for c in (b, g, r)).ljust(satir_bayt, b"\0") for s in reversed(satirlar))
    baslik = struct.pack("<2sIHHI", b"BM", 54 + len(veri), 0, 0, 54)
    bilgi = struct.pack("<IiiHHIIiiII", 40, en, boy, 1, 24, 0, len(veri), 2835, 2835, 0, 0)
    with open(yol, "wb") as f:
        f.write(baslik + bilgi + veri)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--kenar":
        return kenar_resmi(sys.argv[2])
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    resimler = {b: ciz(b) for b in BOYUTLAR}
    veriler = [(b, png(resimler[b]) if b >= 256 else bmp(resimler[b])) for b in BOYUTLAR]
    ico = struct.pack("<HHH", 0, 1, len(veriler))
    konum = 6 + 16 * len(veriler)
    for b, v in veriler:
        ico += struct.pack("<BBBBHHII", b % 256, b % 256, 0, 0, 1, 32, len(v), konum)
        konum += len(v)
    ico += b"".join(v for _, v in veriler)
    gecici = sys.argv[1] + ".gecici"
    with open(gecici, "wb") as f:
        f.write(ico)
    os.replace(gecici, sys.argv[1])
    if len(sys.argv) == 3:
        os.makedirs(sys.argv[2], exist_ok=True)
        for b in BOYUTLAR:
            with open(os.path.join(sys.argv[2], "ormalin_%d.png" % b), "wb") as f:
                f.write(png(resimler[b]))


if __name__ == "__main__":
    main()
