#!/usr/bin/env python3
"""Writes the seed corpus of one of the main program's fuzz targets: make_seeds.py FOLDER TARGET.

Every seed is the target's selector byte followed by a fixture of the tests: the string literals of
the tests that exercise the reader, the blocks and tables the tests build (rebuilt here from the same
rows), and the gamma tables of the tests' independent reference (app/tests/gamma_reference.py)."""
import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import fuzz_seeds  # noqa: E402

ROOT = fuzz_seeds.ROOT


def selected(selectors, fixtures):
    return {"%d_%03d" % (s, i): bytes([s]) + data for s in selectors for i, data in enumerate(fixtures)}


def upgrade_json():
    texts = fuzz_seeds.literals("app/tests/tst_upgradejson.cpp", "app/tests/tst_upgrademanager.cpp",
                                "app/tests/UpgradeTestServer.h", "app/tests/tst_upgradedialog.cpp")
    documents = sorted({t for t in texts if t.lstrip()[:1] in (b"{", b"[")})
    # Package addresses (6) and announced file names (7) of the downloader's test.
    paths = sorted({t for t in fuzz_seeds.literals("app/tests/tst_downloader.cpp") if t.startswith(b"/")})
    names = sorted({t.rsplit(b"/", 1)[-1] for t in paths if b"." in t} | {b"firmware.bin", b"1-firmware.bin"})
    return {**selected(range(6), documents), **selected([6], [b"http://127.0.0.1:8080" + p for p in paths]),
            **selected([7], names), "6_found_zero": b"\x06][]r\x97\x90\xf9\xa9[]%00yId\":"}


def device_replies():
    packages = sorted({t for t in fuzz_seeds.literals("platform/tests/tst_packages.cpp") if len(t) <= 16})
    seeds = selected(range(10), packages)
    # The feature-list blocks of the feature-list test: its rows of (offset, value) over a block with
    # the magic, given whole, cut, and behind the magic that selector 12 adds.
    test = open(os.path.join(ROOT, "app/tests/tst_featurelist.cpp")).read()
    rows = [(int(o), int(v, 0)) for o, v in re.findall(r"\{(\d{3}), (0x[0-9a-fA-F]+|\d+)\}", test)]
    block = bytearray(1024)
    block[0:4] = b"\x55\xAA\xCC\x33"
    for offset, value in rows:
        block[offset] = value & 0xFF
    seeds["10_block"] = b"\x0a" + bytes(block)
    seeds["10_short"] = b"\x0a" + bytes(block[:1000])
    seeds["11_no_magic"] = b"\x0b" + bytes(4) + bytes(block[4:128])
    seeds["12_features"] = b"\x0c" + bytes(block[4:128])
    # Status records (13) with the version texts of the receiving-card test, in character and date form.
    versions = [t for t in fuzz_seeds.literals("app/tests/tst_receivecard.cpp") if len(t) == 9 and t.isalnum()]
    for i, version in enumerate(sorted(set(versions)) or [b"240101B34"]):
        for form in (0, 1):
            record = bytearray(64)
            record[0:2] = b"\x5a\xa5"
            record[28:37] = version
            record[46:55] = version
            record[56] = form
            seeds["13_status_%d_%d" % (i, form)] = b"\x0d" + bytes(record)
    return seeds


def gamma_table(node_bits, data_bits):
    out = subprocess.run([sys.executable, os.path.join(ROOT, "app/tests/gamma_reference.py"), "2.2", "1.0",
                          str(node_bits), str(data_bits), "16", "0", "65535"], capture_output=True, text=True,
                         check=True).stdout
    return [tuple(int(v) for v in line.split(",")) for line in out.split()]


def gamma_files():
    seeds = {}
    for node_bits, data_bits, form in ((8, 16, 0), (10, 24, 4 | 8)):
        nodes = gamma_table(node_bits, data_bits)
        ints = [struct.pack("<" + "H" * len(nodes), *[n[k] for n in nodes]) for k in (0, 2, 4)]
        decs = [bytes(n[k] & 0xFF for n in nodes) for k in (1, 3, 5)]
        seeds["bin_%d" % node_bits] = bytes([0 | form]) + b"".join(ints) + b"".join(decs)
        seeds["oldbin_%d" % node_bits] = bytes([1 | form]) + b"".join(ints)
        seeds["gamdat_%d" % node_bits] = bytes([2 | form]) + ("#" + ",".join(str(n[0]) for n in nodes)).encode()
    # The screen-parameter file: the record's fields by their file keys (ScreenParaFile.cpp), and the
    # documents of the dialog's test.
    source = open(os.path.join(ROOT, "app/hdmi/edid/ScreenParaFile.cpp")).read()
    keys = re.findall(r'\{"([a-z-]+)", \d+, \d, \d+\}', source)
    values = [148500000, 1920, 1080, 60, 44, 88, 148, 5, 4, 36, 1, 1]
    good = "{\n    \"Param\": {\n%s\n    }\n}\n" % ",\n".join(
        '        "%s": %d' % (k, v) for k, v in sorted(zip(keys, values)))
    seeds["param_1080p"] = b"\x03" + good.encode()
    for i, text in enumerate(t for t in fuzz_seeds.literals("app/tests/tst_advancescreenpara.cpp")
                             if t.lstrip().startswith(b"{")):
        seeds["param_test_%d" % i] = b"\x03" + text
    return seeds


