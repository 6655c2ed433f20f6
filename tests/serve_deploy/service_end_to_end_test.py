# SPDX-License-Identifier: GPL-2.0-or-later
"""`slidemint serve` with the real LibreOffice on a loopback port: every
route, the bad requests and their statuses, the queue cap (429) and the
request deadline (503) reached on purpose, the office replaced after a
deadline, and nothing of a request left on disk or running afterwards.

    service_end_to_end_test.py SLIDEMINT_BINARY DEMO_DECK"""

import json
import os
import shutil
import signal
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve_support as serve  # noqa: E402

BINARY, DEMO_DECK = sys.argv[1:3]


class Service:
    """A server on a free loopback port, ready before the test goes on."""

    def __init__(self, test, work, name, *options):
        self.port = serve.free_port()
        self.server = serve.Server(BINARY, ["serve", "--listen", f"127.0.0.1:{self.port}", *options], work, name)
        test.addCleanup(self.server.stop, signal.SIGKILL)
        test.assertTrue(serve.ready(self.port, 120),
                        self.server.log_text())

    def post(self, files, fields=None, headers=None):
        body, content_type = serve.multipart(files, fields)
        return serve.request(self.port, "POST", "/convert", body, {"Content-Type": content_type, **(headers or {})})

    def metric(self, line_start):
        body = serve.request(self.port, "GET", "/metrics")[2].decode()
        return sum(float(line.split()[-1]) for line in body.splitlines() if line.startswith(line_start))

    def stop_cleanly(self, test):
        test.assertEqual(self.server.stop(signal.SIGTERM), 0, self.server.log_text())
        test.assertEqual(self.server.offices(), [])
        test.assertEqual(self.server.leftovers(), [])


