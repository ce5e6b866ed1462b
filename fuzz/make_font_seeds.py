"""Writes the small seed fonts of fuzz/corpus/font_loader/ (needs python3-fonttools).

Run from anywhere after scripts/setup.sh has placed Noto Sans: python3 fuzz/make_font_seeds.py
"""
import io
import os
from fontTools import subset
from fontTools.ttLib import TTFont, TTCollection
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.pens.t2CharStringPen import T2CharStringPen

here = os.path.dirname(os.path.abspath(__file__))
noto = os.path.join(here, "..", "assets", "fonts", "NotoSans", "NotoSans-Regular.ttf")
os.chdir(os.path.join(here, "corpus", "font_loader"))

# Noto Sans cut down to what the calculator shows, with its GPOS pair kerning for A and V.
opts = subset.Options()
opts.layout_features = ["kern"]
opts.name_IDs = [0, 1, 2]
opts.notdef_outline = True
opts.hinting = False
opts.drop_tables += ["DSIG", "GDEF", "GSUB", "STAT", "MVAR", "HVAR", "gasp", "prep", "fpgm", "cvt "]
f = TTFont(noto)
s = subset.Subsetter(opts)
s.populate(text="AV0123456789.-einfNa ,")
s.subset(f)
f.save("noto_subset.ttf")

def square(pen, x0, y0, x1, y1):
    pen.moveTo((x0, y0)); pen.lineTo((x0, y1)); pen.lineTo((x1, y1)); pen.lineTo((x1, y0)); pen.closePath()

def tiny_ttf(with_cmap=True):
    fb = FontBuilder(1000, isTTF=True)
    order = [".notdef", "A", "space"]
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({0x41: "A", 0x20: "space"})
    glyphs = {}
    for name in order:
        pen = TTGlyphPen(None)
        if name != "space":
            square(pen, 50, 0, 450, 700)
        glyphs[name] = pen.glyph()
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({n: (500, 50) for n in order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupOS2()
    fb.setupPost()
    fb.setupNameTable({"familyName": "Seed", "styleName": "Regular"})
    if not with_cmap:
        # Without glyph names too: FreeType would make a Unicode map out of them.
        del fb.font["cmap"]
        fb.setupPost(keepGlyphNames=False)
    b = io.BytesIO(); fb.save(b); return b.getvalue()

def tiny_otf():
    fb = FontBuilder(1000, isTTF=False)
    order = [".notdef", "A"]
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({0x41: "A"})
    charstrings = {}
    for name in order:
        pen = T2CharStringPen(500, None)
        square(pen, 50, 0, 450, 700)
        charstrings[name] = pen.getCharString()
    fb.setupCFF("SeedCFF", {"FullName": "SeedCFF"}, charstrings, {})
    fb.setupHorizontalMetrics({n: (500, 50) for n in order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupOS2()
    fb.setupPost()
    fb.setupNameTable({"familyName": "SeedCFF", "styleName": "Regular"})
    b = io.BytesIO(); fb.save(b); return b.getvalue()

open("tiny.ttf", "wb").write(tiny_ttf())
open("tiny_no_cmap.ttf", "wb").write(tiny_ttf(False))
open("tiny_cff.otf", "wb").write(tiny_otf())
c = TTCollection()
c.fonts = [TTFont(io.BytesIO(tiny_ttf())), TTFont(io.BytesIO(tiny_ttf()))]
c.save("two_fonts.ttc")
open("sfnt_header_only", "wb").write(tiny_ttf()[:12])
open("ttc_tag_only", "wb").write(b"ttcf")
