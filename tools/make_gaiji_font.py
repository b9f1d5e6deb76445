#!/usr/bin/env python3
"""Writes Lumora's private-character font: a small TrueType font with a few glyphs at U+E000 onwards.

Run once and commit the result:  python3 tools/make_gaiji_font.py resources/beside_program/LexaGaiji.tte
Only the Python standard library is used; the outlines are straight-line polygons on a 1000-unit em.
"""
import math
import struct
import sys

EM = 1000
ASCENT, DESCENT = 880, 120
FAMILY = "LexaGaiji"


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]  # clockwise: filled in TrueType


def ring(cx, cy, r_out, r_in, n=24):
    outer = [(cx + r_out * math.sin(2 * math.pi * i / n), cy + r_out * math.cos(2 * math.pi * i / n)) for i in range(n)]
    inner = [(cx + r_in * math.sin(-2 * math.pi * i / n), cy + r_in * math.cos(-2 * math.pi * i / n)) for i in range(n)]
    return [outer, inner]


def star(cx, cy, r_out, r_in):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi * i / 5
        pts.append((cx + r * math.sin(a), cy + r * math.cos(a)))
    return [pts]


# The glyphs, each a list of contours (clockwise outer, counter-clockwise holes).
GLYPHS = [
    ("uniE000", 0xE000, ring(500, 380, 400, 300)),                          # ○ circle: correct
    ("uniE001", 0xE001, ring(500, 380, 400, 300) + ring(500, 380, 200, 110)),  # ◎ double circle: correct variant
    ("uniE002", 0xE002, [[(150, 40), (100, 90), (450, 380), (100, 670), (150, 720), (500, 430),
                          (850, 720), (900, 670), (550, 380), (900, 90), (850, 40), (500, 330)]]),  # × wrong
    ("uniE003", 0xE003, star(500, 380, 430, 170)),                          # ★ star: memorised
    ("uniE004", 0xE004, [rect(100, 330, 900, 430), rect(450, -20, 550, 780)]),  # plus: practise again
]


def glyph_data(contours):
    pts = [(round(x), round(y)) for c in contours for (x, y) in c]
    ends, n = [], 0
    for c in contours:
        n += len(c)
        ends.append(n - 1)
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    out += b"".join(struct.pack(">H", e) for e in ends)
    out += struct.pack(">H", 0)  # no instructions
    out += bytes([0x01] * len(pts))  # every point on the curve, coordinates as 16-bit deltas
    px = py = 0
    for x, _ in pts:
        out += struct.pack(">h", x - px)
        px = x
    for _, y in pts:
        out += struct.pack(">h", y - py)
        py = y
    if len(out) % 2:
        out += b"\0"
    return out, (min(xs), min(ys), max(xs), max(ys)), len(pts), len(contours)


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def build():
    notdef = [rect(100, 0, 900, 800), rect(150, 50, 850, 750)[::-1]]  # a box with a hole
    glyphs = [(".notdef", None, notdef)] + GLYPHS
    glyf, loca, bbox = b"", [0], [0, 0, 0, 0]
    max_pts = max_contours = 0
    for _, _, contours in glyphs:
        data, b, npts, nc = glyph_data(contours)
        glyf += data
        loca.append(len(glyf))
        bbox = [min(bbox[0], b[0]), min(bbox[1], b[1]), max(bbox[2], b[2]), max(bbox[3], b[3])]
        max_pts, max_contours = max(max_pts, npts), max(max_contours, nc)
    n = len(glyphs)
    tables = {}
    tables["glyf"] = glyf
    tables["loca"] = b"".join(struct.pack(">I", o) for o in loca)
    tables["head"] = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, EM,
                                 0, 0, *bbox, 0, 8, 2, 1, 0)
    tables["hhea"] = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, ASCENT, -DESCENT, 0, EM, 0, 0, EM, 1, 0, 0,
                                 0, 0, 0, 0, 0, n)
    tables["hmtx"] = b"".join(struct.pack(">Hh", EM, 0) for _ in glyphs)
    tables["maxp"] = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, n, max_pts, max_contours, 0, 0, 2, 0, 0, 0, 0,
                                 0, 0, 0, 0)
    # cmap: format 4 for the Unicode BMP, one segment per glyph plus the closing segment.
    segs = [(code, code, gid) for gid, (_, code, _) in enumerate(glyphs) if code is not None] + [(0xFFFF, 0xFFFF, 0)]
    segx2 = len(segs) * 2
    search = 2 * (2 ** int(math.log2(len(segs))))
    sub = struct.pack(">HHHH", segx2, search, int(math.log2(search // 2)), segx2 - search)
    sub += b"".join(struct.pack(">H", e) for _, e, _ in segs) + b"\0\0"
    sub += b"".join(struct.pack(">H", s) for s, _, _ in segs)
    sub += b"".join(struct.pack(">H", (g - s) & 0xFFFF) for s, _, g in segs[:-1])
    sub += struct.pack(">h", 1)
    sub += b"".join(struct.pack(">H", 0) for _ in segs)
    sub = struct.pack(">HHH", 4, 6 + len(sub), 0) + sub
    tables["cmap"] = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    names = {1: FAMILY, 2: "Regular", 3: FAMILY + " 1.0", 4: FAMILY, 5: "Version 1.0", 6: FAMILY,
             0: "Lumora private characters, drawn for Lumora"}
    strings, records = b"", b""
    for nid in sorted(names):
        raw = names[nid].encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x0409, nid, len(raw), len(strings))
        strings += raw
    tables["name"] = struct.pack(">HHH", 0, len(names), 6 + 12 * len(names)) + records + strings
    tables["OS/2"] = struct.pack(">HhHHHhhhhhhhhhhh10sIIIIIHHHhhhHHIIHHHHH", 3, EM, 400, 5, 0, 650, 700, 0, 140,
                                 650, 700, 0, 480, 50, 250, 0, b"\0" * 10, 0, 0, 0x10000000, 0, b"LUMO"[0] << 24
                                 | b"LUMO"[1] << 16 | b"LUMO"[2] << 8 | b"LUMO"[3], 0x40, 0xE000, 0xE004,
                                 ASCENT, -DESCENT, 0, ASCENT, DESCENT, 1, 0, 700, 700, 0, 0, 0)
    tables["post"] = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)

    tags = sorted(tables)
    count = len(tags)
    es = int(math.log2(count))
    header = struct.pack(">IHHHH", 0x00010000, count, 16 * 2 ** es, es, count * 16 - 16 * 2 ** es)
    offset = 12 + 16 * count
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag.encode().ljust(4), checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + directory + body)
    head_offset = 12 + 16 * count + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[:tags.index("head")])
    adjust = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_offset + 8:head_offset + 12] = struct.pack(">I", adjust)
    return bytes(font)


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "LexaGaiji.tte", "wb") as f:
        f.write(build())
