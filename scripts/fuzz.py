#!/usr/bin/env python3
"""Runs the libFuzzer targets of a fuzz build folder, one after another.

    fuzz.py BUILD_DIR [--seconds N] [--runs N] [--cpu-seconds N] [--jobs N] [--timeout N] [--only NAME,...]

Each target listed in BUILD_DIR/fuzz-targets.txt (written by add_fuzz_target) gets its seed corpus
written afresh into BUILD_DIR/seeds/NAME by its seed script, keeps what it finds in
BUILD_DIR/corpus/NAME between runs, and writes crashing inputs to BUILD_DIR/findings/NAME/. A target
runs for --seconds (or until --runs executions). An input that runs longer than --timeout seconds is
a finding: raise it for long runs at low priority on a busy machine, where a run can wait that long
for a processor. On such a machine --cpu-seconds ends a target once it has had that much processor
time (instead of wall time), and --jobs runs that many targets at once. The exit status is 1 when any target failed (a crash, a failed invariant, a leak, a
time-out or out-of-memory input); the input is named in the output."""
import argparse
import concurrent.futures
import os
import signal
import shutil
import tempfile
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The seed scripts use the Debian python3 packages (python3-msgpack).
PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable


def environment(home, extra_suppressions):
    env = dict(os.environ)
    suppressions = os.path.join(home, "lsan.supp")
    os.makedirs(home, exist_ok=True)
    with open(suppressions, "w") as out:
        for part in ["lsan.supp"] + (["lsan-%s.supp" % extra_suppressions] if extra_suppressions else []):
            out.write(open(os.path.join(ROOT, "cmake", part)).read())
    for folder in ("config", "data", "cache", "runtime"):
        os.makedirs(os.path.join(home, folder), mode=0o700, exist_ok=True)
    env.update({
        "QT_QPA_PLATFORM": "offscreen",
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_DATA_HOME": os.path.join(home, "data"),
        "XDG_CACHE_HOME": os.path.join(home, "cache"),
        "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
        "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=0:strict_string_checks=1",
        "LSAN_OPTIONS": "suppressions=%s:print_suppressions=0" % suppressions,
        "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
    })
    return env


def targets(build):
    with open(os.path.join(build, "fuzz-targets.txt")) as listing:
        for line in listing:
            if line.strip():
                name, seeds, dictionary, suppressions = line.split()
                yield (name, None if seeds == "-" else seeds, None if dictionary == "-" else dictionary,
                       None if suppressions == "-" else suppressions)


# libFuzzer's exit status after SIGINT: it prints its final statistics and stops cleanly.
INTERRUPTED = 72


def processor_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def watch(process, cpu_seconds):
    """Waits for a fuzzer; with a processor-time budget, interrupts it once the budget is spent."""
    if not cpu_seconds:
        return process.wait()
    while True:
        try:
            process.wait(timeout=5)
            break
        except subprocess.TimeoutExpired:
            try:
                if processor_seconds(process.pid) >= cpu_seconds:
                    process.send_signal(signal.SIGINT)
                    process.wait()
                    return 0 if process.returncode == INTERRUPTED else process.returncode
            except OSError:
                pass
    return process.returncode


def run(build, name, seeds, dictionary, suppressions, args):
    corpus = os.path.join(build, "corpus", name)
    seed_dir = os.path.join(build, "seeds", name)
    findings = os.path.join(build, "findings", name)
    for folder in (corpus, seed_dir, findings):
        os.makedirs(folder, exist_ok=True)
    env = environment(os.path.join(build, "fuzz-home", name), suppressions)
    # Targets that write their input to a file per run write it into memory where there is a tmpfs.
    scratch = tempfile.mkdtemp(prefix="fuzz-%s-" % name, dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    env["TMPDIR"] = scratch
    if seeds:
        subprocess.run([PYTHON, seeds, seed_dir, name], check=True, cwd=ROOT)
    command = [os.path.join(build, "bin", name), "-timeout=%d" % args.timeout, "-rss_limit_mb=2048",
               "-malloc_limit_mb=1024", "-print_final_stats=1", "-artifact_prefix=" + findings + "/"]
    if args.seconds:
        command.append("-max_total_time=%d" % args.seconds)
    if args.runs:
        command.append("-runs=%d" % args.runs)
    if dictionary:
        command.append("-dict=" + dictionary)
    command += [corpus, seed_dir]
    log_path = os.path.join(build, "findings", name + ".log")
    start = time.time()
    try:
        with open(log_path, "w") as log:
            status = watch(subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT, cwd=build),
                           args.cpu_seconds)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    text = open(log_path, errors="replace").read()
    executions = re.findall(r"stat::number_of_executed_units: (\d+)", text)
    coverage = re.findall(r"cov: (\d+) ft: (\d+)", text)
    summary = "%-22s %s  %10s executions  edges %5s  features %6s  %4d s" % (
        name, "ok    " if status == 0 else "FAILED", executions[-1] if executions else "?",
        coverage[-1][0] if coverage else "?", coverage[-1][1] if coverage else "?", time.time() - start)
    print(summary, flush=True)
    if status != 0:
        tail = text.splitlines()[-60:]
        print("\n".join("    " + line for line in tail), flush=True)
        print("    (whole log: %s)" % log_path, flush=True)
    return status == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--seconds", type=int, default=30)
    parser.add_argument("--runs", type=int, default=0)
    parser.add_argument("--timeout", type=int, default=10)
    parser.add_argument("--cpu-seconds", type=int, default=0)
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--only", default="", help="comma-separated target names")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    wanted = {name for name in args.only.split(",") if name}
    chosen = [t for t in targets(build) if not wanted or t[0] in wanted]
    if not chosen:
        print("fuzz: no target to run", file=sys.stderr)
        return 1
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda t: run(build, *t, args), chosen))
    failed = [t[0] for t, passed in zip(chosen, results) if not passed]
    print("fuzz: %d targets, %d failed%s" % (len(chosen), len(failed), (": " + ", ".join(failed)) if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
