#!/usr/bin/env python3
"""Draws the canvas frame's print icon into this folder.

Run it again after changing the drawing; the output is committed so the build needs no Python.
The menu-bar and tip images come from the library's skin (quillet/css).
"""
import os
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE = (255, 255, 255, 255)
INK = (60, 60, 60, 255)


def fileprint_png():
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([8, 3, 23, 12], outline=INK, fill=WHITE)
    d.rounded_rectangle([2, 11, 29, 23], radius=3, outline=INK, fill=(170, 170, 170, 255))
    d.rectangle([8, 18, 23, 29], outline=INK, fill=WHITE)
    for y in (21, 24, 27):
        d.line([10, y, 21, y], fill=(120, 120, 120, 255))
    d.ellipse([24, 14, 27, 17], fill=(40, 200, 80, 255))
    img.save(os.path.join(HERE, "fileprint.png"))


if __name__ == "__main__":
    fileprint_png()
