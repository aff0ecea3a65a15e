#!/usr/bin/python3
"""Draws the shell's raster images: the busy animation, the program icon (with the two of its
sizes that the title bar shows as plain PNG files), the waiting-update mark and the receiving-card
table's clean-statistics button (a still picture and its strip of frames); and, as vector drawings,
the frame strip of the wheel buttons; the group-control dialog's 16 x 16 icons; the sender-card
page's 40 x 40 test-pattern icons with the fold and unfold arrows of its test area; the screen
page's edit button beside the brightness; the start window's password buttons (vector) and the
check and error marks of its password change (raster); the user-mode page's placeholder, a wall
of cabinets on its stand; the port-backup dialog's port, the menus' save mark, the operating
instructions' six display-settings pictures, and the test-pattern panel's radio indicators, one
letter per choice, checked and unchecked, with the screen icon beside them.

Run from the resources folder: /usr/bin/python3 tools/draw_icons.py
The vector icons beside them are written by hand.
"""
import math
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def busy_frames(size=48, spokes=12):
    frames = []
    centre = size / 2
    for step in range(spokes):
        image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        draw = ImageDraw.Draw(image)
        for spoke in range(spokes):
            angle = 2 * math.pi * spoke / spokes
            # The spoke `step` is brightest; the ones behind it fade out.
            age = (step - spoke) % spokes
            alpha = max(40, 255 - age * 20)
            inner, outer = size * 0.22, size * 0.44
            x0, y0 = centre + inner * math.cos(angle), centre + inner * math.sin(angle)
            x1, y1 = centre + outer * math.cos(angle), centre + outer * math.sin(angle)
            draw.line((x0, y0, x1, y1), fill=(74, 158, 255, alpha), width=4)
        frames.append(image)
    return frames


def save_gif(path):
    frames = busy_frames()
    # GIF has one transparent palette index: flatten onto the dialog colour instead.
    flat = []
    for frame in frames:
        back = Image.new("RGBA", frame.size, (26, 37, 51, 255))
        back.alpha_composite(frame)
        flat.append(back.convert("P", palette=Image.ADAPTIVE, colors=64))
    flat[0].save(path, save_all=True, append_images=flat[1:], duration=80, loop=0, optimize=True)


def save_icon(path):
    size = 256
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((8, 8, size - 8, size - 8), radius=40, fill=(20, 32, 47, 255))
    cell = (size - 64) // 4
    for row in range(4):
        for col in range(4):
            x, y = 32 + col * cell, 32 + row * cell
            shade = 120 + 30 * ((row + col) % 4)
            draw.rectangle((x + 4, y + 4, x + cell - 4, y + cell - 4), fill=(40, shade, 255, 255))
    image.save(path, sizes=[(16, 16), (32, 32), (48, 48), (128, 128), (256, 256)])


def save_icon_pngs(ico_path, base_path, hidpi_path):
    # The title bar draws the icon through the style sheet, and a style-sheet icon decodes every
    # image of an .ico at once. The two PNG files are the .ico's own 32 and 128 pixel images: the
    # plain one is what a normal screen shows, the "@2x" one is what Qt adds for high-DPI screens.
    import struct
    with open(ico_path, "rb") as f:
        data = f.read()
    count = struct.unpack("<HHH", data[:6])[2]
    entries = {}
    for index in range(count):
        width, _, _, _, _, _, length, offset = struct.unpack("<BBBBHHII", data[6 + 16 * index:22 + 16 * index])
        entries[width or 256] = data[offset:offset + length]
    for path, size in ((base_path, 32), (hidpi_path, 128)):
        with open(path, "wb") as f:
            f.write(entries[size])


def save_update_mark(path, size=20):
    # A small dot in the upper right corner, beside whatever the button shows.
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.ellipse((size - 8, 1, size - 1, 8), fill=(232, 72, 85, 255))
    image.save(path)


