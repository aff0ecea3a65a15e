#!/usr/bin/env python3
"""Draws the library's skin images and writes the resource file that compiles them in.

Usage: draw_skin.py OUTPUT_DIR STYLE_SHEET

Every image the style sheet and the toast messages name is drawn here from simple shapes, so the
library ships no image it did not make. Bitmaps are drawn four times larger and scaled down for
smooth edges; the menu-bar icons that the style sheet names as .svg are written as SVG text.
"""

import os
import sys

from PIL import Image, ImageDraw

SCALE = 4

# Colours of the light pages (pagination, combo boxes, toasts) and of the dark canvas menu bar.
ACCENT = "#409EFF"
TEXT_GREY = "#606266"
BAR_NORMAL = "#C8CDD5"
BAR_HOVER = "#FFFFFF"
BAR_ACTIVE = ACCENT
BAR_DISABLED = "#5C6370"


def canvas(w, h, background=(0, 0, 0, 0)):
    img = Image.new("RGBA", (w * SCALE, h * SCALE), background)
    return img, ImageDraw.Draw(img)


def save(img, w, h, path):
    img.resize((w, h), Image.LANCZOS).save(path)


def s(*values):
    """Scales coordinates from icon pixels to the oversized drawing."""
    return [v * SCALE for v in values]


# --- light-theme bitmaps ------------------------------------------------------------------------

def ellipsis(path):
    img, d = canvas(16, 16)
    for x in (3, 8, 13):
        d.ellipse(s(x - 1.3, 8 - 1.3, x + 1.3, 8 + 1.3), fill=TEXT_GREY)
    save(img, 16, 16, path)


def double_chevron(path, backward):
    img, d = canvas(16, 16)
    for x0 in (3, 8):
        if backward:
            pts = [(x0 + 5, 3), (x0, 8), (x0 + 5, 13)]
        else:
            pts = [(x0, 3), (x0 + 5, 8), (x0, 13)]
        d.line([tuple(s(*p)) for p in pts], fill=ACCENT, width=int(1.6 * SCALE), joint="curve")
    save(img, 16, 16, path)


def chevron(path, up):
    img, d = canvas(12, 12)
    pts = [(2, 8), (6, 4), (10, 8)] if up else [(2, 4), (6, 8), (10, 4)]
    d.line([tuple(s(*p)) for p in pts], fill="#C0C4CC", width=int(1.5 * SCALE), joint="curve")
    save(img, 12, 12, path)


def toast_icon(path, colour, mark):
    img, d = canvas(24, 24)
    d.ellipse(s(1, 1, 23, 23), fill=colour)
    white = "#FFFFFF"
    w = int(2.2 * SCALE)
    if mark == "check":
        d.line([tuple(s(*p)) for p in [(7, 12.5), (10.5, 16), (17, 8.5)]], fill=white, width=w, joint="curve")
    elif mark == "cross":
        d.line(s(8, 8, 16, 16), fill=white, width=w)
        d.line(s(16, 8, 8, 16), fill=white, width=w)
    elif mark == "bang":
        d.rounded_rectangle(s(10.9, 5.5, 13.1, 14), radius=SCALE, fill=white)
        d.ellipse(s(10.7, 16, 13.3, 18.6), fill=white)
    elif mark == "info":
        d.ellipse(s(10.7, 5.4, 13.3, 8), fill=white)
        d.rounded_rectangle(s(10.9, 10, 13.1, 18.5), radius=SCALE, fill=white)
    save(img, 24, 24, path)


# --- dark menu-bar icons ------------------------------------------------------------------------

def module_png(path, colour):
    """Cabinets: a 2 x 2 grid of rounded squares."""
    img, d = canvas(26, 26)
    for x in (4, 14):
        for y in (4, 14):
            d.rounded_rectangle(s(x, y, x + 8, y + 8), radius=1.5 * SCALE, outline=colour, width=int(1.6 * SCALE))
    save(img, 26, 26, path)


def arrow_png(path):
    """Up-and-down arrow of the mouse-operation tip, pointing at the wheel."""
    img, d = canvas(20, 40)
    d.line(s(10, 6, 10, 34), fill=BAR_NORMAL, width=int(2 * SCALE))
    d.polygon([tuple(s(*p)) for p in [(4, 10), (10, 2), (16, 10)]], fill=BAR_NORMAL)
    d.polygon([tuple(s(*p)) for p in [(4, 30), (10, 38), (16, 30)]], fill=BAR_NORMAL)
    save(img, 20, 40, path)


