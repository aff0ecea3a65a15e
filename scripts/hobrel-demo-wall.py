#!/usr/bin/env python3
"""hobrel-demo-wall.py OUT [WALL]

Writes to OUT the wall WALL (default: the demo wall, platform/sim/demo-wall.json) whose bus cards'
six device programs register on the "android_rom" platform, one the update service answers for.
The bus test program's demo and its end-to-end test run the simulated bus device on this wall.
"""
import json
import os
import sys

PROGRAMS = [("FpgaSendCard", "FPGA_SEND_CARD", "simbus-fpga-send-card"), ("Hdmi", "HDMI", "simbus-hdmi"),
            ("FpgaReceiveCard", "FPGA_RECEIVE_CARD", "simbus-fpga-receive-card"),
            ("FpgaDistributeCard", "FPGA_DISTRIBUTE_CARD", "simbus-fpga-distribute-card"),
            ("McuRceiveCard", "MCU_RECEIVE_CARD", "simbus-mcu-receive-card"),
            ("AndroidFirmware", "FIRMWARE", "simbus-android-firmware")]


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip().splitlines()[0])
    base = sys.argv[2] if len(sys.argv) == 3 else os.path.join(os.path.dirname(__file__), "..", "platform", "sim",
                                                                "demo-wall.json")
    with open(base) as f:
        wall = json.load(f)
    for card in wall["senderCards"]:
        if card.get("class") in (9, 16):
            card["bus"] = {"programs": [{"programName": n, "type": t, "otaKey": k, "versionCode": "1",
                                         "versionName": "", "platform": "android_rom"} for n, t, k in PROGRAMS]}
    with open(sys.argv[1], "w") as f:
        json.dump(wall, f, indent=1)


if __name__ == "__main__":
    main()
