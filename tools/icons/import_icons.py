#!/usr/bin/env python3
"""Copies the icons named in icon-map.json from the Tabler icon package into the client's resources
and renders the bitmap pictures of /images/ and /icons/fix/. The results are committed, so that
building the client never needs the npm registry; run this only when the mapping or the artwork changes.

    cd /tmp && npm pack @tabler/icons@3.35.0 && tar xzf tabler-icons-3.35.0.tgz
    /usr/bin/python3 tools/icons/make_custom_art.py
    /usr/bin/python3 tools/icons/import_icons.py /tmp/package

Needs rsvg-convert (Debian package librsvg2-bin) for the PNG files.
"""
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
RESOURCES = ROOT / "src" / "gui" / "resources"
CUSTOM = HERE / "custom"

# Icons are drawn white: the interface is dark, and every tint (Qt Quick Controls' icon colour, the
# colourising of CVIcon) replaces the colour anyway. Icons that sit on a light disc are drawn dark.
LIGHT = "#FFFFFF"
DARK = "#0F0F0F"
OPACITY = {"disabled": 0.4, "dim": 0.54}


def normalised(svg_text, color):
    svg_text = re.sub(r'\s+class="[^"]*"', "", svg_text)
    svg_text = svg_text.replace("currentColor", color)
    return re.sub(r"\s*\n\s*", " ", svg_text).replace("> <", "><").strip() + "\n"


def tabler_file(package, name, prefer_filled):
    filled = package / "icons" / "filled" / f"{name}.svg"
    if prefer_filled and filled.exists():
        return filled
    outline = package / "icons" / "outline" / f"{name}.svg"
    if not outline.exists():
        sys.exit(f"no Tabler icon named {name}")
    return outline


def source_text(package, entry, prefer_filled):
    """The SVG text of a mapping entry: 'custom:file.svg' or 'tabler-name[@variant]'."""
    if entry.startswith("custom:"):
        return (CUSTOM / entry[len("custom:"):]).read_text()
    name, _, variant = entry.partition("@")
    svg_file = tabler_file(package, name, prefer_filled or variant == "filled")
    return normalised(svg_file.read_text(), DARK if variant == "dark" else LIGHT)


def render_png(svg_text, target, size=None, opacity=1.0):
    target.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as handle:
        if opacity < 1.0:
            svg_text = svg_text.replace("<svg ", f'<svg opacity="{opacity}" ', 1)
        handle.write(svg_text)
    args = ["rsvg-convert", handle.name, "-o", str(target)]
    if size:
        args[1:1] = ["-w", str(size), "-h", str(size)]
    subprocess.run(args, check=True)
    pathlib.Path(handle.name).unlink()


def render_entries(package, entries, folder):
    for file_name, entry in entries.items():
        if entry.startswith("custom:"):
            render_png(source_text(package, entry, False), folder / file_name)
            continue
        _, _, variant = entry.partition("@")
        size = 96 if variant == "logo" else 48
        render_png(source_text(package, entry, False), folder / file_name, size, OPACITY.get(variant, 1.0))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    package = pathlib.Path(sys.argv[1])
    mapping = json.loads((HERE / "icon-map.json").read_text())

    icons = RESOURCES / "icons"
    shutil.rmtree(icons, ignore_errors=True)
    for group, prefer_filled in (("filled", True), ("outline", False), ("drawings", False)):
        folder = icons / group
        folder.mkdir(parents=True)
        for key, entry in mapping[group].items():
            (folder / f"{key}.svg").write_text(source_text(package, entry, prefer_filled))
    for file_name, entry in mapping["icons"].items():
        (icons / file_name).write_text(source_text(package, entry, False))
    render_entries(package, mapping["icon_pictures"], icons)

    images = RESOURCES / "images"
    shutil.rmtree(images, ignore_errors=True)
    render_entries(package, mapping["images"], images)

    licences = RESOURCES / "licenses"
    licences.mkdir(parents=True, exist_ok=True)
    shutil.copy(package / "LICENSE", HERE / "LICENSE-tabler-icons.txt")
    (licences / "TablerIcons-MIT.txt").write_text(
        "Tabler Icons (icons under /icons/ and the pictures of /images/ drawn from them)\n\n"
        + (package / "LICENSE").read_text())


if __name__ == "__main__":
    main()
