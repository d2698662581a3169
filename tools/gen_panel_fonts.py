#!/usr/bin/env python3
"""Convert the X11 misc bitmap fonts of Debian's xfonts-base into the four
built-in panel glyph tables (codes 0-127, one byte per row from the top,
bit j = column j from the left, a set bit a dark pixel).

Run once by hand; the output is checked in as src/objects/panelfontdata.cpp:

    tools/gen_panel_fonts.py > src/objects/panelfontdata.cpp

Nothing in the build runs this script. It reads the PCF files directly and
needs only the Python 3 standard library.
"""

import gzip
import struct
import sys

FONT_DIR = "/usr/share/fonts/X11/misc/"

# (table name, file, cell width, cell height, origin)
FONTS = [
    ("kPanelFont5x8", "5x8.pcf.gz", 5, 8, "misc-misc 5x8 (public domain)"),
    ("kPanelFont8x8", "clR8x8.pcf.gz", 8, 8, "schumacher-misc clR8x8"),
    ("kPanelFont8x12", "8x13.pcf.gz", 8, 12, "misc-misc 8x13 in 12 rows (public domain)"),
    ("kPanelFont8x16", "8x16.pcf.gz", 8, 16, "sony-misc 8x16"),
]

# Symbols for codes 1-31 and 127 (the classic PC symbol set); the glyph is
# taken from the font when the font has it, otherwise the code stays blank.
SYMBOLS = {
    1: 0x263A, 2: 0x263B, 3: 0x2665, 4: 0x2666, 5: 0x2663, 6: 0x2660, 7: 0x2022,
    8: 0x25D8, 9: 0x25CB, 10: 0x25D9, 11: 0x2642, 12: 0x2640, 13: 0x266A,
    14: 0x266B, 15: 0x263C, 16: 0x25BA, 17: 0x25C4, 18: 0x2195, 19: 0x203C,
    20: 0x00B6, 21: 0x00A7, 22: 0x25AC, 23: 0x21A8, 24: 0x2191, 25: 0x2193,
    26: 0x2192, 27: 0x2190, 28: 0x221F, 29: 0x2194, 30: 0x25B2, 31: 0x25BC,
    127: 0x2302,
}

# Rows the panel is known to draw, which must match byte for byte.
PATCHES = {
    "kPanelFont5x8": {
        "0": "00 04 0A 0A 0A 0A 04 00",
        "A": "00 06 09 09 0F 09 09 00",
        ".": "00 00 00 00 00 0C 0C 00",
    },
    "kPanelFont8x8": {
        "0": "3C 42 62 52 4A 46 3C 00",
        "A": "18 24 42 42 7E 42 42 00",
        ".": "00 00 00 00 00 08 08 00",
    },
    "kPanelFont8x12": {
        "0": "00 00 00 18 24 42 42 42 42 24 18 00",
        "A": "00 00 00 18 24 42 42 42 7E 42 42 00",
        ".": "00 00 00 00 00 00 00 00 00 00 0C 0C",
    },
    "kPanelFont8x16": {
        "0": "00 18 24 24 42 42 42 42 42 42 42 24 24 18 00 00",
        "A": "00 08 14 14 14 22 22 22 22 3E 41 41 41 63 00 00",
        ".": "00 00 00 00 00 00 00 00 00 00 00 02 07 07 02 00",
    },
}

PCF_PROPERTIES = 1 << 0
PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8

PCF_BYTE_MASK = 1 << 2  # most significant byte first
PCF_BIT_MASK = 1 << 3  # most significant bit first
PCF_COMPRESSED_METRICS = 0x100


class Reader:
    def __init__(self, data, pos, fmt):
        self.data = data
        self.pos = pos
        self.big = bool(fmt & PCF_BYTE_MASK)

    def _get(self, code, size):
        value = struct.unpack_from((">" if self.big else "<") + code, self.data, self.pos)[0]
        self.pos += size
        return value

    def i32(self):
        return self._get("i", 4)

    def i16(self):
        return self._get("h", 2)

    def u16(self):
        return self._get("H", 2)

    def u8(self):
        value = self.data[self.pos]
        self.pos += 1
        return value