def wheel_strip(frames=13, width=40, height=120, ridges=9):
    """The wheel buttons' frame strip: `frames` pictures side by side, a thumbwheel seen from the
    front whose ridges move down by one step per frame, so that stepping through the frames turns it."""
    pitch = height / ridges
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (frames * width, height, frames * width, height),
             '<defs><linearGradient id="shade" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#1A2533"/><stop offset="0.5" stop-color="#4A6489"/>'
             '<stop offset="1" stop-color="#1A2533"/></linearGradient></defs>']
    for frame in range(frames):
        x = frame * width
        parts.append('<rect x="%d" y="2" width="%d" height="%d" rx="8" fill="url(#shade)" stroke="#435C7E"/>'
                     % (x + 4, width - 8, height - 4))
        shift = pitch * frame / frames
        for ridge in range(-1, ridges + 1):
            y = ridge * pitch + shift
            if y < 8 or y > height - 8:
                continue
            # Ridges near the rim are seen edge-on: narrower and fainter.
            depth = 1 - abs(y - height / 2) / (height / 2)
            opacity = 0.25 + 0.6 * depth
            parts.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#A2AEBD" stroke-width="%.1f" '
                         'stroke-opacity="%.2f"/>' % (x + 9, y, x + width - 9, y, 1 + 1.5 * depth, opacity))
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def clean_frame(size, angle):
    # A circular sweep with an arrow head, turned by `angle` degrees: the counters going back to 0.
    scale = 4
    big = size * scale
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    colour = (119, 172, 241, 255)
    margin = 3 * scale
    width = 2 * scale
    draw.arc((margin, margin, big - margin, big - margin), start=angle + 40, end=angle + 330, fill=colour, width=width)
    # Arrow head at the end of the arc, pointing along it.
    end = math.radians(angle + 330)
    radius = (big - 2 * margin) / 2
    cx, cy = big / 2 + radius * math.cos(end), big / 2 + radius * math.sin(end)
    tangent = end + math.pi / 2
    head = 5 * scale
    points = [(cx + head * math.cos(tangent), cy + head * math.sin(tangent)),
              (cx + head * 0.9 * math.cos(end), cy + head * 0.9 * math.sin(end)),
              (cx - head * 0.9 * math.cos(end), cy - head * 0.9 * math.sin(end))]
    draw.polygon(points, fill=colour)
    return image.resize((size, size), Image.LANCZOS)


def save_clean_pictures(still_path, strip_path, size=24, frames=28):
    clean_frame(size, -90).save(still_path)
    strip = Image.new("RGBA", (size * frames, size), (0, 0, 0, 0))
    for index in range(frames):
        strip.paste(clean_frame(size, -90 + index * 360 / frames), (index * size, 0))
    strip.save(strip_path)


def group_icon(name, size=16):
    """The group-control dialog's icons: its tool-bar and menu actions, the three marks of an inline
    group's master, and the problem mark of a group row."""
    scale = 4
    big = size * scale
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    blue, red, green, grey = (74, 158, 255, 255), (232, 72, 85, 255), (76, 190, 120, 255), (162, 174, 189, 255)
    s = scale
    if name == "Normal":            # add a group: a plus
        draw.rectangle((7 * s, 2 * s, 9 * s, 14 * s), fill=blue)
        draw.rectangle((2 * s, 7 * s, 14 * s, 9 * s), fill=blue)
    elif name in ("delete", "deletes"):   # one cross, or two for several groups
        crosses = [(0, 0)] if name == "delete" else [(-2 * s, -2 * s), (2 * s, 2 * s)]
        for dx, dy in crosses:
            draw.line((3 * s + dx, 3 * s + dy, 13 * s + dx, 13 * s + dy), fill=red, width=2 * s)
            draw.line((13 * s + dx, 3 * s + dy, 3 * s + dx, 13 * s + dy), fill=red, width=2 * s)
    elif name == "settings":        # a gear
        draw.ellipse((3 * s, 3 * s, 13 * s, 13 * s), outline=grey, width=2 * s)
        for angle in range(0, 360, 45):
            a = math.radians(angle)
            draw.line((8 * s + 5 * s * math.cos(a), 8 * s + 5 * s * math.sin(a),
                       8 * s + 7.5 * s * math.cos(a), 8 * s + 7.5 * s * math.sin(a)), fill=grey, width=2 * s)
    elif name == "update":          # a pen over a line: rename
        draw.line((4 * s, 12 * s, 12 * s, 4 * s), fill=blue, width=2 * s)
        draw.line((2 * s, 14 * s, 14 * s, 14 * s), fill=grey, width=s)
    elif name == "control":         # the master: a crown
        draw.polygon([(2 * s, 12 * s), (2 * s, 5 * s), (5 * s, 8 * s), (8 * s, 3 * s), (11 * s, 8 * s),
                      (14 * s, 5 * s), (14 * s, 12 * s)], fill=(245, 190, 60, 255))
    elif name == "panel":           # the wall it drives
        for row in range(2):
            for col in range(3):
                draw.rectangle(((2 + 4 * col) * s, (4 + 4 * row) * s, (5 + 4 * col) * s, (7 + 4 * row) * s), fill=green)
    elif name == "clicker":         # the remote that drives the group
        draw.rounded_rectangle((5 * s, 2 * s, 11 * s, 14 * s), radius=2 * s, fill=grey)
        draw.ellipse((7 * s, 4 * s, 9 * s, 6 * s), fill=blue)
    elif name == "expired":         # a problem: a warning triangle
        draw.polygon([(8 * s, 1 * s), (15 * s, 14 * s), (1 * s, 14 * s)], fill=red)
        draw.rectangle((7.25 * s, 5 * s, 8.75 * s, 10 * s), fill=(255, 255, 255, 255))
        draw.rectangle((7.25 * s, 11 * s, 8.75 * s, 12.5 * s), fill=(255, 255, 255, 255))
    return image.resize((size, size), Image.LANCZOS)