def slide_up_gif(path):
    """A finger mark sliding up a mouse wheel, looped."""
    w, h, frames = 60, 80, 12
    images = []
    for i in range(frames):
        img, d = canvas(w, h, background=(31, 44, 61, 255))
        d.rounded_rectangle(s(14, 8, 46, 72), radius=16 * SCALE, outline=BAR_NORMAL, width=2 * SCALE)
        d.line(s(14, 34, 46, 34), fill=BAR_NORMAL, width=2 * SCALE)
        d.line(s(30, 8, 30, 34), fill=BAR_NORMAL, width=2 * SCALE)
        y = 30 - 18 * i / (frames - 1)
        d.rounded_rectangle(s(27, y - 6, 33, y + 6), radius=3 * SCALE, fill=ACCENT)
        frame = img.resize((w, h), Image.LANCZOS).convert("RGB")
        images.append(frame.convert("P", palette=Image.ADAPTIVE, colors=64))
    images[0].save(path, save_all=True, append_images=images[1:], duration=90, loop=0, disposal=2)


# SVG icon bodies on a 26 x 26 view box; {c} is the stroke or fill colour of the state.
SVG_SHAPES = {
    "module": '<g fill="none" stroke="{c}" stroke-width="1.6">'
              '<rect x="4" y="4" width="8" height="8" rx="1.5"/><rect x="14" y="4" width="8" height="8" rx="1.5"/>'
              '<rect x="4" y="14" width="8" height="8" rx="1.5"/><rect x="14" y="14" width="8" height="8" rx="1.5"/></g>',
    "lights": '<g fill="{c}">' + "".join(
        '<circle cx="%d" cy="%d" r="1.7"/>' % (x, y) for x in (6, 10.5, 15, 19.5) for y in (6, 10.5, 15, 19.5))
              + '</g><rect x="3" y="3" width="20" height="20" rx="2" fill="none" stroke="{c}" stroke-width="1.4"/>',
    "ranks": '<g fill="none" stroke="{c}" stroke-width="1.6"><rect x="4" y="4" width="18" height="18" rx="1.5"/>'
             '<line x1="4" y1="13" x2="22" y2="13"/><line x1="13" y1="4" x2="13" y2="22"/></g>',
    "rows": '<g fill="none" stroke="{c}" stroke-width="1.6"><rect x="4" y="4" width="18" height="18" rx="1.5"/>'
            '<line x1="4" y1="10" x2="22" y2="10"/><line x1="4" y1="16" x2="22" y2="16"/></g>',
    "cols": '<g fill="none" stroke="{c}" stroke-width="1.6"><rect x="4" y="4" width="18" height="18" rx="1.5"/>'
            '<line x1="10" y1="4" x2="10" y2="22"/><line x1="16" y1="4" x2="16" y2="22"/></g>',
    "zoom-in": '<g fill="none" stroke="{c}" stroke-width="1.8" stroke-linecap="round"><circle cx="11" cy="11" r="6.5"/>'
               '<line x1="16" y1="16" x2="22" y2="22"/><line x1="8" y1="11" x2="14" y2="11"/>'
               '<line x1="11" y1="8" x2="11" y2="14"/></g>',
    "zoom-out": '<g fill="none" stroke="{c}" stroke-width="1.8" stroke-linecap="round"><circle cx="11" cy="11" r="6.5"/>'
                '<line x1="16" y1="16" x2="22" y2="22"/><line x1="8" y1="11" x2="14" y2="11"/></g>',
    "fullscreen": '<g fill="none" stroke="{c}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round">'
                  '<polyline points="4,10 4,4 10,4"/><polyline points="16,4 22,4 22,10"/>'
                  '<polyline points="22,16 22,22 16,22"/><polyline points="10,22 4,22 4,16"/></g>',
    "adjust": '<g fill="none" stroke="{c}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round">'
              '<rect x="8" y="8" width="10" height="10" rx="1"/><polyline points="4,8 4,4 8,4"/>'
              '<polyline points="18,4 22,4 22,8"/><polyline points="22,18 22,22 18,22"/><polyline points="8,22 4,22 4,18"/></g>',
    "1_1": '<g fill="none" stroke="{c}" stroke-width="1.8" stroke-linecap="round"><rect x="3" y="5" width="20" height="16" rx="2"/>'
           '<line x1="8" y1="9" x2="8" y2="17"/><line x1="18" y1="9" x2="18" y2="17"/></g>'
           '<g fill="{c}"><circle cx="13" cy="10.5" r="1.2"/><circle cx="13" cy="15.5" r="1.2"/></g>',
    "icon_tip": '<circle cx="13" cy="13" r="10" fill="{c}"/><rect x="12" y="11" width="2.2" height="8" rx="1" fill="#1F2C3D"/>'
                '<circle cx="13.1" cy="8" r="1.3" fill="#1F2C3D"/>',
    "move_icon": '<g fill="{c}">' + "".join(
        '<circle cx="%d" cy="%d" r="1.5"/>' % (x, y) for x in (10, 16) for y in (7, 13, 19)) + '</g>',
    "mouse_tip": '<g fill="none" stroke="{c}" stroke-width="1.4"><rect x="7" y="3" width="12" height="20" rx="6"/>'
                 '<line x1="13" y1="3" x2="13" y2="11"/><line x1="7" y1="11" x2="19" y2="11"/></g>'
                 '<rect x="11.8" y="5" width="2.4" height="4" rx="1.2" fill="' + ACCENT + '"/>'
                 '<path d="M13 3 A6 6 0 0 1 19 9 L19 11 L13 11 Z" fill="' + ACCENT + '" opacity="0.8"/>',
}

