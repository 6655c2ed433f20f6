# SPDX-License-Identifier: GPL-2.0-or-later
"""`slidemint serve` with the real LibreOffice under the traffic that breaks
services: an office killed while idle, clients that send their headers a
byte at a time, a head of megabytes, large uploads side by side, SIGTERM
with a slow client connected, and the request folder a killed predecessor
left. Waits are bounded generously; the outcomes are asserted, not times.

    service_traffic_test.py SLIDEMINT_BINARY DEMO_DECK"""

import os
import shutil
import signal
import socket
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve_support as serve  # noqa: E402

BINARY, DEMO_DECK = sys.argv[1:3]


def metric(port, name):
    body = serve.request(port, "GET", "/metrics", timeout=10)[2].decode()
    return sum(float(line.split()[-1]) for line in body.splitlines() if line.split(" ")[0].split("{")[0] == name)


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))


class SlowClient:
    """A connection that sends a head a byte at a time and never ends it."""

    def __init__(self, port, pause=0.5):
        self.socket = socket.create_connection(("127.0.0.1", port))
        self.received = b""
        self.closed = threading.Event()
        self.thread = threading.Thread(target=self.run, args=(pause,), daemon=True)
        self.thread.start()

    def run(self, pause):
        head = b"GET /health HTTP/1.1\r\nHost: x\r\nX-Slow: " + b"a" * 100000
        self.socket.settimeout(pause)
        for byte in head:
            try:
                self.socket.send(bytes([byte]))
                data = self.socket.recv(4096)
            except socket.timeout:
                continue
            except OSError:
                break
            if not data:
                break
            self.received += data
        self.closed.set()

    def close(self):
        self.socket.close()


