#!/usr/bin/python3
"""Makes the desktop's icons of the program, one PNG per size of the hicolor theme, from the
program's own icon: a size the icon holds is taken as drawn, the others are scaled down from its
largest picture.

/usr/bin/python3 hicolor_icons.py ICON OUTPUT_FOLDER NAME SIZE...
writes OUTPUT_FOLDER/<size>x<size>/apps/NAME.png for each size.
"""
import os
import sys

from PIL import Image


def main(icon_path, out_folder, name, sizes):
    icon = Image.open(icon_path)
    held = set(icon.ico.sizes()) if hasattr(icon, "ico") else {icon.size}
    largest = max(held)
    for size in sizes:
        if (size, size) in held:
            picture = icon.ico.getimage((size, size)) if hasattr(icon, "ico") else icon
        else:
            source = icon.ico.getimage(largest) if hasattr(icon, "ico") else icon
            picture = source.convert("RGBA").resize((size, size), Image.LANCZOS)
        folder = os.path.join(out_folder, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        target = os.path.join(folder, name + ".png")
        picture.convert("RGBA").save(target + ".part", format="PNG")
        os.replace(target + ".part", target)
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3], [int(s) for s in sys.argv[4:]]))
