#!/usr/bin/env python3
"""Runs the test program in one shard per core and sums up.

FILTER picks the tests whose name contains it; one with *, : or a leading - is passed on as a GoogleTest filter.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import tour_report

SHARD_TIME_LIMIT = 1800
SLOWEST_SHOWN = 5


def ending(status):
    """How a shard's program ended, in words: `timeout` answers 124 for a time-out and 128 + N for a signal N."""
    if status == 124:
        return f"ran out of its {SHARD_TIME_LIMIT} seconds"
    if status < 0 or status > 128:
        number = -status if status < 0 else status - 128
        try:
            return f"was ended by {signal.Signals(number).name}"
        except ValueError:
            pass
    return f"ended with status {status}"


def run_shard(command, index, total):
    environment = dict(os.environ, GTEST_SHARD_INDEX=str(index), GTEST_TOTAL_SHARDS=str(total))
    result = subprocess.run(["timeout", str(SHARD_TIME_LIMIT), *command], env=environment, text=True, errors="replace",
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    passed = failed = 0
    timings = []
    for output in re.split(r"(?m)^(?=\[ RUN      \])", result.stdout)[1:]:
        ended = re.search(r"(?m)^\[ +(OK|SKIPPED|FAILED) +\] (\S+) \((\d+) ms\)", output)
        if ended:
            timings.append((int(ended.group(3)), ended.group(2)))
        if re.search(r"(?m)^\[ +(OK|SKIPPED) +\]", output):
            passed += 1
        else:
            failed += 1
            print(output, flush=True)
    if result.returncode != 0 and failed == 0:
        failed = 1
        print(f"{result.stdout[-6000:]}\nshard {index} of {total} {ending(result.returncode)} after its tests", flush=True)
    return passed, failed, timings


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--tour", type=Path, help="take screenshots into this folder")
    parser.add_argument("--shape", help="on the tour, the screen every test starts with, as WIDTHxHEIGHT pixels")
    parser.add_argument("program")
    parser.add_argument("filter", nargs="?", default="")
    arguments = parser.parse_args()

    pattern = arguments.filter if re.search(r"[*:]|^-", arguments.filter) else f"*{arguments.filter}*"
    command = [arguments.program, f"--gtest_filter={pattern}", "--gtest_color=no"]
    if arguments.tour:
        shutil.rmtree(arguments.tour, ignore_errors=True)
        arguments.tour.mkdir(parents=True)
        command.append(f"--tour={arguments.tour}")
        if arguments.shape:
            command.append(f"--shape={arguments.shape}")

    # One shard per core unless TEST_JOBS says otherwise; the split stays the same from run to run.
    total = int(os.environ.get("TEST_JOBS", "0")) or os.cpu_count() or 1
    with ThreadPoolExecutor(total) as pool:
        results = list(pool.map(lambda index: run_shard(command, index, total), range(total)))
    passed = sum(result[0] for result in results)
    failed = sum(result[1] for result in results)
    slowest = sorted((timing for result in results for timing in result[2]), reverse=True)[:SLOWEST_SHOWN]
    if slowest:
        print("slowest: " + ", ".join(f"{name} {milliseconds / 1000:.1f} s" for milliseconds, name in slowest))
    if arguments.tour:
        tour_report.write(arguments.tour, complete=not arguments.filter)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