class ServiceUnderTraffic(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="slidemint-traffic-")
        self.addCleanup(shutil.rmtree, self.work, True)

    def start(self, name, *options, before=None):
        port = serve.free_port()
        if before:
            before(os.path.join(self.work, name, "tmp"))
        server = serve.Server(BINARY, ["serve", "--listen", f"127.0.0.1:{port}", *options], self.work, name)
        self.addCleanup(server.stop, signal.SIGKILL)
        self.assertTrue(serve.ready(port, 180), server.log_text())
        return port, server

    def stop_cleanly(self, server):
        self.assertEqual(server.stop(signal.SIGTERM), 0, server.log_text())
        self.assertEqual(server.offices(), [])
        self.assertEqual(server.leftovers(), [])

    def test_an_office_killed_while_idle_is_replaced_and_counted(self):
        port, server = self.start("idle-kill", "--offices", "2", "--drain-delay", "0")
        self.assertTrue(serve.wait_until(lambda: metric(port, "slidemint_offices_alive") == 2, 120))
        before = set(server.offices())
        victim = min(before)
        os.kill(victim, signal.SIGKILL)
        self.assertTrue(serve.wait_until(
            lambda: metric(port, "slidemint_office_deaths_total") >= 1 and
            metric(port, "slidemint_offices_alive") == 2, 120), server.log_text())
        self.assertGreaterEqual(metric(port, "slidemint_office_restarts_total"), 1)
        self.assertNotIn(victim, server.offices())
        self.assertEqual(serve.status_of(port, "/ready", 10), 200)
        status, _, body = serve.convert(port, DEMO_DECK)
        self.assertEqual(status, 200, body[:300])
        self.stop_cleanly(server)

    def test_slow_heads_are_cut_off_and_the_probes_answer_meanwhile(self):
        port, server = self.start("slow-heads", "--drain-delay", "0")
        slow = [SlowClient(port) for _ in range(30)]
        try:
            for probe in ("/health", "/ready", "/metrics"):
                self.assertEqual(serve.status_of(port, probe, 30), 200, probe)
            self.assertEqual(sum(client.closed.is_set() for client in slow), 0, "cut off before the probes")
            status, _, body = serve.convert(port, DEMO_DECK)
            self.assertEqual(status, 200, body[:300])
            # The head's time limit cuts every one of them off, with 408.
            self.assertTrue(all(client.closed.wait(120) for client in slow))
            for client in slow:
                self.assertTrue(client.received.startswith(b"HTTP/1.1 408"), client.received[:200])
        finally:
            for client in slow:
                client.close()
        self.stop_cleanly(server)

    def test_megabytes_of_headers_get_431_and_the_memory_stays(self):
        port, server = self.start("big-head", "--drain-delay", "0")
        baseline = peak_memory_kib(server.process.pid)
        answers = []

        def send_head():
            connection = socket.create_connection(("127.0.0.1", port))
            connection.settimeout(60)
            head = b"POST /convert HTTP/1.1\r\nHost: x\r\n" + (b"X-Filler: " + b"a" * 1000 + b"\r\n") * 4096
            def send():
                try:
                    connection.sendall(head + b"\r\n")
                except OSError:
                    pass  # cut off once the answer was sent

            sender = threading.Thread(target=send, daemon=True)
            sender.start()
            received = b""
            try:
                while not received.endswith(b"}\n"):
                    data = connection.recv(4096)
                    if not data:
                        break
                    received += data
            except OSError:
                pass
            answers.append(received)
            connection.shutdown(socket.SHUT_RDWR)
            sender.join(60)
            connection.close()

        clients = [threading.Thread(target=send_head) for _ in range(4)]
        for client in clients:
            client.start()
        for client in clients:
            client.join(120)
        self.assertEqual(len(answers), 4)
        for answer in answers:
            self.assertTrue(answer.startswith(b"HTTP/1.1 431"), answer[:200])
        # Four heads of 4 MB never sat in memory: far less than they weigh.
        grown = peak_memory_kib(server.process.pid) - baseline
        print(f"four 4 MB heads: the peak grew by {grown} KiB", file=sys.stderr)
        self.assertLess(grown, 8 * 1024)
        self.assertEqual(serve.status_of(port, "/health", 10), 200)
        self.stop_cleanly(server)

    def test_four_uploads_of_99_megabytes_are_stored_not_held(self):
        port, server = self.start("big-uploads", "--drain-delay", "0")
        baseline = peak_memory_kib(server.process.pid)
        content = os.urandom(99 << 20)
        answers = []

        def upload():
            body, content_type = serve.multipart([("file", "big.pptx", content)])
            answers.append(serve.request(port, "POST", "/convert", body, {"Content-Type": content_type},
                                         timeout=300)[0])

        clients = [threading.Thread(target=upload) for _ in range(4)]
        for client in clients:
            client.start()
        for client in clients:
            client.join(400)
        self.assertEqual(sorted(answers), [422] * 4)
        # The bound: under a quarter of the 396 MB uploaded (held in memory
        # they took 1.2 to 1.7 times their size).
        grown = peak_memory_kib(server.process.pid) - baseline
        print(f"four 99 MB uploads: the peak grew by {grown} KiB", file=sys.stderr)
        self.assertLess(grown, 99 * 1024)
        self.stop_cleanly(server)

    def test_sigterm_with_a_slow_client_ends_within_the_drain_and_the_deadline(self):
        port, server = self.start("sigterm-slow", "--drain-delay", "1")
        slow = SlowClient(port)
        try:
            self.assertEqual(serve.status_of(port, "/health", 30), 200)
            started = time.monotonic()
            self.assertEqual(server.stop(signal.SIGTERM, timeout=60), 0, server.log_text())
            # Not held until the client would have finished its head.
            self.assertTrue(slow.closed.wait(30))
            self.assertLess(time.monotonic() - started, 60)
        finally:
            slow.close()
        self.assertEqual(server.offices(), [])
        self.assertEqual(server.leftovers(), [])

    def test_a_request_folder_left_by_a_killed_server_is_swept_at_start(self):
        def leave_folder(tmp):
            folder = os.path.join(tmp, "slidemint-request-999999999-AbCdEf")
            os.makedirs(folder)
            with open(os.path.join(folder, "upload"), "wb") as f:
                f.write(b"the upload of a request that never ended")

        port, server = self.start("sweep", "--drain-delay", "0", before=leave_folder)
        self.assertNotIn("slidemint-request-999999999-AbCdEf", server.leftovers())
        self.assertIn("removed 1 request folder left by a program that was killed", server.log_text())
        self.stop_cleanly(server)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
