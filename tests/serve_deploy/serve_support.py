# SPDX-License-Identifier: GPL-2.0-or-later
"""Running `slidemint serve` and talking to it as a client does, for the
deployment tests and the service benchmark (standard library only)."""

import http.client
import os
import signal
import socket
import subprocess
import threading
import time
import uuid


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def office_processes(folder):
    """Pids of the office processes whose profile lies under folder."""
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                command = f.read().decode(errors="replace")
        except OSError:
            continue
        if "soffice" in command and folder in command:
            pids.append(int(entry))
    return pids


def wait_until(predicate, timeout, step=0.2):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(step)
    return predicate()


def request(port, method, path, body=None, headers=None, timeout=60, host="127.0.0.1"):
    """(status, headers as a dict with lower-case names, body bytes)."""
    connection = http.client.HTTPConnection(host, port, timeout=timeout)
    try:
        connection.request(method, path, body=body, headers=headers or {})
        response = connection.getresponse()
        return response.status, {k.lower(): v for k, v in response.getheaders()}, response.read()
    finally:
        connection.close()


def status_of(port, path, timeout=2):
    try:
        return request(port, "GET", path, timeout=timeout)[0]
    except OSError:
        return None


def ready(port, timeout=180):
    """True once the service on port answers /ready with 200 within timeout."""
    return wait_until(lambda: status_of(port, "/ready") == 200, timeout)


def start_clients(jobs, count, handle):
    """count started threads that take jobs from the list (last first) and
    call handle(job) on each until the list is empty; join them to wait."""
    lock = threading.Lock()

    def client():
        while True:
            with lock:
                if not jobs:
                    return
                job = jobs.pop()
            handle(job)

    threads = [threading.Thread(target=client) for _ in range(count)]
    for thread in threads:
        thread.start()
    return threads


def running_conversions(port):
    """The service's gauge of conversions running now (0 when unreadable)."""
    try:
        status, _, body = request(port, "GET", "/metrics", timeout=2)
    except OSError:
        return 0
    for line in body.decode().splitlines():
        if line.startswith("slidemint_conversions_running "):
            return float(line.split()[1])
    return 0


def multipart(files, fields=None):
    """(body, content type) of a multipart form: files is a list of
    (field, file name, bytes), fields a dict of text fields."""
    boundary = "slidemint-" + uuid.uuid4().hex
    parts = []
    for name, value in (fields or {}).items():
        parts.append(f'--{boundary}\r\nContent-Disposition: form-data; name="{name}"\r\n\r\n'.encode()
                     + str(value).encode() + b"\r\n")
    for field, file_name, content in files:
        parts.append(f'--{boundary}\r\nContent-Disposition: form-data; name="{field}"; '
                     f'filename="{file_name}"\r\nContent-Type: application/octet-stream\r\n\r\n'.encode()
                     + content + b"\r\n")
    parts.append(f"--{boundary}--\r\n".encode())
    return b"".join(parts), f"multipart/form-data; boundary={boundary}"


def convert(port, deck, fields=None, timeout=120, host="127.0.0.1", headers=None):
    with open(deck, "rb") as f:
        content = f.read()
    body, content_type = multipart([("file", os.path.basename(deck), content)], fields)
    return request(port, "POST", "/convert", body, {"Content-Type": content_type, **(headers or {})}, timeout, host)


class Server:
    """One `slidemint serve` process with its own temporary folder (TMPDIR),
    so that its request folders and office profiles can be told apart."""

    def __init__(self, binary, args, work, name="serve"):
        self.work = os.path.join(work, name)
        self.tmp = os.path.join(self.work, "tmp")
        os.makedirs(self.tmp, exist_ok=True)
        self.log_path = os.path.join(self.work, "log.txt")
        self.log = open(self.log_path, "w")
        env = dict(os.environ, TMPDIR=self.tmp, HOME=self.work)
        self.process = subprocess.Popen([binary, *args], stdout=self.log, stderr=subprocess.STDOUT, env=env)

    def log_text(self):
        if not self.log.closed:
            self.log.flush()
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def stop(self, sig=signal.SIGTERM, timeout=90):
        """Sends sig and returns the exit code (None if it did not end)."""
        if self.process.poll() is None:
            self.process.send_signal(sig)
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None
        finally:
            self.log.close()

    def offices(self):
        return office_processes(self.tmp)

    def leftovers(self):
        """Entries the server left in its temporary folder."""
        return sorted(os.listdir(self.tmp))


def pdf_pages(path):
    out = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return int(next(line.split()[1] for line in out.splitlines() if line.startswith("Pages:")))


def qpdf_check(path):
    return subprocess.run(["qpdf", "--check", path], capture_output=True, text=True).returncode == 0