GROUP_ICONS = ("Normal", "delete", "deletes", "settings", "update", "control", "panel", "clicker", "expired")


def save_group_icons(folder):
    for name in GROUP_ICONS:
        group_icon(name).save(os.path.join(folder, name + ".png"))


# The sender-card page's test patterns by icon number: a plain colour, a moving slash (its angle),
# a gradient of a colour, the normal picture, and the two position displays.
TEST_MODE_COLOURS = {"01": (232, 60, 60), "02": (60, 200, 90), "03": (60, 110, 240), "04": (0, 0, 0),
                     "05": (255, 255, 255)}
TEST_MODE_SLASHES = {"06": 0, "07": 90, "08": 135, "09": 45}
TEST_MODE_GRADIENTS = {"11": (232, 60, 60), "12": (60, 200, 90), "13": (60, 110, 240), "14": (255, 255, 255)}


def test_mode_icon(number, size=40):
    scale = 4
    big = size * scale
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    frame = (2 * scale, 2 * scale, big - 2 * scale, big - 2 * scale)
    outline = (162, 174, 189, 255)
    if number in TEST_MODE_COLOURS:
        draw.rounded_rectangle(frame, radius=4 * scale, fill=TEST_MODE_COLOURS[number] + (255,), outline=outline,
                               width=scale)
    elif number in TEST_MODE_SLASHES:
        draw.rounded_rectangle(frame, radius=4 * scale, fill=(20, 32, 47, 255), outline=outline, width=scale)
        angle = math.radians(TEST_MODE_SLASHES[number])
        dx, dy = math.cos(angle), math.sin(angle)
        # Parallel lines across the square, perpendicular offsets along the normal.
        for offset in range(-3, 4):
            cx = big / 2 - dy * offset * 6 * scale
            cy = big / 2 + dx * offset * 6 * scale
            draw.line((cx - dx * big, cy - dy * big, cx + dx * big, cy + dy * big), fill=(119, 172, 241, 255),
                      width=2 * scale)
        mask = Image.new("L", (big, big), 0)
        ImageDraw.Draw(mask).rounded_rectangle(frame, radius=4 * scale, fill=255)
        image.putalpha(mask)
        ImageDraw.Draw(image).rounded_rectangle(frame, radius=4 * scale, outline=outline, width=scale)
    elif number in TEST_MODE_GRADIENTS:
        red, green, blue = TEST_MODE_GRADIENTS[number]
        for x in range(frame[0], frame[2]):
            t = (x - frame[0]) / (frame[2] - frame[0])
            draw.line((x, frame[1], x, frame[3]), fill=(int(red * t), int(green * t), int(blue * t), 255))
        mask = Image.new("L", (big, big), 0)
        ImageDraw.Draw(mask).rounded_rectangle(frame, radius=4 * scale, fill=255)
        image.putalpha(mask)
        ImageDraw.Draw(image).rounded_rectangle(frame, radius=4 * scale, outline=outline, width=scale)
    elif number == "16":            # the normal picture: a small landscape
        draw.rounded_rectangle(frame, radius=4 * scale, fill=(40, 70, 110, 255), outline=outline, width=scale)
        draw.polygon([(6 * scale, 32 * scale), (16 * scale, 18 * scale), (24 * scale, 28 * scale),
                      (29 * scale, 22 * scale), (35 * scale, 32 * scale)], fill=(76, 190, 120, 255))
        draw.ellipse((26 * scale, 8 * scale, 32 * scale, 14 * scale), fill=(245, 190, 60, 255))
    elif number in ("23", "24"):    # boxes or lamp boards, each with its number mark
        cells = 2 if number == "23" else 4
        draw.rounded_rectangle(frame, radius=4 * scale, fill=(20, 32, 47, 255), outline=outline, width=scale)
        step = (frame[2] - frame[0]) / cells
        for row in range(cells):
            for col in range(cells):
                x0, y0 = frame[0] + col * step, frame[1] + row * step
                draw.rectangle((x0 + scale, y0 + scale, x0 + step - scale, y0 + step - scale),
                               outline=(119, 172, 241, 255), width=scale)
                draw.ellipse((x0 + step / 2 - scale, y0 + step / 2 - scale, x0 + step / 2 + scale,
                              y0 + step / 2 + scale), fill=(255, 255, 255, 255))
    return image.resize((size, size), Image.LANCZOS)