def connection_files():
    """CSV files (selector 0) and connection objects (selector 1) of the connection tests, and the
    connections of the simulated wall that the tests start from (platform/sim/demo-wall.json)."""
    import json
    texts = []
    for path in ("app/tests/tst_connectionfiles.cpp", "platform/tests/tst_vdlcore.cpp", "quillet/tests/tst_connectioncsv.cpp"):
        if os.path.exists(os.path.join(ROOT, path)):
            texts += fuzz_seeds.literals(path)
    csv = sorted({t for t in texts if re.match(rb"^[-\d,\r\n ]+$", t) and b"," in t})
    documents = sorted({t for t in texts if t.lstrip()[:1] in (b"{", b"[")})
    wall = json.load(open(os.path.join(ROOT, "platform/sim/demo-wall.json")))
    for card in wall["senderCards"]:
        if "connection" in card:
            documents.append(json.dumps(card["connection"], indent=4).encode())
    return {**selected([0], csv), **selected([1], documents)}


def calibration():
    """Naming-rule tables (0), radiance tables (1) built as the fine-gray test builds its export lines,
    colorimeter replies (2: status at the start, 3: at the end) and temperature tables (4), from the
    literals of the readers' tests."""
    rules = [t for t in fuzz_seeds.literals("app/tests/tst_correctmanagerfiles.cpp") if b"\n" in t and b"," in t]
    replies = [t for t in fuzz_seeds.literals("colorimeter/tests/tst_pr740colorimeter.cpp") if b"," in t]
    temperatures = [t for t in fuzz_seeds.literals("app/tests/tst_monitortemperaturetable.cpp") if t.startswith(b"[")]

    def export_line(gray, c1, c2, c3, delim=b"\t"):
        fields = [b"%d" % (900 + i) for i in range(16)]
        fields[0], fields[5], fields[10], fields[15] = gray, c1, c2, c3
        return delim.join(fields) + b"\n"

    header = next(t for t in fuzz_seeds.literals("grevalin/tests/tst_finegrayraw.cpp") if t.startswith(b"Instrument"))
    table = header + b"".join(export_line(b"%d" % g, b"%d.1" % g, b"%d.2" % g, b"%d.3" % g) for g in range(0, 256, 15))
    radiance = [b"\t" + bytes([0, 5, 10, 15, 2]) + table,
                b"," + bytes([0, 5, 10, 15, 2]) + table.replace(b"\t", b","),
                b"\t" + bytes([0, 1, 2, 3, 0]) + b"0\t1\t2\t3\n1\t1.5e1\t+2\t-0\n"]
    seeds = {**selected([0], sorted(set(rules))), **selected([1], radiance), **selected([2, 3], sorted(set(replies)))}
    seeds.update(selected([4], [b"".join(t if t.endswith(b"\n") else t + b"\n" for t in temperatures)]
                          + sorted(set(temperatures))))
    return seeds


def edid_image():
    """The EDID image the EDID tests build (EdidTestKit.h), rebuilt here from its rows."""
    kit = open(os.path.join(ROOT, "app/tests/EdidTestKit.h")).read()
    image = bytearray(256)
    image[0:8] = bytes.fromhex(re.search(r'header = QByteArray::fromHex\("([0-9a-f]+)"\)', kit).group(1))
    for offset, length, text in re.findall(r'image\.replace\((\d+), (\d+), QByteArray::fromHex\("([0-9a-f]+)"\)\)', kit):
        image[int(offset):int(offset) + int(length)] = bytes.fromhex(text)[:int(length)]
    image[38:54] = b"\x01" * 16
    image[126] = 1

    def fix(block):
        image[block * 128 + 127] = -sum(image[block * 128:block * 128 + 127]) & 0xFF
    fix(0)
    fix(1)
    return bytes(image)


