#!/usr/bin/env python3
"""Draws the client's own artwork (letter marks, word mark, chips, loading ring, backdrops) as SVG
files under tools/icons/custom/. Text is turned into outlines with the primary font, so that the
pictures never depend on fonts installed where they are shown.

Run with Debian's python3 (python3-fonttools) after installing fonts-inter:
    /usr/bin/python3 tools/icons/make_custom_art.py
"""
import math
import pathlib

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE / "custom"
FONT = "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf"

BRAND_FROM = "#3137A8"
BRAND_TO = "#2FC3FC"


def text_path(text, font_size, x, baseline, letter_spacing=0.0):
    """Returns (svg path data, advance width) of `text` set at `font_size` pixels."""
    font = TTFont(FONT)
    glyph_set = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = font_size / font["head"].unitsPerEm
    pen = SVGPathPen(glyph_set)
    cursor = x
    for char in text:
        name = cmap[ord(char)]
        glyph = glyph_set[name]
        glyph.draw(TransformPen(pen, (scale, 0, 0, -scale, cursor, baseline)))
        cursor += glyph.width * scale + letter_spacing
    return pen.getCommands(), cursor - x - letter_spacing


def text_width(text, font_size, letter_spacing=0.0):
    return text_path(text, font_size, 0, 0, letter_spacing)[1]


def c_arc(cx, cy, radius):
    """The letter mark's C: a ring opened towards the right, between 45 and 315 degrees."""
    start = (cx + radius * math.cos(math.radians(-45)), cy + radius * math.sin(math.radians(-45)))
    end = (cx + radius * math.cos(math.radians(45)), cy + radius * math.sin(math.radians(45)))
    return f"M{start[0]:.3f} {start[1]:.3f}A{radius} {radius} 0 1 0 {end[0]:.3f} {end[1]:.3f}"


def gradient(gid, x1="0", y1="0", x2="1", y2="1", start=BRAND_FROM, stop=BRAND_TO):
    return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{start}"/><stop offset="1" stop-color="{stop}"/>'
            f'</linearGradient>')


def svg(width, height, body, defs=""):
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{defs_block}{body}</svg>\n')


def letter_mark(size, x=0.0, y=0.0, gid="mark"):
    radius = size * 0.26
    stroke = size * 0.11
    body = (f'<rect x="{x}" y="{y}" width="{size}" height="{size}" rx="{size * 0.25}" fill="url(#{gid})"/>'
            f'<path d="{c_arc(x + size / 2, y + size / 2, radius)}" fill="none" stroke="#FFFFFF" '
            f'stroke-width="{stroke:.3f}" stroke-linecap="round"/>')
    return body, gradient(gid)


def write(name, content):
    (OUT / name).write_text(content)


def main():
    OUT.mkdir(exist_ok=True)

    body, defs = letter_mark(24)
    write("corvanta_c_logo.svg", svg(24, 24, body, defs))

    # The emblem of the loading screen: the same C on a hexagon that fills a 54 x 60 box.
    hexagon = " ".join(f"{27 + 27 * math.cos(math.radians(a)):.3f},{30 + 30 * math.sin(math.radians(a)):.3f}"
                       for a in range(-90, 270, 60))
    write("corvanta_e_logo.svg", svg(54, 60,
          f'<polygon points="{hexagon}" fill="url(#emblem)"/>'
          f'<path d="{c_arc(27, 30, 11)}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>',
          gradient("emblem", "0", "0", "0", "1")))

    # Word mark: the letter mark and the name, 113 x 24 as the top bars place it.
    mark, defs = letter_mark(24)
    words, advance = text_path("Corvanta", 17, 31, 18.2, 0.1)
    width = math.ceil(31 + advance + 1)
    write("corvanta_logo.svg", svg(width, 24, mark + f'<path d="{words}" fill="#FFFFFF"/>', defs))

    for name, label in (("beta-chip.svg", "BETA"), ("detected-chip.svg", "DETECTED")):
        size = 7.0
        while text_width(label, size, 0.3) > 37 - 8:
            size -= 0.25
        advance = text_width(label, size, 0.3)
        path, _ = text_path(label, size, (37 - advance) / 2, 7.5 + size * 0.36, 0.3)
        write(name, svg(37, 15,
              '<rect x="0.5" y="0.5" width="36" height="14" rx="7" fill="none" stroke="#FFFFFF"/>'
              f'<path d="{path}" fill="#FFFFFF"/>'))

    # The loading wheel's ring: a dark track with a white half on its left, from bottom to top.
    write("LoadingEllipse.svg", svg(68, 67,
          '<circle cx="34" cy="33.5" r="30.5" fill="none" stroke="#0F0F0F" stroke-width="6"/>'
          '<path d="M34 64A30.5 30.5 0 0 1 34 3" fill="none" stroke="#FFFFFF" stroke-width="6" '
          'stroke-linecap="round"/>'))

    write("blur.svg", svg(1280, 720,
          '<rect width="1280" height="720" fill="#0F0F0F"/>'
          '<g filter="url(#soft)" opacity="0.55">'
          '<circle cx="300" cy="220" r="260" fill="#3137A8"/>'
          '<circle cx="980" cy="260" r="230" fill="#00ABF7"/>'
          '<circle cx="700" cy="600" r="240" fill="#ED61CB"/></g>',
          '<filter id="soft" x="-50%" y="-50%" width="200%" height="200%">'
          '<feGaussianBlur stdDeviation="130"/></filter>'))

    for name, start, stop in (("gold", "#7A4B10", "#E9B949"),
                              ("green", "#064E3B", "#34D399"),
                              ("purple", "#312E81", "#A78BFA")):
        write(f"room-card-bg-{name}.svg", svg(480, 270,
              '<rect width="480" height="270" fill="url(#card)"/>'
              '<circle cx="430" cy="40" r="150" fill="#FFFFFF" opacity="0.08"/>'
              '<circle cx="60" cy="260" r="120" fill="#000000" opacity="0.12"/>',
              gradient("card", "0", "1", "1", "0", start, stop)))

    # Stream-only mode: a screen that is shared while the camera stays off.
    write("stream-only.svg", svg(320, 180,
          '<rect width="320" height="180" rx="12" fill="#1F1F1F"/>'
          '<rect x="90" y="38" width="140" height="88" rx="8" fill="none" stroke="#FFFFFF" stroke-width="6"/>'
          '<path d="M130 146h60M160 126v20" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>'
          '<path d="M148 66l26 16l-26 16z" fill="#FFFFFF"/>'
          '<circle cx="252" cy="44" r="22" fill="#DC2626"/>'
          '<path d="M242 34l20 20M262 34l-20 20" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'))

    body, defs = letter_mark(256)
    write("app-icon.svg", svg(256, 256, body, defs))


if __name__ == "__main__":
    main()