def fold_arrow(up, width=24, height=16):
    scale = 4
    image = Image.new("RGBA", (width * scale, height * scale), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    top, bottom = 4 * scale, (height - 4) * scale
    if up:
        top, bottom = bottom, top
    draw.line((4 * scale, top, width / 2 * scale, bottom, (width - 4) * scale, top), fill=(162, 174, 189, 255),
              width=2 * scale, joint="curve")
    return image.resize((width, height), Image.LANCZOS)


TEST_MODE_ICONS = ("01", "02", "03", "04", "05", "06", "07", "08", "09", "11", "12", "13", "14", "16", "23", "24")


def save_test_mode_icons(folder):
    os.makedirs(os.path.join(folder, "40"), exist_ok=True)
    for number in TEST_MODE_ICONS:
        test_mode_icon(number).save(os.path.join(folder, "40", number + ".png"))
    fold_arrow(False).save(os.path.join(folder, "Down.png"))
    fold_arrow(True).save(os.path.join(folder, "Up.png"))


def save_edit_icon(path, size=20):
    s = 4
    image = Image.new("RGBA", (size * s, size * s), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    blue, grey = (74, 158, 255, 255), (160, 170, 185, 255)
    # A pen laid across the square, its tip at the bottom left, over the line it draws.
    draw.line((5 * s, 15 * s, 15 * s, 5 * s), fill=blue, width=3 * s)
    draw.polygon([(3 * s, 17 * s), (4 * s, 13.5 * s), (6.5 * s, 16 * s)], fill=grey)
    draw.line((14 * s, 4 * s, 16 * s, 6 * s), fill=grey, width=2 * s)
    draw.line((3 * s, 18.5 * s, 17 * s, 18.5 * s), fill=grey, width=s)
    image.resize((size, size), Image.LANCZOS).save(path)


def eye_svg(crossed):
    """The password field's eye: open shows the entry, crossed hides it."""
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="25" height="25" viewBox="0 0 25 25">',
             '<path d="M2 12.5 C6 5.5 19 5.5 23 12.5 C19 19.5 6 19.5 2 12.5 Z" fill="none" '
             'stroke="#9BACC2" stroke-width="1.8"/>',
             '<circle cx="12.5" cy="12.5" r="3.6" fill="#9BACC2"/>']
    if crossed:
        parts.append('<line x1="4" y1="21" x2="21" y2="4" stroke="#9BACC2" stroke-width="1.8" '
                     'stroke-linecap="round"/>')
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def send_svg():
    """The password field's confirm arrow."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="25" height="25" viewBox="0 0 25 25">\n'
            '<circle cx="12.5" cy="12.5" r="11.5" fill="#2F6FD0"/>\n'
            '<path d="M7 12.5 H17 M13 8.5 L17 12.5 L13 16.5" fill="none" stroke="#FFFFFF" '
            'stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>\n'
            '</svg>\n')


def status_mark(ok, size=20):
    """The password change's field marks: a green tick, or a red cross."""
    scale = 4
    big = size * scale
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    colour = (76, 190, 120, 255) if ok else (232, 72, 85, 255)
    draw.ellipse((0, 0, big - 1, big - 1), fill=colour)
    white = (255, 255, 255, 255)
    s = scale
    if ok:
        draw.line((5 * s, 10 * s, 8.5 * s, 14 * s, 15 * s, 6 * s), fill=white, width=2 * s, joint="curve")
    else:
        draw.line((6 * s, 6 * s, 14 * s, 14 * s), fill=white, width=2 * s)
        draw.line((14 * s, 6 * s, 6 * s, 14 * s), fill=white, width=2 * s)
    return image.resize((size, size), Image.LANCZOS)


def save_password_icons():
    folder = os.path.join(ROOT, "Resources/Default/CustomButton")
    os.makedirs(folder, exist_ok=True)
    for name, text in (("password_show.svg", eye_svg(False)), ("password_hide.svg", eye_svg(True)),
                       ("send.svg", send_svg())):
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)
    skin = os.path.join(ROOT, "skin")
    os.makedirs(skin, exist_ok=True)
    status_mark(True).save(os.path.join(skin, "type_success.png"))
    status_mark(False).save(os.path.join(skin, "type_error.png"))