class ServiceEndToEnd(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="slidemint-service-")
        self.addCleanup(shutil.rmtree, self.work, True)
        with open(DEMO_DECK, "rb") as f:
            self.deck = f.read()

    def error_of(self, answer):
        status, headers, body = answer
        self.assertEqual(headers.get("content-type"), "application/json", body)
        lines = body.decode().strip().splitlines()
        self.assertEqual(len(lines), 1, body)
        return status, json.loads(lines[0])["error"]

    def test_routes_options_and_bad_requests(self):
        token_file = os.path.join(self.work, "token")
        with open(token_file, "w") as f:
            f.write("s3cret-token\n")
        service = Service(self, self.work, "routes", "--offices", "1", "--max-upload", "1",
                          "--token-file", token_file)
        port = service.port
        self.assertEqual(serve.request(port, "GET", "/health")[0], 200)
        status, _, version = serve.request(port, "GET", "/version")
        self.assertEqual(status, 200)
        self.assertRegex(json.loads(version)["version"], r"^\d+\.\d+")
        auth = {"Authorization": "Bearer s3cret-token"}

        # A conversion with the options only this converter gives.
        status, headers, body = service.post([("file", "talk.ppt", self.deck)],
                                             {"toc": "true", "notes": "true", "author": "Ada",
                                              "user-password": "pw", "quality": "high"}, auth)
        self.assertEqual(status, 200, body[:300])
        self.assertEqual(headers["content-type"], "application/pdf")
        self.assertIn('filename="talk.pdf"', headers["content-disposition"])
        pdf = os.path.join(self.work, "talk.pdf")
        with open(pdf, "wb") as f:
            f.write(body)
        info = serve.subprocess.run(["pdfinfo", "-upw", "pw", pdf], capture_output=True, text=True).stdout
        self.assertIn("Pages:           3", info)
        self.assertIn("Encrypted:       yes", info)
        self.assertIn("Author:          Ada", info)
        self.assertIn("600 x 450 pts", info)  # 800 x 600 pixels at 96 per inch

        cases = [
            # (what, files, fields, headers, status, words in the error)
            # Refused before the body is read: a small one, so that the
            # client is not cut off while it still sends.
            ("no token", [("file", "a.ppt", b"deck")], {}, {}, 401, "token"),
            ("a wrong token", [("file", "a.ppt", b"deck")], {}, {"Authorization": "Bearer s3cret-tokeN"}, 401,
             "token"),
            ("no file part", [], {"toc": "true"}, auth, 400, "file"),
            ("two file parts", [("file", "a.ppt", self.deck), ("other", "b.ppt", b"second")], {}, auth, 400, "file"),
            ("an unknown option", [("file", "a.ppt", self.deck)], {"colour": "blue"}, auth, 400, "colour"),
            ("a bad value", [("file", "a.ppt", self.deck)], {"quality": "huge"}, auth, 400, "quality"),
            ("not a presentation by name", [("file", "a.txt", b"hello")], {}, auth, 422, ""),
            ("not a presentation inside", [("file", "a.ppt", b"plain text, not a deck " * 40)], {}, auth, 422, ""),
        ]
        for what, files, fields, headers, expected, words in cases:
            with self.subTest(what):
                status, error = self.error_of(service.post(files, fields, headers))
                self.assertEqual(status, expected, error)
                self.assertIn(words, error)
                self.assertNotIn(service.server.tmp, error)

        # Past the cap: refused on its declared length, before a byte of the
        # body is sent.
        connection = serve.http.client.HTTPConnection("127.0.0.1", port, timeout=30)
        connection.putrequest("POST", "/convert")
        for name, value in {**auth, "Content-Type": "multipart/form-data; boundary=x",
                            "Content-Length": str(2 << 20)}.items():
            connection.putheader(name, value)
        connection.endheaders()
        response = connection.getresponse()
        status, error = self.error_of((response.status, {k.lower(): v for k, v in response.getheaders()},
                                       response.read()))
        connection.close()
        self.assertEqual(status, 413, error)

        self.assertEqual(service.metric('slidemint_requests_total{outcome="converted"}'), 1)
        self.assertGreaterEqual(service.metric("slidemint_conversion_seconds_count"), 1)
        self.assertEqual(service.metric("slidemint_offices_alive"), 1)
        service.stop_cleanly(self)

    def hold_offices(self, service):
        """Stops the service's office processes (SIGSTOP): they take calls
        and answer none until released. Returns a function that releases
        them; they are released at the end of the test in any case."""
        pids = service.server.offices()
        self.assertTrue(pids, service.server.log_text())

        def signal_all(sig):
            for pid in pids:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
        signal_all(signal.SIGSTOP)
        self.addCleanup(signal_all, signal.SIGCONT)
        return lambda: signal_all(signal.SIGCONT)

    def test_queue_cap_and_deadline(self):
        # One office and no queue: while it converts, the next request is
        # refused at once with Retry-After. The office is held until the
        # refused requests have their answers, so that the first one is
        # still converting whatever the machine's speed.
        service = Service(self, self.work, "cap", "--offices", "1", "--queue", "0")
        release = self.hold_offices(service)
        answers = []
        first = threading.Thread(target=lambda: answers.append(service.post([("file", "d.ppt", self.deck)])))
        first.start()
        self.assertTrue(serve.wait_until(lambda: serve.running_conversions(service.port) >= 1, 60))
        refused = [service.post([("file", "d.ppt", self.deck)]) for _ in range(2)]
        release()
        first.join(120)
        self.assertEqual([a[0] for a in refused], [429, 429])
        self.assertTrue(all(a[1].get("retry-after") for a in refused))
        self.assertEqual([a[0] for a in answers], [200])
        self.assertEqual(service.metric('slidemint_requests_total{outcome="queue_full"}'), 2)
        self.assertEqual(service.metric('slidemint_requests_total{outcome="converted"}'), 1)
        service.stop_cleanly(self)

        # A deadline no conversion can meet, as the office is held: 503, the
        # office ended and replaced.
        service = Service(self, self.work, "deadline", "--offices", "1", "--request-timeout", "1")
        first_offices = service.server.offices()
        self.hold_offices(service)
        status, error = self.error_of(service.post([("file", "d.ppt", self.deck)]))
        self.assertEqual(status, 503, error)
        self.assertTrue(serve.ready(service.port, 120))
        self.assertGreaterEqual(service.metric("slidemint_office_restarts_total"), 1)
        self.assertTrue(set(service.server.offices()).isdisjoint(first_offices))
        service.stop_cleanly(self)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
