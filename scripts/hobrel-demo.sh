#!/usr/bin/env bash
# hobrel-demo.sh [BUILD_DIR]
# Shows the bus test program (Hobrel) against the simulated bus device, all on loopback addresses and
# in a scratch home that is removed afterwards:
#   - the runner `simbusdevice` on a random 127.x.y.z address, its six device programs registering on
#     the "android_rom" platform; its request log goes to runner.jsonl in the scratch home;
#   - a local update service (scripts/hobrel-update-service.py, on python3's http.server) whose
#     "api/v1/update" answers every query with one package and its MD5, under an address of the
#     program's key;
#   - the runner's sample key configuration and Hobrel's ini (test address and update service);
#   - Hobrel itself. "CheckUpgrade" enables the device's rows, "DownLoad" fetches the package for
#     each of them (their download bars fill, their file paths show), "Ok" sends each file to its
#     program, tells what was sent and what failed, and ends the program; the script then prints
#     the programs that took a package and the device's versions.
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
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DOCUMENTS_DIR/LumoraV4" "$XDG_DOWNLOAD_DIR"
cp "$BIN/simbus-ota-key-config.json" "$XDG_DOCUMENTS_DIR/LumoraV4/ota_key_config.json"

# The demo wall, its bus card's programs on the platform the update service answers for.
python3 scripts/hobrel-demo-wall.py "$SCRATCH/wall.json"

# The runner: its first line names its address.
mkfifo "$SCRATCH/runner.out"
"$BIN/simbusdevice" random --wall "$SCRATCH/wall.json" --state "$SCRATCH/state.json" --log "$SCRATCH/runner.jsonl" \
    </dev/null >"$SCRATCH/runner.out" &
RUNNER_PID=$!
read -r READY ADDRESS <"$SCRATCH/runner.out"
[ "$READY" = READY ] || { echo "hobrel-demo: the runner did not start" >&2; exit 1; }
echo "runner on $ADDRESS (request log: runner.jsonl)"

# The update service on a free loopback port: every program gets the one package, whose first line
# names its version, under an address of its own key.
PACKAGE=$SCRATCH/demo-package-2.0.bin
{ printf 'VER:2.0-demo\n'; head -c 200000 /dev/urandom; } >"$PACKAGE"
mkfifo "$SCRATCH/service.out"
python3 scripts/hobrel-update-service.py "$PACKAGE" </dev/null >"$SCRATCH/service.out" 2>"$SCRATCH/service.log" &
SERVICE_PID=$!
read -r READY PORT <"$SCRATCH/service.out"
[ "$READY" = READY ] || { echo "hobrel-demo: the update service did not start" >&2; exit 1; }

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
echo "programs that took a package:"
if [ -f "$SCRATCH/state.json" ]; then
    python3 - "$SCRATCH/state.json" <<'PY'
import json, sys
def find(value):
    if isinstance(value, dict):
        for key, item in value.items():
            if key == "installedMd5" and isinstance(item, dict):
                for program in sorted(item):
                    print("  " + program)
            else:
                find(item)
    elif isinstance(value, list):
        for item in value:
            find(item)
find(json.load(open(sys.argv[1])))
PY
fi
echo "the device's versions now:"
if [ -f "$SCRATCH/state.json" ]; then grep -o '"[A-Za-z]*[Vv]ersion[A-Za-z]*": *"[^"]*"' "$SCRATCH/state.json" | sort -u | sed 's/^/  /'
else echo "  unchanged (nothing was installed)"; fi