def read_pcf(path):
    data = gzip.open(path).read()
    if data[:4] != b"\x01fcp":
        raise SystemExit(f"{path}: not a PCF file")
    (count,) = struct.unpack_from("<i", data, 4)
    tables = {}
    for i in range(count):
        ttype, fmt, size, offset = struct.unpack_from("<iiii", data, 8 + 16 * i)
        tables[ttype] = (fmt, offset)

    def table(ttype):
        fmt, offset = tables[ttype]
        (fmt,) = struct.unpack_from("<i", data, offset)
        return fmt, Reader(data, offset + 4, fmt)

    # Font ascent: the baseline's row in the cell.
    fmt, r = table(PCF_BDF_ACCELERATORS if PCF_BDF_ACCELERATORS in tables else PCF_ACCELERATORS)
    r.pos += 8
    font_ascent = r.i32()
    font_descent = r.i32()

    fmt, r = table(PCF_METRICS)
    metrics = []
    if fmt & PCF_COMPRESSED_METRICS:
        n = r.i16()
        for _ in range(n):
            lb, rb, w, asc, desc = (r.u8() - 0x80 for _ in range(5))
            metrics.append((lb, rb, w, asc, desc))
    else:
        n = r.i32()
        for _ in range(n):
            lb, rb, w, asc, desc = (r.i16() for _ in range(5))
            r.u16()
            metrics.append((lb, rb, w, asc, desc))

    fmt, r = table(PCF_BITMAPS)
    n = r.i32()
    offsets = [r.i32() for _ in range(n)]
    sizes = [r.i32() for _ in range(4)]
    pad = 1 << (fmt & 3)
    unit = 1 << ((fmt >> 4) & 3)
    msb_bit = bool(fmt & PCF_BIT_MASK)
    msb_byte = bool(fmt & PCF_BYTE_MASK)
    base = r.pos
    bitmap_size = sizes[fmt & 3]

    def glyph_rows(index):
        lb, rb, w, asc, desc = metrics[index]
        width = rb - lb
        stride = ((width + 7) // 8 + pad - 1) // pad * pad
        rows = []
        for y in range(asc + desc):
            start = base + offsets[index] + y * stride
            if start + stride > base + bitmap_size:
                raise SystemExit(f"{path}: glyph {index} outside the bitmap table")
            row = bytearray(data[start:start + stride])
            if unit > 1 and msb_bit != msb_byte:
                for u in range(0, stride, unit):
                    row[u:u + unit] = row[u:u + unit][::-1]
            pixels = []
            for x in range(width):
                byte = row[x // 8]
                bit = (byte >> (7 - x % 8)) & 1 if msb_bit else (byte >> (x % 8)) & 1
                pixels.append(bit)
            rows.append(pixels)
        return lb, asc, rows

    fmt, r = table(PCF_BDF_ENCODINGS)
    min2, max2, min1, max1, default = (r.i16() for _ in range(5))
    cols = max2 - min2 + 1
    indices = [r.u16() for _ in range(cols * (max1 - min1 + 1))]

    def lookup(code):
        b1, b2 = code >> 8, code & 0xFF
        if not (min1 <= b1 <= max1 and min2 <= b2 <= max2):
            return None
        index = indices[(b1 - min1) * cols + (b2 - min2)]
        return None if index == 0xFFFF else index

    return font_ascent, font_descent, lookup, glyph_rows


def glyph_bytes(font, index, cell_w, cell_h):
    """The glyph in the font's own cell, then fitted into cell_h rows."""
    ascent, descent, _lookup, glyph_rows = font
    full = [0] * (ascent + descent)
    if index is not None:
        lb, asc, rows = glyph_rows(index)
        for y, pixels in enumerate(rows):
            cy = ascent - asc + y
            if not 0 <= cy < len(full):
                continue
            for x, bit in enumerate(pixels):
                cx = lb + x
                if bit and 0 <= cx < cell_w:
                    full[cy] |= 1 << cx  # leftmost pixel in the low bit
    # A taller source cell loses rows at the bottom, where most glyphs are
    # blank, so that the baseline sits where the drawn rows of "0" and "A"
    # put it; a glyph inked down there (a descender) gives up top rows
    # instead.
    inked = [y for y, row in enumerate(full) if row]
    skip = max(0, (inked[-1] if inked else 0) - (cell_h - 1))
    return (full[skip:] + [0] * cell_h)[:cell_h]


def glyph_index(font, code):
    """Printable ASCII as itself; codes 1-31 and 127 as the classic symbol
    when the font has it, else the font's own glyph at that code."""
    lookup = font[2]
    if 32 <= code <= 126:
        return lookup(code)
    if code in SYMBOLS and lookup(SYMBOLS[code]) is not None:
        return lookup(SYMBOLS[code])
    return lookup(code) if code else None


def main():
    out = sys.stdout
    out.write(HEADER)
    for name, file, cell_w, cell_h, origin in FONTS:
        font = read_pcf(FONT_DIR + file)
        if font[0] + font[1] < cell_h:
            raise SystemExit(f"{file}: cell lower than {cell_h} rows")
        glyphs = [glyph_bytes(font, glyph_index(font, code), cell_w, cell_h) for code in range(128)]
        for ch, hexrow in PATCHES[name].items():
            row = [int(b, 16) for b in hexrow.split()]
            assert len(row) == cell_h
            glyphs[ord(ch)] = row
        out.write(f"\n// {origin}; {cell_w} x {cell_h}.\n")
        out.write(f"const std::array<std::uint8_t, {128 * cell_h}> {name} = {{\n")
        for code, rows in enumerate(glyphs):
            label = repr(chr(code)) if 32 <= code <= 126 else f"0x{code:02X}"
            out.write("    " + " ".join(f"0x{b:02X}," for b in rows) + f" // {label}\n")
        out.write("};\n")
    out.write("\n} // namespace ka\n")


HEADER = """\
// Generated by tools/gen_panel_fonts.py from the PCF fonts of Debian's
// xfonts-base package 1:1.0.5+nmu1 (5x8, clR8x8, 8x13, 8x16), with the bits of each
// row reversed so that bit j is column j from the left. The 13-row font is
// fitted into 12 rows (blank bottom row dropped; descenders drop the blank top
// row instead). The glyphs of "0", "A" and "." are set to the rows the panel
// draws. Codes 1-31 and 127 carry symbols where the font has them. Edit the
// generator, not this file.
//
// Licence notices of the source fonts (from xfonts-base's copyright file):
//
// font-misc-misc (5x8, 8x13): "Public domain font.  Share and enjoy."
//
// font-schumacher-misc (clR8x8):
//     Copyright 1989 Dale Schumacher, dal@syntel.mn.org
//                    399 Beacon Ave.
//                    St. Paul, MN  55104-3527
//
//     Permission to use, copy, modify, and distribute this software and its
//     documentation for any purpose and without fee is hereby granted, provided
//     that the above copyright notice appear in all copies and that both that
//     copyright notice and this permission notice appear in supporting
//     documentation, and that the name of Dale Schumacher not be used in
//     advertising or publicity pertaining to distribution of the software without
//     specific, written prior permission.  Dale Schumacher makes no
//     representations about the suitability of this software for any purpose.  It
//     is provided "as is" without express or implied warranty.
//
// font-sony-misc (8x16):
//     Copyright 1989 by Sony Corp.
//
//     Permission to use, copy, modify, and distribute this software and its
//     documentation for any purpose and without fee is hereby granted, provided
//     that the above copyright notices appear in all copies and that both those
//     copyright notices and this permission notice appear in supporting
//     documentation, and that the name of Sony Corp.  not be used in advertising
//     or publicity pertaining to distribution of the software without specific,
//     written prior permission.  Sony Corp. makes no representations about the
//     suitability of this software for any purpose.  It is provided "as is"
//     without express or implied warranty.
//
//     SONY DISCLAIMS ALL WARRANTIES WITH REGARD TO THIS SOFTWARE, INCLUDING ALL
//     IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS, IN NO EVENT SHALL SONY BE
//     LIABLE FOR ANY SPECIAL, INDIRECT OR CONSEQUENTIAL DAMAGES OR ANY DAMAGES
//     WHATSOEVER RESULTING FROM LOSS OF USE, DATA OR PROFITS, WHETHER IN AN ACTION
//     OF CONTRACT, NEGLIGENCE OR OTHER TORTIOUS ACTION, ARISING OUT OF OR IN
//     CONNECTION WITH THE USE OR PERFORMANCE OF THIS SOFTWARE.

#include "panelfont.h"

namespace ka {
"""

if __name__ == "__main__":
    main()
