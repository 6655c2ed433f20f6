#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Throughput of one `slidemint serve` with --offices 1 and --offices 2
against the command line's `convert -j 1` and `-j 2` on the same decks, in
one run. The server gets as many concurrent clients as it has offices, plus
one so that its queue is never empty.

    python3 bench/serve/serve_vs_cli.py [BUILD_DIR] [DECKS_FOLDER] [ROUNDS]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "serve_deploy"))
import serve_support as serve  # noqa: E402

DECKS = ["SampleShow.ppt", "basic_test_ppt_file.ppt", "with_textbox.ppt", "bullets.ppt", "table_test.ppt",
         "WithLinks.ppt", "bug45124.ppt", "57272_corrupted_usereditatom.ppt", "56260.ppt"]


def through_server(binary, decks, offices, work):
    port = serve.free_port()
    server = serve.Server(binary, ["serve", "--listen", f"127.0.0.1:{port}", "--offices", str(offices),
                                   "--queue", "64", "--request-timeout", "300", "--timeout", "120"],
                          work, f"serve{offices}")
    try:
        if not serve.ready(port):
            raise RuntimeError(server.log_text())
        # Let every office come up before the clock starts, as the command
        # line's time includes its own start.
        serve.wait_until(lambda: len(server.offices()) >= offices, 60)
        failures = []

        def convert(deck):
            status, _, body = serve.convert(port, deck, timeout=300)
            if status != 200:
                failures.append(f"{os.path.basename(deck)}: {status} {body[:120]!r}")

        started = time.monotonic()
        for thread in serve.start_clients(list(decks), offices + 1, convert):
            thread.join()
        return time.monotonic() - started, failures
    finally:
        server.stop()


def through_command_line(binary, decks, jobs, work):
    out = os.path.join(work, f"cli{jobs}")
    env = dict(os.environ, TMPDIR=work)
    started = time.monotonic()
    result = subprocess.run([binary, "convert", "-j", str(jobs), "-o", out, *decks],
                            capture_output=True, text=True, env=env)
    wall = time.monotonic() - started
    return wall, ([] if result.returncode == 0 else [result.stderr.strip()[-300:]])


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-release"
    folder = sys.argv[2] if len(sys.argv) > 2 else os.environ.get(
        "SLIDEMINT_SHARED_DECKS", os.path.join(here, "..", "..", "..", "shared", "decks"))
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    binary = os.path.join(build, "app", "cli", "slidemint")
    decks = [os.path.join(folder, d) for _ in range(rounds) for d in DECKS]
    missing = [d for d in decks if not os.path.isfile(d)]
    if missing or not os.access(binary, os.X_OK):
        sys.exit(f"need {binary} and the shared decks ({missing[:1]})")
    slides = sum({"SampleShow.ppt": 2, "basic_test_ppt_file.ppt": 2, "with_textbox.ppt": 1, "bullets.ppt": 2,
                  "table_test.ppt": 1, "WithLinks.ppt": 2, "bug45124.ppt": 2,
                  "57272_corrupted_usereditatom.ppt": 6, "56260.ppt": 13}[os.path.basename(d)] for d in decks)
    work = tempfile.mkdtemp(prefix="slidemint-bench-serve-")
    try:
        print(f"{len(decks)} documents, {slides} slides")
        for n in (1, 2):
            for label, run in ((f"convert -j {n}", through_command_line), (f"serve --offices {n}", through_server)):
                wall, failures = run(binary, decks, n, work)
                print(f"{label:20} {wall:7.2f} s  {len(decks) / wall:5.2f} documents/s  "
                      f"{slides / wall:6.2f} slides/s" + (f"  FAILURES: {failures}" if failures else ""))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
