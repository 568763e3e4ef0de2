"""The program against a bare gtkmm window, on the desktop that tests/desktop/private provides."""

import os
import re
import subprocess
import time
import urllib.request
from contextlib import contextmanager
from pathlib import Path
from statistics import median

ROOT = Path(__file__).resolve().parents[1]
PROGRAM, BARE = ROOT / "build/ombrelix", ROOT / "build/bench/bare_window"
ROUNDS = 15


def now_ms():
    return time.monotonic() * 1000


def memory_mb(process, kind):
    counts = Path(f"/proc/{process.pid}/smaps_rollup").read_text()
    return int(re.search(rf"^{kind}:\s*(\d+)", counts, re.MULTILINE)[1]) / 1024


def time_of(process, event):
    """Waits for the probe's next report of the event."""
    for line in process.stdout:
        what, microseconds = line.split()
        if what == event:
            return int(microseconds) / 1000
    raise RuntimeError("the program ended")


@contextmanager
def running(program, **environment):
    with subprocess.Popen(program, stdout=subprocess.PIPE, text=True,
                          env=os.environ | environment) as process:
        try:
            yield process
        finally:
            process.terminate()


def probed(program):
    return running(program, LD_LIBRARY_PATH=str(BARE.parent), LD_PRELOAD="libpaint_probe.so")


def start_up(program):
    start = now_ms()
    with probed(program) as process:
        elapsed = time_of(process, "painted") - start
        time.sleep(0.5)  # To come to rest.
        return elapsed, memory_mb(process, "Rss"), memory_mb(process, "Pss")


def search(process):
    subprocess.run(["xdotool", "key", "--delay", "0", "Return"], check=True)
    entered = time_of(process, "enter")
    return time_of(process, "painted") - entered


def searches():
    with probed(PROGRAM) as process:
        time_of(process, "painted")
        time.sleep(0.5)
        subprocess.run(["xdotool", "key", "ctrl+a", "minus"], check=True)
        times = [search(process) for _ in range(100)]
        before = memory_mb(process, "Rss")
        times += [search(process) for _ in range(1000)]
        return median(times), before, memory_mb(process, "Rss")


def stand_in():
    start = now_ms()
    with running(ROOT / "services/stand_in.py") as process:
        process.stdout.readline()
        listening = now_ms() - start
        urllib.request.urlopen("http://127.0.0.1:18565/get.php?source=a").read()
        return listening, now_ms() - start, memory_mb(process, "Rss")


def main():
    rounds = [(start_up(BARE), start_up(PROGRAM)) for _ in range(ROUNDS)]
    bare, ours = ([median(figure) for figure in zip(*runs)] for runs in zip(*rounds))
    for name, unit, theirs, mine in zip(["first window", "resident memory", "proportional memory"],
                                        ["ms", "MB", "MB"], bare, ours):
        print(f"{name}: {mine:.0f} {unit} / bare {theirs:.0f} {unit} = {mine / theirs:.2f} "
              "(aim: 1.4 or less)")

    drawn, before, after = searches()
    print(f"Enter to 565 rows drawn: {drawn:.1f} ms / bare start-up = {drawn / bare[0]:.2f} "
          "(aim: under 0.5)")
    print(f"memory over 1000 searches: {after:.1f} MB / {before:.1f} MB = {after / before:.2f}")

    stand_in()  # The first start writes the dictionary's cache.
    listening, answering, memory = stand_in()
    print(f"stand-in: listens after {listening:.0f} ms ({listening / bare[0]:.1f} bare start-ups), "
          f"first words after {answering:.0f} ms ({answering / bare[0]:.1f}), "
          f"{memory:.0f} MB ({memory / bare[1]:.1f} bare windows)")


if __name__ == "__main__":
    main()
