#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Memory and CPU of one `slidemint serve` (the service and its office
processes together) under steady load, for sizing the Deployment's resource
requests and limits: peak and mean resident memory, mean and peak cores.

    python3 bench/serve/serve_resources.py [BUILD_DIR] [DECKS_FOLDER] [OFFICES] [ROUNDS]
"""

import os
import shutil
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "serve_deploy"))
import serve_support as serve  # noqa: E402

DECKS = ["SampleShow.ppt", "bullets.ppt", "table_test.ppt", "WithLinks.ppt", "bug45124.ppt", "56260.ppt",
         "42474-2.ppt"]
TICKS = os.sysconf("SC_CLK_TCK")
PAGE = os.sysconf("SC_PAGE_SIZE")


def usage(pids):
    """(resident bytes, CPU seconds) summed over pids."""
    rss = cpu = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{pid}/statm") as f:
                rss += int(f.read().split()[1]) * PAGE
            cpu += (int(fields[11]) + int(fields[12])) / TICKS
        except (OSError, IndexError):
            pass
    return rss, cpu


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-release"
    folder = sys.argv[2] if len(sys.argv) > 2 else os.environ.get(
        "SLIDEMINT_SHARED_DECKS", os.path.join(here, "..", "..", "..", "shared", "decks"))
    offices = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 2
    binary = os.path.join(build, "app", "cli", "slidemint")
    work = tempfile.mkdtemp(prefix="slidemint-bench-resources-")
    port = serve.free_port()
    server = serve.Server(binary, ["serve", "--listen", f"127.0.0.1:{port}", "--offices", str(offices),
                                   "--queue", "64", "--request-timeout", "300"], work)
    try:
        serve.ready(port)
        idle_rss, _ = usage([server.process.pid, *server.offices()])
        jobs = [(os.path.join(folder, d), vector) for _ in range(rounds) for d in DECKS for vector in (False, True)]
        statuses = []

        def convert(job):
            deck, vector = job
            statuses.append(serve.convert(port, deck, {"vector": str(vector).lower()}, timeout=300)[0])

        started = time.monotonic()
        threads = serve.start_clients(jobs, offices + 1, convert)
        samples = []
        last_cpu, last_time = None, None
        peak_cores = 0.0
        while any(t.is_alive() for t in threads):
            rss, cpu = usage([server.process.pid, *server.offices()])
            now = time.monotonic()
            # Offices replaced meanwhile take their CPU time with them: only
            # rises count towards the peak.
            if last_cpu is not None and cpu >= last_cpu and now > last_time:
                peak_cores = max(peak_cores, (cpu - last_cpu) / (now - last_time))
            last_cpu, last_time = cpu, now
            samples.append(rss)
            time.sleep(0.5)
        wall = time.monotonic() - started
        mib = 1 << 20
        print(f"--offices {offices}: {len(statuses)} conversions ({statuses.count(200)} answered 200) "
              f"in {wall:.1f} s")
        print(f"memory: idle {idle_rss / mib:.0f} MiB, under load mean {sum(samples) / len(samples) / mib:.0f} MiB, "
              f"peak {max(samples) / mib:.0f} MiB")
        print(f"CPU: peak {peak_cores:.2f} cores over half-second samples")
    finally:
        server.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