# File name -> (shape, colour). The style sheet picks them per button state.
SVG_FILES = {
    "module_selected.svg": ("module", BAR_ACTIVE),
    "lights.svg": ("lights", BAR_NORMAL),
    "lights_hover.svg": ("lights", BAR_HOVER),
    "lights_selected.svg": ("lights", BAR_ACTIVE),
    "lights_disable.svg": ("lights", BAR_DISABLED),
    "ranks.svg": ("ranks", BAR_NORMAL),
    "ranks_selected.svg": ("ranks", BAR_ACTIVE),
    "rows.svg": ("rows", BAR_NORMAL),
    "rows_selected.svg": ("rows", BAR_ACTIVE),
    "cols.svg": ("cols", BAR_NORMAL),
    "cols_selected.svg": ("cols", BAR_ACTIVE),
    "icon_tip.svg": ("icon_tip", BAR_ACTIVE),
    "move_icon.svg": ("move_icon", BAR_NORMAL),
    "mouse_tip.svg": ("mouse_tip", BAR_NORMAL),
}
for _name in ("zoom-in", "zoom-out", "fullscreen", "adjust", "1_1"):
    SVG_FILES[_name + ".svg"] = (_name, BAR_NORMAL)
    SVG_FILES[_name + "_hover.svg"] = (_name, BAR_HOVER)
    SVG_FILES[_name + "_pressed.svg"] = (_name, BAR_ACTIVE)


def write_svg(path, shape, colour):
    body = SVG_SHAPES[shape].replace("{c}", colour)
    with open(path, "w", encoding="utf-8") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="26" height="26" viewBox="0 0 26 26">%s</svg>\n' % body)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out, style_sheet = sys.argv[1], os.path.abspath(sys.argv[2])
    menubar = os.path.join(out, "menubar")
    os.makedirs(menubar, exist_ok=True)

    bitmaps = {
        "ellipsis.png": ellipsis,
        "FB.png": lambda p: double_chevron(p, backward=True),
        "FF.png": lambda p: double_chevron(p, backward=False),
        "drop_down.png": lambda p: chevron(p, up=False),
        "drop_up.png": lambda p: chevron(p, up=True),
        "type_success.png": lambda p: toast_icon(p, "#67C23A", "check"),
        "type_error.png": lambda p: toast_icon(p, "#F56C6C", "cross"),
        "type_warning.png": lambda p: toast_icon(p, "#E6A23C", "bang"),
        "type_dangerous.png": lambda p: toast_icon(p, "#F56C6C", "bang"),
        "type_infomation.png": lambda p: toast_icon(p, "#909399", "info"),
        "menubar/module.png": lambda p: module_png(p, BAR_NORMAL),
        "menubar/module_hover.png": lambda p: module_png(p, BAR_HOVER),
        "menubar/arrow.png": arrow_png,
        "menubar/slide_up.gif": slide_up_gif,
    }
    files = []
    for name, draw in bitmaps.items():
        draw(os.path.join(out, name))
        files.append(name)
    for name, (shape, colour) in SVG_FILES.items():
        write_svg(os.path.join(menubar, name), shape, colour)
        files.append("menubar/" + name)

    lines = ['<!DOCTYPE RCC><RCC version="1.0">', '<qresource prefix="/css">',
             '    <file alias="normal.css">%s</file>' % style_sheet, '</qresource>', '<qresource prefix="/skin">']
    for name in sorted(files):
        lines.append('    <file alias="%s">%s</file>' % (name, os.path.join(os.path.abspath(out), name)))
    lines += ['</qresource>', '</RCC>', '']
    with open(os.path.join(out, "quillet_skin.qrc"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
