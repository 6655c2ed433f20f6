# SPDX-License-Identifier: GPL-2.0-or-later
"""Three `slidemint serve` replicas with their default flags behind HAProxy
(round robin, health checks on /ready, redispatch and retries), 60 requests
from 6 clients over the demo deck in every format, long enough for the
offices to be renewed after their conversions (--restart-after 10), and one
replica killed with SIGKILL a third of the way in. Every request must be
answered with a correct PDF or a clean error (at most a few 502s for the
requests the killed replica held), and /ready must never be false on every
live replica at once.

    restarts_under_load_test.py SLIDEMINT_BINARY DEMO_DECK_FORMATS

Prints the statuses, p50/p95 latency and throughput."""

import collections
import json
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve_support as serve  # noqa: E402

REQUESTS = 60
CLIENTS = 6
REPLICAS = 3
VICTIM = 1
SLIDES = 3  # the demo deck's


def haproxy_config(front_port, backend_ports):
    servers = "\n".join(f"    server replica{i} 127.0.0.1:{port} check inter 500ms fall 2 rise 2"
                        for i, port in enumerate(backend_ports))
    return f"""global
    maxconn 256
defaults
    mode http
    timeout connect 2s
    timeout client 180s
    timeout server 180s
    retries 2
    option redispatch
frontend convert
    bind 127.0.0.1:{front_port}
    default_backend replicas
backend replicas
    balance roundrobin
    option httpchk GET /ready
    http-check expect status 200
{servers}
"""


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def metric(port, name):
    try:
        body = serve.request(port, "GET", "/metrics", timeout=10)[2].decode()
    except OSError:
        return 0
    return sum(float(line.split()[-1]) for line in body.splitlines() if line.split(" ")[0] == name)


class ReadyWatch(threading.Thread):
    """Asks every replica for /ready, round after round, and counts the
    rounds in which no live replica was ready."""

    def __init__(self, ports, alive):
        super().__init__(daemon=True)
        self.ports, self.alive = ports, alive
        self.rounds = self.dark_rounds = 0
        self.stopping = threading.Event()

    def run(self):
        while not self.stopping.is_set():
            live = [port for i, port in enumerate(self.ports) if self.alive[i]]
            if not any(serve.status_of(port, "/ready", 10) == 200 for port in live):
                self.dark_rounds += 1
            self.rounds += 1
            time.sleep(0.25)


def main():
    binary, formats = sys.argv[1:3]
    decks = sorted(os.path.join(formats, name) for name in os.listdir(formats))
    work = tempfile.mkdtemp(prefix="slidemint-restarts-")
    out_folder = os.path.join(work, "pdf")
    os.makedirs(out_folder)
    ports = [serve.free_port() for _ in range(REPLICAS)]
    replicas = [serve.Server(binary, ["serve", "--listen", f"127.0.0.1:{port}"], work, f"replica{i}")
                for i, port in enumerate(ports)]
    alive = [True] * REPLICAS
    front_port = serve.free_port()
    config = os.path.join(work, "haproxy.cfg")
    with open(config, "w") as f:
        f.write(haproxy_config(front_port, ports))
    haproxy = subprocess.Popen(["haproxy", "-f", config, "-db"], stdout=subprocess.DEVNULL,
                               stderr=open(os.path.join(work, "haproxy.log"), "w"))
    failed = []
    statuses = collections.Counter()
    latencies = []
    lock = threading.Lock()
    done = [0]

    def convert(job):
        index, deck = job
        started = time.monotonic()
        try:
            status, headers, body = serve.convert(front_port, deck, timeout=300)
        except OSError as error:
            status, headers, body = None, {}, str(error).encode()
        elapsed = time.monotonic() - started
        problem = None
        if status == 200:
            path = os.path.join(out_folder, f"{index:03d}.pdf")
            with open(path, "wb") as f:
                f.write(body)
            if not serve.qpdf_check(path) or serve.pdf_pages(path) != SLIDES:
                problem = f"{deck}: a broken PDF"
        elif status in (429, 503):
            try:
                json.loads(body)["error"]
            except (ValueError, KeyError):
                problem = f"{deck}: {status} without a JSON error: {body[:200]!r}"
        elif status not in (502, 504):
            problem = f"{deck}: status {status}: {body[:200]!r}"
        with lock:
            statuses[status] += 1
            done[0] += 1
            if problem:
                failed.append(problem)
            elif status == 200:
                latencies.append(elapsed)

    watch = ReadyWatch(ports, alive)
    try:
        for replica, port in zip(replicas, ports):
            if not serve.ready(port):
                raise RuntimeError(f"replica on {port} never became ready:\n{replica.log_text()}")
        time.sleep(2)  # until HAProxy's checks have marked the replicas up
        watch.start()
        jobs = [(i, decks[i % len(decks)]) for i in range(REQUESTS)]
        started = time.monotonic()
        threads = serve.start_clients(jobs, CLIENTS, convert)
        serve.wait_until(lambda: done[0] >= REQUESTS // 3, 900)
        alive[VICTIM] = False
        replicas[VICTIM].process.send_signal(signal.SIGKILL)
        replicas[VICTIM].process.wait()
        for thread in threads:
            thread.join()
        wall = time.monotonic() - started
        watch.stopping.set()
        watch.join()
        # Each live replica converted at least 20 decks over its two offices,
        # so at least one office per replica reached its renewal point; its
        # successor may still be starting as the last answer leaves.
        def renewals():
            return sum(metric(port, "slidemint_office_restarts_total") for i, port in enumerate(ports) if i != VICTIM)

        serve.wait_until(lambda: renewals() >= 2, 180, 1)
        restarts = renewals()
        print(f"requests {REQUESTS}, answered {done[0]}, statuses {dict(statuses)}, "
              f"office renewals on the live replicas {restarts:.0f}, "
              f"/ready rounds {watch.rounds}, with no live replica ready {watch.dark_rounds}")
        if latencies:
            print(f"latency p50 {percentile(latencies, 0.5):.2f} s, p95 {percentile(latencies, 0.95):.2f} s; "
                  f"throughput {REQUESTS / wall:.2f} requests/s over {wall:.1f} s")
        if done[0] != REQUESTS:
            failed.append(f"only {done[0]} of {REQUESTS} requests answered")
        if statuses[None]:
            failed.append(f"{statuses[None]} requests got no answer at all")
        if statuses[502] + statuses[504] > 6:
            failed.append(f"{statuses[502] + statuses[504]} answers from the balancer for a dead replica")
        if statuses[200] < REQUESTS // 2:
            failed.append(f"only {statuses[200]} conversions")
        if watch.dark_rounds:
            failed.append(f"/ready was false on every live replica in {watch.dark_rounds} rounds")
        if restarts < 2:
            failed.append(f"only {restarts:.0f} office renewals: the load did not reach --restart-after")
    except RuntimeError as error:
        failed.append(str(error))
    finally:
        watch.stopping.set()
        haproxy.terminate()
        haproxy.wait()
        codes = [replica.stop() for replica in replicas]
    for i, (replica, code) in enumerate(zip(replicas, codes)):
        if i != VICTIM and code != 0:
            failed.append(f"replica{i} ended with {code}:\n{replica.log_text()[-2000:]}")
        if not serve.wait_until(lambda: not replica.offices(), 15):
            failed.append(f"replica{i} left office processes {replica.offices()}")
        if i != VICTIM and replica.leftovers():
            failed.append(f"replica{i} left {replica.leftovers()} in its temporary folder")
    for problem in failed:
        print("FAIL:", problem)
    subprocess.run(["rm", "-rf", work])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
