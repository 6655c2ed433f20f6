#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Throughput and p50/p95 latency of one `slidemint serve` with its default
flags (two offices, --restart-after 10), fed by four clients for long enough
that every office is renewed at least twice. Give two binaries to compare
them (before and after a change) in one run.

    python3 bench/serve/serve_throughput.py DECKS_FOLDER REQUESTS SLIDEMINT [SLIDEMINT...]

DECKS_FOLDER: every presentation in it is sent in turn (the build's
app/demo-deck/formats will do).

On the shared 2-core build machine, Debug builds with the sanitizers, the
demo deck in its six formats, 40 requests:
  before (offices renewed in line):  0.57 requests/s, p50 4.63 s, p95 26.99 s,
                                     /ready false in 72 polls (18 s)
  after (successors started ahead):  0.54 requests/s, p50 6.91 s, p95 12.17 s,
                                     /ready never false
The successor's start costs CPU beside the conversions on two cores, so the
median grows; the tail and the stall are gone."""

import os
import shutil
import sys
import tempfile
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "serve_deploy"))
import serve_support as serve  # noqa: E402

CLIENTS = 4


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def run(binary, decks, requests, work, name):
    port = serve.free_port()
    server = serve.Server(binary, ["serve", "--listen", f"127.0.0.1:{port}"], work, name)
    try:
        if not serve.ready(port):
            return f"{name}: never ready"
        latencies, failures, not_ready = [], [], [0]
        lock = threading.Lock()
        stop = threading.Event()

        def watch():
            while not stop.is_set():
                if serve.status_of(port, "/ready", 10) != 200:
                    not_ready[0] += 1
                time.sleep(0.25)

        def convert(index):
            started = time.monotonic()
            try:
                status = serve.convert(port, decks[index % len(decks)], timeout=300)[0]
            except OSError:
                status = None
            with lock:
                (latencies if status == 200 else failures).append(time.monotonic() - started)

        watcher = threading.Thread(target=watch)
        watcher.start()
        started = time.monotonic()
        for thread in serve.start_clients(list(range(requests)), CLIENTS, convert):
            thread.join()
        wall = time.monotonic() - started
        stop.set()
        watcher.join()
        return (f"{name}: {requests / wall:.2f} requests/s, p50 {percentile(latencies, 0.5):.2f} s, "
                f"p95 {percentile(latencies, 0.95):.2f} s, {len(failures)} failed, "
                f"/ready false in {not_ready[0]} polls of 0.25 s")
    finally:
        server.stop()


def main():
    folder, requests, binaries = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    decks = sorted(os.path.join(folder, name) for name in os.listdir(folder))
    work = tempfile.mkdtemp(prefix="slidemint-throughput-")
    try:
        for k, binary in enumerate(binaries):
            print(run(binary, decks, requests, work, f"{k}:{binary}"), flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