def oversampled(size, s=4):
    """A transparent canvas s times the picture's size, drawn at that scale and shrunk when saved."""
    image = Image.new("RGBA", (size * s, size * s), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def save_shrunk(image, path, size):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.resize((size, size), Image.LANCZOS).save(path)


def save_page_null(path, size=256):
    """The user-mode page's placeholder: a wall of 4 x 3 cabinets on a stand."""
    s = 4
    image, draw = oversampled(size, s)
    frame, cabinet, seam = (74, 90, 112, 255), (38, 52, 70, 255), (96, 118, 146, 255)
    left, top, right, bottom = 24 * s, 48 * s, (size - 24) * s, 188 * s
    draw.rounded_rectangle((left, top, right, bottom), radius=8 * s, fill=frame)
    inner = (left + 8 * s, top + 8 * s, right - 8 * s, bottom - 8 * s)
    draw.rectangle(inner, fill=cabinet)
    columns, rows = 4, 3
    for c in range(1, columns):
        x = inner[0] + (inner[2] - inner[0]) * c // columns
        draw.line((x, inner[1], x, inner[3]), fill=seam, width=2 * s)
    for r in range(1, rows):
        y = inner[1] + (inner[3] - inner[1]) * r // rows
        draw.line((inner[0], y, inner[2], y), fill=seam, width=2 * s)
    middle = size * s // 2
    draw.rectangle((middle - 6 * s, bottom, middle + 6 * s, 218 * s), fill=frame)
    draw.rounded_rectangle((middle - 48 * s, 214 * s, middle + 48 * s, 226 * s), radius=6 * s, fill=frame)
    save_shrunk(image, path, size)


def save_port_icon(path, size=40):
    """The port-backup dialog's port: the front of a network socket with its eight contacts."""
    s = 4
    image, draw = oversampled(size, s)
    body, hole, gold = (74, 90, 112, 255), (20, 32, 47, 255), (245, 190, 60, 255)
    draw.rounded_rectangle((3 * s, 5 * s, 37 * s, 35 * s), radius=4 * s, fill=body, outline=(162, 174, 189, 255),
                           width=s)
    # The opening: wide at the contacts, with the latch notch below.
    draw.polygon([(9 * s, 11 * s), (31 * s, 11 * s), (31 * s, 25 * s), (25 * s, 25 * s), (25 * s, 29 * s),
                  (15 * s, 29 * s), (15 * s, 25 * s), (9 * s, 25 * s)], fill=hole)
    for pin in range(8):
        x = 11 * s + pin * 2.5 * s
        draw.rectangle((x, 12 * s, x + 1.2 * s, 17 * s), fill=gold)
    save_shrunk(image, path, size)


def save_save_icon(path, size=16):
    """The menu's save entries: a diskette."""
    s = 4
    image, draw = oversampled(size, s)
    blue, light, dark = (74, 158, 255, 255), (220, 228, 238, 255), (20, 32, 47, 255)
    draw.polygon([(1 * s, 1 * s), (12 * s, 1 * s), (15 * s, 4 * s), (15 * s, 15 * s), (1 * s, 15 * s)], fill=blue)
    draw.rectangle((4 * s, 1 * s, 11 * s, 5.5 * s), fill=light)
    draw.rectangle((8.5 * s, 2 * s, 10 * s, 4.5 * s), fill=dark)
    draw.rectangle((3.5 * s, 8.5 * s, 12.5 * s, 15 * s), fill=light)
    for y in (10.5, 12.5):
        draw.line((5 * s, y * s, 11 * s, y * s), fill=(162, 174, 189, 255), width=s // 2)
    save_shrunk(image, path, size)


# The operating instructions' display-settings pictures: a plain drawing of what each step asks.
STEP_SIZE = (480, 270)
STEP_BACK, STEP_FRAME, STEP_LINE = (26, 37, 51, 255), (74, 90, 112, 255), (162, 174, 189, 255)
STEP_BLUE, STEP_GREEN, STEP_RED = (74, 158, 255, 255), (76, 190, 120, 255), (232, 72, 85, 255)

# Seven-segment digits and the letter P: segments a (top) b c d e f (clockwise) g (middle).
SEGMENTS = {"0": "abcdef", "3": "abcdg", "6": "acdefg", "P": "abefg"}


def draw_segments(draw, text, x, y, height, colour, s):
    width, thick = height * 0.5, height * 0.12
    half = height / 2
    for char in text:
        lit = SEGMENTS[char]
        bars = {"a": (x, y, x + width, y + thick), "g": (x, y + half - thick / 2, x + width, y + half + thick / 2),
                "d": (x, y + height - thick, x + width, y + height),
                "f": (x, y, x + thick, y + half), "b": (x + width - thick, y, x + width, y + half),
                "e": (x, y + half, x + thick, y + height), "c": (x + width - thick, y + half, x + width, y + height)}
        for segment in lit:
            draw.rectangle(bars[segment], fill=colour)
        x += width + height * 0.25
    return x


def draw_tick(draw, centre, radius, s):
    cx, cy = centre
    draw.ellipse((cx - radius, cy - radius, cx + radius, cy + radius), fill=STEP_GREEN)
    draw.line((cx - radius * 0.5, cy, cx - radius * 0.1, cy + radius * 0.4, cx + radius * 0.55, cy - radius * 0.4),
              fill=(255, 255, 255, 255), width=int(radius * 0.25), joint="curve")


def draw_switch(draw, box, on, s):
    x0, y0, x1, y1 = box
    radius = (y1 - y0) / 2
    draw.rounded_rectangle(box, radius=radius, fill=STEP_GREEN if on else STEP_FRAME)
    knob = x1 - 2 * radius if on else x0
    draw.ellipse((knob + 3 * s, y0 + 3 * s, knob + 2 * radius - 3 * s, y1 - 3 * s), fill=(255, 255, 255, 255))


def draw_screen(draw, box, s, fill=STEP_BACK):
    x0, y0, x1, y1 = box
    draw.rounded_rectangle(box, radius=4 * s, fill=fill, outline=STEP_LINE, width=2 * s)
    middle = (x0 + x1) / 2
    draw.rectangle((middle - 4 * s, y1, middle + 4 * s, y1 + 10 * s), fill=STEP_LINE)
    draw.rectangle((middle - 22 * s, y1 + 10 * s, middle + 22 * s, y1 + 14 * s), fill=STEP_LINE)


def step_picture(number):
    s = 2
    width, height = STEP_SIZE[0] * s, STEP_SIZE[1] * s
    image = Image.new("RGBA", (width, height), STEP_BACK)
    draw = ImageDraw.Draw(image)
    if number == 21:
        # Computer output, sending card input and output: three equal pictures, joined by arrows.
        for index in range(3):
            x = (20 + index * 155) * s
            box = (x, 60 * s, x + 130 * s, 60 * s + 130 * s * 9 / 16)
            if index == 0:
                draw_screen(draw, box, s)
            else:
                draw.rounded_rectangle(box, radius=4 * s, fill=STEP_FRAME, outline=STEP_LINE, width=2 * s)
            inner = (box[0] + 12 * s, box[1] + 10 * s, box[2] - 12 * s, box[3] - 10 * s)
            draw.rectangle(inner, outline=STEP_BLUE, width=2 * s)
            draw.line((inner[0], inner[1], inner[2], inner[3]), fill=STEP_BLUE, width=s)
            draw.line((inner[0], inner[3], inner[2], inner[1]), fill=STEP_BLUE, width=s)
            if index < 2:
                ax = x + 134 * s
                ay = (box[1] + box[3]) / 2
                draw.line((ax, ay, ax + 16 * s, ay), fill=STEP_LINE, width=3 * s)
                draw.polygon([(ax + 20 * s, ay), (ax + 13 * s, ay - 6 * s), (ax + 13 * s, ay + 6 * s)], fill=STEP_LINE)
        draw_tick(draw, (width / 2, 225 * s), 16 * s, s)
    elif number == 22:
        # The sending card's refresh rate: 60p or 30p.
        draw.rounded_rectangle((60 * s, 60 * s, 420 * s, 200 * s), radius=8 * s, fill=STEP_FRAME, outline=STEP_LINE,
                               width=2 * s)
        digit = 60 * s
        # Three characters of 0.75 x their height each, the last without its gap, and the slash.
        text_width = 2 * (3 * 0.75 - 0.25) * digit + 50 * s
        x = (width - text_width) / 2
        end = draw_segments(draw, "60P", x, 100 * s, digit, STEP_GREEN, s) - 0.25 * digit
        draw.line((end + 12 * s, 160 * s, end + 38 * s, 100 * s), fill=STEP_LINE, width=4 * s)
        draw_segments(draw, "30P", end + 50 * s, 100 * s, digit, STEP_GREEN, s)
    elif number == 23:
        # Video input range: the whole range from black to white selected.
        x0, x1, y0, y1 = 50 * s, 430 * s, 110 * s, 160 * s
        for x in range(x0, x1):
            level = int(255 * (x - x0) / (x1 - x0))
            draw.line((x, y0, x, y1), fill=(level, level, level, 255))
        draw.rectangle((x0 - 6 * s, y0 - 6 * s, x1 + 6 * s, y1 + 6 * s), outline=STEP_BLUE, width=3 * s)
        for x in (x0 - 6 * s, x1 + 6 * s):
            draw.polygon([(x, y1 + 10 * s), (x - 9 * s, y1 + 24 * s), (x + 9 * s, y1 + 24 * s)], fill=STEP_BLUE)
        draw_tick(draw, (width / 2, 225 * s), 16 * s, s)
    elif number == 24:
        # The test screen goes black; its text is switched on or off.
        draw_screen(draw, (40 * s, 40 * s, 300 * s, 190 * s), s, fill=(0, 0, 0, 255))
        for row, length in enumerate((180, 140, 160)):
            y = (75 + row * 30) * s
            draw.rectangle((70 * s, y, (70 + length) * s, y + 10 * s), fill=(70, 78, 90, 255))
        draw_switch(draw, (340 * s, 70 * s, 430 * s, 110 * s), True, s)
        draw_switch(draw, (340 * s, 130 * s, 430 * s, 170 * s), False, s)
    elif number == 25:
        # 8 bits for each of R, G and B.
        for row, colour in enumerate((STEP_RED, STEP_GREEN, STEP_BLUE)):
            y = (35 + row * 65) * s
            for bit in range(8):
                x = (60 + bit * 46) * s
                draw.rounded_rectangle((x, y, x + 38 * s, y + 45 * s), radius=4 * s, fill=colour)
        draw_tick(draw, (width / 2, 245 * s), 14 * s, s)
    elif number == 26:
        # Night mode off: a moon beside a switch that is off.
        cx, cy, r = 150 * s, 135 * s, 60 * s
        draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(245, 190, 60, 255))
        draw.ellipse((cx - r + 35 * s, cy - r - 15 * s, cx + r + 35 * s, cy + r - 15 * s), fill=STEP_BACK)
        draw_switch(draw, (270 * s, 110 * s, 390 * s, 160 * s), False, s)
    return image.resize(STEP_SIZE, Image.LANCZOS)


def save_step_pictures(folder):
    os.makedirs(folder, exist_ok=True)
    for number in range(21, 27):
        step_picture(number).save(os.path.join(folder, "Step%d.png" % number))
# The test-pattern panel's choices by the letter of their indicator: no pattern, cabinets, boards,
# and the four colours; each with the colour a checked indicator is filled with.
SCREEN_PRINT_CHOICES = {"N": (47, 125, 225), "M": (47, 125, 225), "P": (47, 125, 225), "R": (200, 50, 60),
                        "G": (40, 140, 75), "B": (40, 95, 200), "W": (230, 237, 245)}
LETTER_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def screen_print_indicator(letter, checked, size=25):
    """A round button with the choice's letter: unchecked a light ring and letter on the dark
    panel, checked filled with the choice's colour and the letter in the colour that reads on it."""
    from PIL import ImageFont
    scale = 4
    big = size * scale
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    fill = SCREEN_PRINT_CHOICES[letter]
    ring = (1 * scale, 1 * scale, big - 1 * scale - 1, big - 1 * scale - 1)
    if checked:
        draw.ellipse(ring, fill=fill + (255,), outline=(230, 237, 245, 255), width=2 * scale)
        text = (20, 32, 47, 255) if letter == "W" else (255, 255, 255, 255)
    else:
        draw.ellipse(ring, fill=(31, 44, 61, 255), outline=(155, 172, 194, 255), width=int(1.5 * scale))
        text = (201, 212, 226, 255)
    font = ImageFont.truetype(LETTER_FONT, 14 * scale)
    left, top, right, bottom = draw.textbbox((0, 0), letter, font=font)
    draw.text(((big - (right - left)) / 2 - left, (big - (bottom - top)) / 2 - top), letter, font=font, fill=text)
    return image.resize((size, size), Image.LANCZOS)


def screen_icon(size=20):
    """The panel's mark: a screen on its foot."""
    scale = 4
    big = size * scale
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    light = (155, 172, 194, 255)
    draw.rounded_rectangle((1 * scale, 2 * scale, 19 * scale, 14 * scale), radius=scale, outline=light, width=2 * scale)
    draw.rectangle((9 * scale, 14 * scale, 11 * scale, 17 * scale), fill=light)
    draw.rectangle((5 * scale, 17 * scale, 15 * scale, 18.5 * scale), fill=light)
    return image.resize((size, size), Image.LANCZOS)


def save_screen_print_icons(folder):
    os.makedirs(folder, exist_ok=True)
    for letter in SCREEN_PRINT_CHOICES:
        screen_print_indicator(letter, False).save(os.path.join(folder, letter + ".png"))
        screen_print_indicator(letter, True).save(os.path.join(folder, letter + "_checked.png"))
    screen_icon().save(os.path.join(folder, "screen.png"))


if __name__ == "__main__":
    save_gif(os.path.join(ROOT, "Resources/Normal/icon/executing.gif"))
    save_icon(os.path.join(ROOT, "Normal/Resources/Normal/Lumora.ico"))
    save_icon_pngs(os.path.join(ROOT, "Normal/Resources/Normal/Lumora.ico"),
                   os.path.join(ROOT, "Normal/Resources/Normal/Lumora.png"),
                   os.path.join(ROOT, "Normal/Resources/Normal/Lumora@2x.png"))
    save_update_mark(os.path.join(ROOT, "Defaluat/Resources/Default/Menu/point.png"))
    with open(os.path.join(ROOT, "Resources/Normal/button/wheel.svg"), "w") as f:
        f.write(wheel_strip())
    save_clean_pictures(os.path.join(ROOT, "Resources/Default/Animation/clean.png"),
                        os.path.join(ROOT, "Resources/Default/Animation/clean_all.png"))
    save_group_icons(os.path.join(ROOT, "Defaluat/Resources/Default/Button/GroupAdd"))
    save_test_mode_icons(os.path.join(ROOT, "Defaluat/Resources/Default/TestMode"))
    save_edit_icon(os.path.join(ROOT, "Resources/Default/CustomButton/Edit/edit.png"))
    save_password_icons()
    save_page_null(os.path.join(ROOT, "Resources/Default/Area/pageNull.png"))
    save_port_icon(os.path.join(ROOT, "Defaluat/Resources/Default/Button/BackUp/network_Interface.png"))
    save_save_icon(os.path.join(ROOT, "Defaluat/Resources/Default/Menu/save.png"))
    save_step_pictures(os.path.join(ROOT, "Resources/Normal/GraphicsCard"))
    save_screen_print_icons(os.path.join(ROOT, "Resources/Default/ScreenPrint"))
