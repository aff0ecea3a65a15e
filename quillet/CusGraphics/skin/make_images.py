#!/usr/bin/env python3
"""Draws the canvas's raster images (arrow, print icon, slide-up animation) into this folder.

Run it again after changing a drawing; the outputs are committed so the build needs no Python.
"""
import os
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE = (255, 255, 255, 255)
ACCENT = (58, 160, 255, 255)


def arrow_png():
    img = Image.new("RGBA", (24, 48), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([10, 14, 13, 46], fill=WHITE)
    d.polygon([(12, 0), (2, 16), (22, 16)], fill=WHITE)
    img.save(os.path.join(HERE, "menubar", "arrow.png"))


def fileprint_png():
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([8, 3, 23, 12], outline=(60, 60, 60, 255), fill=WHITE)
    d.rounded_rectangle([2, 11, 29, 23], radius=3, outline=(60, 60, 60, 255), fill=(170, 170, 170, 255))
    d.rectangle([8, 18, 23, 29], outline=(60, 60, 60, 255), fill=WHITE)
    for y in (21, 24, 27):
        d.line([10, y, 21, y], fill=(120, 120, 120, 255))
    d.ellipse([24, 14, 27, 17], fill=(40, 200, 80, 255))
    img.save(os.path.join(HERE, "fileprint.png"))


def slide_up_gif():
    # A mouse wheel rolling upwards: the wheel's stripes move up frame by frame, an arrow points the way.
    frames = []
    for step in range(8):
        img = Image.new("RGB", (64, 64), (31, 44, 61))
        d = ImageDraw.Draw(img)
        d.rounded_rectangle([18, 6, 46, 58], radius=14, outline=(200, 200, 200), width=2)
        d.rounded_rectangle([27, 14, 37, 36], radius=5, outline=(200, 200, 200), width=2)
        for k in range(3):
            y = 33 - ((step * 2 + k * 6) % 18)
            d.line([29, y, 35, y], fill=ACCENT[:3], width=2)
        top = 44 - step
        d.polygon([(32, top), (26, top + 8), (38, top + 8)], fill=ACCENT[:3])
        frames.append(img)
    frames[0].save(os.path.join(HERE, "menubar", "slide_up.gif"), save_all=True,
                   append_images=frames[1:], duration=120, loop=0)


if __name__ == "__main__":
    arrow_png()
    fileprint_png()
    slide_up_gif()
