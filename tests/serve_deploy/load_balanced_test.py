# SPDX-License-Identifier: GPL-2.0-or-later
"""Three `slidemint serve` replicas on loopback ports behind HAProxy (health
checks on /ready); 8 clients send a fixed set of requests over the shared
decks through the balancer; one replica is killed with SIGKILL midway.
Every request must be answered with a correct PDF (a client retries a
refused or reset request once), and no office process may be left.

    load_balanced_test.py SLIDEMINT_BINARY [SHARED_DECKS]

Prints requests, failures, retries, p50/p95 latency and throughput.
Exits 77 (skipped) when the shared decks are absent."""

import os
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve_support as serve  # noqa: E402

# Decks that open, with their slide counts.
DECKS = {
    "SampleShow.ppt": 2, "SampleShow.pps": 2, "basic_test_ppt_file.ppt": 2, "empty.ppt": 1,
    "with_textbox.ppt": 1, "bullets.ppt": 2, "54880_chinese.ppt": 1, "table_test.ppt": 1,
    "WithLinks.ppt": 2, "bug45124.ppt": 2, "57272_corrupted_usereditatom.ppt": 6, "56260.ppt": 13,
}
ROUNDS = 3          # every deck this many times
CLIENTS = 8
REPLICAS = 3


def haproxy_config(front_port, backend_ports, stats_port):
    servers = "\n".join(
        f"    server replica{i} 127.0.0.1:{port} check inter 500ms fall 2 rise 2"
        # A refused connection marks the replica down at once, before its
        # next check.
        " observe layer4 error-limit 1 on-error mark-down"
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
    balance leastconn
    option httpchk GET /ready
    http-check expect status 200
{servers}
frontend stats
    bind 127.0.0.1:{stats_port}
    http-request return status 200 content-type text/plain string ok
"""


class Results:
    def __init__(self):
        self.lock = threading.Lock()
        self.latencies = []
        self.failures = []
        self.retries = 0
        self.done = 0


def convert_with_one_retry(job, front_port, results, out_folder):
    index, deck = job
    name = os.path.basename(deck)
    for attempt in range(2):
        started = time.monotonic()
        try:
            status, headers, body = serve.convert(front_port, deck, {"quality": "normal"}, timeout=180)
        except OSError as error:
            status, headers, body = None, {}, str(error).encode()
        elapsed = time.monotonic() - started
        # Refused (429, 503), reset, or the balancer's own 502/504 when a
        # replica died under the request: one retry.
        if status in (None, 429, 502, 503, 504) and attempt == 0:
            with results.lock:
                results.retries += 1
            # As a client does: after the pause the answer asks for, or a
            # second, so that the balancer has seen a replica go.
            time.sleep(min(5.0, float(headers.get("retry-after", 1)) if status else 1.0))
            continue
        break
    problem = None
    if status != 200:
        problem = f"{name}: status {status}: {body[:200]!r}"
    else:
        path = os.path.join(out_folder, f"{index:03d}.pdf")
        with open(path, "wb") as f:
            f.write(body)
        if not serve.qpdf_check(path):
            problem = f"{name}: qpdf --check fails"
        elif serve.pdf_pages(path) != DECKS[name]:
            problem = f"{name}: {serve.pdf_pages(path)} pages, expected {DECKS[name]}"
    with results.lock:
        results.done += 1
        if problem:
            results.failures.append(problem)
        else:
            results.latencies.append(elapsed)


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main():
    binary = sys.argv[1]
    decks_folder = sys.argv[2] if len(sys.argv) > 2 else os.environ.get("SLIDEMINT_SHARED_DECKS", "")
    if not decks_folder or not all(os.path.isfile(os.path.join(decks_folder, d)) for d in DECKS):
        print(f"skipped: the shared decks are not in '{decks_folder}'")
        return 77
    work = tempfile.mkdtemp(prefix="slidemint-load-")
    out_folder = os.path.join(work, "pdf")
    os.makedirs(out_folder)
    ports = [serve.free_port() for _ in range(REPLICAS)]
    replicas = [serve.Server(binary, ["serve", "--listen", f"127.0.0.1:{port}", "--offices", "1",
                                      "--queue", "6", "--request-timeout", "120", "--timeout", "60"],
                             work, f"replica{i}")
                for i, port in enumerate(ports)]
    front_port, stats_port = serve.free_port(), serve.free_port()
    config = os.path.join(work, "haproxy.cfg")
    with open(config, "w") as f:
        f.write(haproxy_config(front_port, ports, stats_port))
    haproxy = subprocess.Popen(["haproxy", "-f", config, "-db"], stdout=subprocess.DEVNULL,
                               stderr=open(os.path.join(work, "haproxy.log"), "w"))
    failed = []
    try:
        for replica, port in zip(replicas, ports):
            if not serve.ready(port):
                failed.append(f"replica on {port} never became ready:\n{replica.log_text()}")
        if failed:
            raise RuntimeError("\n".join(failed))
        # Until HAProxy's checks have marked the replicas up.
        time.sleep(2)
        jobs = [(i, os.path.join(decks_folder, deck))
                for i, deck in enumerate([d for _ in range(ROUNDS) for d in sorted(DECKS)])]
        total = len(jobs)
        results = Results()
        started = time.monotonic()
        threads = serve.start_clients(
            jobs, CLIENTS, lambda job: convert_with_one_retry(job, front_port, results, out_folder))
        # One replica dies a third of the way in.
        serve.wait_until(lambda: results.done >= total // 3, 600)
        victim = replicas[1]
        victim.process.send_signal(signal.SIGKILL)
        victim.process.wait()
        for t in threads:
            t.join()
        wall = time.monotonic() - started

        print(f"requests {total}, answered {results.done}, failures {len(results.failures)}, "
              f"retries {results.retries}")
        if results.latencies:
            print(f"latency p50 {percentile(results.latencies, 0.5):.2f} s, "
                  f"p95 {percentile(results.latencies, 0.95):.2f} s, "
                  f"mean {statistics.mean(results.latencies):.2f} s")
        print(f"throughput {total / wall:.2f} requests/s over {wall:.1f} s "
              f"({REPLICAS} replicas of --offices 1, {CLIENTS} clients, one replica killed)")
        failed += results.failures
        if results.done != total:
            failed.append(f"only {results.done} of {total} requests answered")
    finally:
        haproxy.terminate()
        haproxy.wait()
        codes = [replica.stop() for replica in replicas]
    for i, (replica, code) in enumerate(zip(replicas, codes)):
        if i != 1 and code != 0:
            failed.append(f"replica{i} ended with {code}:\n{replica.log_text()[-2000:]}")
        # The killed replica's offices end with it (they die with the thread
        # that started them); give the kernel a moment.
        if not serve.wait_until(lambda: not replica.offices(), 15):
            failed.append(f"replica{i} left office processes {replica.offices()}")
        if i != 1 and replica.leftovers():
            failed.append(f"replica{i} left {replica.leftovers()} in its temporary folder")
    for problem in failed:
        print("FAIL:", problem)
    if not failed:
        subprocess.run(["rm", "-rf", work])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