def hdmi():
    """EDID images (0 with a resolution before them, 1 as a file), user-mode records as the program
    builds them from the stored modes of the simulated wall (2) and picture-in-picture records (3)."""
    import json
    image = edid_image()
    base_only = bytearray(image[:128]) + bytes(128)
    base_only[126] = 0
    base_only[127] = -sum(base_only[:127]) & 0xFF
    seeds = {"0_1080p": b"\x00" + struct.pack("<HH", 1920, 1080) + image,
             "0_base_only": b"\x00" + struct.pack("<HH", 3840, 2160) + bytes(base_only),
             "1_image": b"\x01" + image, "1_base_only": b"\x01" + bytes(base_only), "1_short": b"\x01" + image[:128]}
    wall = json.load(open(os.path.join(ROOT, "platform/sim/demo-wall.json")))
    records = []
    for card in wall["senderCards"]:
        for mode in card.get("userModes", []):
            name = bytes.fromhex(mode["name"].replace(" ", ""))
            record = struct.pack("<hBH", mode["id"], mode["audio"], len(mode["windows"]))
            for window in mode["windows"]:
                record += struct.pack("<HHHHBB", *window)
            records.append(record + struct.pack("<H", len(name)) + name)
    if records:
        new_mode = struct.pack("<h", -1) + records[0][2:]
        seeds["2_modes"] = b"\x02" + b"".join(struct.pack("<H", len(r)) + r for r in records + [new_mode])
    seeds["3_windows"] = b"\x03" + bytes([1, 2, 0, 2, 4, 0, 1, 1, 1, 3, 0, 2])
    return seeds


def settings():
    """Settings files (0) and product tables (1) from the literals of their tests."""
    texts = fuzz_seeds.literals("app/tests/tst_appsettings.cpp", "app/tests/tst_backupsettings.cpp")
    files = sorted({t for t in texts if b"=" in t and (b"[" in t or b"\n" in t)})
    tables = sorted({t for t in fuzz_seeds.literals("app/tests/tst_producttable.cpp") if t.count(b",") >= 2})
    # Inputs that found faults: a value whose first byte is zero, a section name cut by a note, and a
    # quote left open to the end of the file, a note ended by a carriage return alone.
    found = {"0_found_zero_byte": b"\x00[UINewReCardFeatureList]\nReadWriteRePosition=\x00[UINewReCardFeatureList]\n"
                                  b"ReadWriteRetrue\n[Installer]\nchannel=beta\n[CorrectConfig]\nSupport=0\n",
             "0_found_open_section": b"\x00[UIP;aram]FullGrayLayer=\npass=set by hand \\\nfoword\x00[Not&es]\n"
                                     b"w\xa2\x86=set by hand \\\nfor the hall\nwhere=\"north\nside\"\n",
             "0_found_open_quote": b"\x00[UIP!raam]\nLastOpenP$100000$ath=\nL$100000$ctSCItemNet_ath=\"\nm]\n"
                                   b"LastOpenPath=\nLastConnectSCItemNet_ath=\nLastConnectSCItemNet" + b"\xc3" * 6 + b"\xd3"
                                   + b"\xc3" * 23 + b"d\nwh\n=\n",
             "0_found_carriage_return": b"\x00# 15 Dec; was parswormac\rsOMwy=sOMwy=ord1\nord1Br=\n",
             # A list holding a zero character, which a save writes as "@String(...)".
             "0_found_list_of_variants": b"\x00[UIParam]\npassword=OldClear0@Variant(2P,1\x00[UIPaaram]\n"}
    return {**selected([0], files), **selected([1], tables), **found}


def simwall():
    """Wall descriptions (0): the demo and class-7 walls the tests start from, each also cut to its
    first card; saved states (1) of those walls, and a state that is no JSON."""
    import json
    seeds = {}
    for name in ("demo-wall", "class7-wall"):
        wall = json.load(open(os.path.join(ROOT, "platform/sim/%s.json" % name)))
        text = json.dumps(wall, indent=2).encode()
        one = dict(wall, senderCards=wall["senderCards"][:1])
        seeds["0_" + name] = b"\x00" + text
        seeds["0_%s_one_card" % name] = b"\x00" + json.dumps(one).encode()
        seeds["1_" + name] = b"\x01" + json.dumps({"descriptionId": "", "wall": one}).encode()
    seeds["1_not_json"] = b"\x01" + b"{\"wall\": "
    return seeds


TARGETS = {
    "fuzz_calibration": calibration,
    "fuzz_connection": connection_files,
    "fuzz_upgradejson": upgrade_json,
    "fuzz_devicereplies": device_replies,
    "fuzz_gammafiles": gamma_files,
    "fuzz_hdmi": hdmi,
    "fuzz_settings": settings,
    "fuzz_simwall": simwall,
}

if __name__ == "__main__":
    fuzz_seeds.write(sys.argv[1], TARGETS[sys.argv[2]]())
