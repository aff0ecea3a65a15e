#!/usr/bin/env bash
# hobrel-demo.sh [BUILD_DIR]
# Shows the bus test program (Hobrel) against the simulated bus device, all on loopback addresses and
# in a scratch home that is removed afterwards:
#   - the runner `simbusdevice` on a random 127.x.y.z address, its six device programs registering on
#     the "android_rom" platform; its request log goes to runner.jsonl in the scratch home;
#   - a local update service (python3 http.server) whose "api/v1/update" answers every query with one
#     package and its MD5;
#   - the runner's sample key configuration and Hobrel's ini (test address and update service);
#   - Hobrel itself. "CheckUpgrade" enables the device's rows, "DownLoad" fetches the package, "Ok"
#     sends it to every program and ends the program; the script then prints the device's versions.
# Without a display Hobrel runs on a virtual X server (xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
BIN=$BUILD/bin
for f in "$BIN/simbusdevice" "$BIN/Hobrel" "$BIN/simbus-ota-key-config.json"; do
    [ -e "$f" ] || { echo "hobrel-demo: $f is missing; build first (make build or make test)" >&2; exit 2; }
done

SCRATCH=$(mktemp -d -t hobrel-demo-XXXXXX)
RUNNER_PID=
SERVICE_PID=
cleanup() {
    [ -n "$SERVICE_PID" ] && kill "$SERVICE_PID" 2>/dev/null || true
    [ -n "$RUNNER_PID" ] && kill "$RUNNER_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

export HOME=$SCRATCH/home XDG_CONFIG_HOME=$SCRATCH/home/.config XDG_DATA_HOME=$SCRATCH/home/.local/share
export XDG_DOCUMENTS_DIR=$HOME/Documents XDG_DOWNLOAD_DIR=$HOME/Downloads
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DOCUMENTS_DIR/LumoraV4" "$XDG_DOWNLOAD_DIR" "$SCRATCH/service/api/v1" "$SCRATCH/service/packages"
cp "$BIN/simbus-ota-key-config.json" "$XDG_DOCUMENTS_DIR/LumoraV4/ota_key_config.json"

# The demo wall, its bus card's programs on the platform the update service answers for.
python3 - "$SCRATCH/wall.json" platform/sim/demo-wall.json <<'PY'
import json, sys
wall = json.load(open(sys.argv[2]))
programs = [("FpgaSendCard", "FPGA_SEND_CARD", "simbus-fpga-send-card"), ("Hdmi", "HDMI", "simbus-hdmi"),
            ("FpgaReceiveCard", "FPGA_RECEIVE_CARD", "simbus-fpga-receive-card"),
            ("FpgaDistributeCard", "FPGA_DISTRIBUTE_CARD", "simbus-fpga-distribute-card"),
            ("McuRceiveCard", "MCU_RECEIVE_CARD", "simbus-mcu-receive-card"),
            ("AndroidFirmware", "FIRMWARE", "simbus-android-firmware")]
for card in wall["senderCards"]:
    if card.get("class") in (9, 16):
        card["bus"] = {"programs": [{"programName": n, "type": t, "otaKey": k, "versionCode": "1",
                                     "versionName": "", "platform": "android_rom"} for n, t, k in programs]}
json.dump(wall, open(sys.argv[1], "w"), indent=1)
PY

# The runner: its first line names its address.
mkfifo "$SCRATCH/runner.out"
"$BIN/simbusdevice" random --wall "$SCRATCH/wall.json" --state "$SCRATCH/state.json" --log "$SCRATCH/runner.jsonl" \
    </dev/null >"$SCRATCH/runner.out" &
RUNNER_PID=$!
read -r READY ADDRESS <"$SCRATCH/runner.out"
[ "$READY" = READY ] || { echo "hobrel-demo: the runner did not start" >&2; exit 1; }
echo "runner on $ADDRESS (request log: runner.jsonl)"

# The update service on a free loopback port, with one package whose first line names its version.
PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
PACKAGE=$SCRATCH/service/packages/demo-package-2.0.bin
{ printf 'VER:2.0-demo\n'; head -c 200000 /dev/urandom; } >"$PACKAGE"
python3 - "$SCRATCH/service/api/v1/update" "$PACKAGE" "$PORT" <<'PY'
import hashlib, json, os, sys
data = open(sys.argv[2], "rb").read()
json.dump({"versionCode": "2", "hasUpdate": True, "fileSize": len(data), "fileMd5": hashlib.md5(data).hexdigest(),
           "downloadUrl": "http://127.0.0.1:%s/packages/%s" % (sys.argv[3], os.path.basename(sys.argv[2])),
           "updateDesc": "demo package", "name": "demo"}, open(sys.argv[1], "w"))
PY
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SCRATCH/service" >"$SCRATCH/service.log" 2>&1 &
SERVICE_PID=$!

cat >"$XDG_CONFIG_HOME/Hobrel.ini" <<INI
[Hobrel]
TestAddress=$ADDRESS

[UIControl]
UpdateServerHost=127.0.0.1:$PORT
INI

echo "Hobrel: press CheckUpgrade (about 5 s), DownLoad, then Ok."
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ "${QT_QPA_PLATFORM:-}" = offscreen ]; then
    "$BIN/Hobrel" || true
else
    xvfb-run -a "$BIN/Hobrel" || true
fi

echo "chunks the runner received:"
python3 - "$SCRATCH/runner.jsonl" <<'PY'
import collections, json, sys
counts = collections.Counter()
for line in open(sys.argv[1]):
    name = json.loads(line).get("name", "")
    if name.endswith("::IUpgradeWorker::dataTransfer"):
        counts[name] += 1
for name, n in sorted(counts.items()):
    print("  %-50s %d" % (name, n))
PY
echo "the device's versions now:"
if [ -f "$SCRATCH/state.json" ]; then grep -o '"[A-Za-z]*[Vv]ersion[A-Za-z]*": *"[^"]*"' "$SCRATCH/state.json" | sort -u | sed 's/^/  /'
else echo "  unchanged (nothing was installed)"; fi
