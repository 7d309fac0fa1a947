#!/usr/bin/env python3
"""Start to first frame, from outside: bench/first_frame.py [-n RUNS] PROGRAM ARGS...

Starts PROGRAM ARGS --data-dir DIR (DIR new and empty each time, as on a first start) RUNS times with
RINGSHOT_FRAME_TIMES=1, and reports the milliseconds from just before each start to the end of the
program's first frame (the steady clock, which the program reports at its end). What it measures includes
starting the process (fork and exec, the dynamic loader) and nothing after the first frame.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def main(argv):
    runs = 20
    if len(argv) > 2 and argv[0] == "-n":
        runs, argv = int(argv[1]), argv[2:]
    if not argv:
        sys.exit(__doc__)
    env = dict(os.environ, RINGSHOT_FRAME_TIMES="1")
    results = []
    for _ in range(runs):
        data = tempfile.mkdtemp(prefix="first-frame-")
        try:
            started = time.monotonic_ns()
            done = subprocess.run(argv + ["--data-dir", data], env=env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        finally:
            shutil.rmtree(data, ignore_errors=True)
        lines = [l for l in done.stderr.splitlines() if '"first_frame_end_ns"' in l]
        if done.returncode != 0 or not lines:
            sys.exit("the program ended with %d and printed no frame times" % done.returncode)
        results.append((json.loads(lines[-1])["first_frame_end_ns"] - started) / 1e6)
    print("start to first frame: median %.1f ms, min %.1f, max %.1f (%d runs)" %
          (statistics.median(results), min(results), max(results), len(results)))


if __name__ == "__main__":
    main(sys.argv[1:])
