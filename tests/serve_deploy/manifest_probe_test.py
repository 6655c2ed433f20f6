# SPDX-License-Identifier: GPL-2.0-or-later
"""The service started exactly as deploy/kubernetes starts it and probed the
way its probes do: the container's arguments from the Deployment (only the
listen address moved to a loopback port), the startup, readiness and
liveness probes with their paths, periods and time limits, a conversion
through the port the Service forwards to, and SIGTERM ending the service
within the termination grace period with exit code 0.

    manifest_probe_test.py SLIDEMINT_BINARY DEMO_DECK REPOSITORY"""

import os
import re
import shutil
import signal
import sys
import tempfile
import threading
import time
import unittest

import yaml

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve_support as serve  # noqa: E402

BINARY, DEMO_DECK, REPOSITORY = sys.argv[1:4]
MANIFESTS = os.path.join(REPOSITORY, "deploy", "kubernetes")


def load(name):
    with open(os.path.join(MANIFESTS, name)) as f:
        return yaml.safe_load(f)


def option(args, name):
    return args[args.index(name) + 1]


class ManifestsAgree(unittest.TestCase):
    """What the manifests say of each other and of the image."""

    def setUp(self):
        self.deployment = load("deployment.yaml")
        self.pod = self.deployment["spec"]["template"]["spec"]
        self.container = self.pod["containers"][0]

    def test_every_manifest_selects_the_deployments_pods(self):
        labels = self.deployment["spec"]["template"]["metadata"]["labels"]
        self.assertEqual(self.deployment["spec"]["selector"]["matchLabels"], labels)
        self.assertEqual(load("service.yaml")["spec"]["selector"], labels)
        self.assertEqual(load("pod-disruption-budget.yaml")["spec"]["selector"]["matchLabels"], labels)
        target = load("horizontal-pod-autoscaler.yaml")["spec"]["scaleTargetRef"]
        self.assertEqual((target["kind"], target["name"]), ("Deployment", self.deployment["metadata"]["name"]))
        kustomization = load("kustomization.yaml")["resources"]
        self.assertEqual(sorted(kustomization), sorted(
            f for f in os.listdir(MANIFESTS) if f.endswith(".yaml") and f != "kustomization.yaml"))

    def test_ports_and_grace_period_fit_the_arguments(self):
        args = self.container["args"]
        port = self.container["ports"][0]
        self.assertEqual(option(args, "--listen"), f"0.0.0.0:{port['containerPort']}")
        self.assertEqual(load("service.yaml")["spec"]["ports"][0]["targetPort"], port["name"])
        # SIGTERM drains, then lets the requests in flight run to their
        # deadline, which counts from their connection.
        self.assertGreater(self.pod["terminationGracePeriodSeconds"],
                           float(option(args, "--drain-delay")) + float(option(args, "--request-timeout")))

    def test_the_autoscaler_owns_the_replicas_and_disruptions_take_one(self):
        self.assertNotIn("replicas", self.deployment["spec"])
        self.assertEqual(load("pod-disruption-budget.yaml")["spec"]["maxUnavailable"], 1)

    def test_the_pod_is_locked_down_and_its_image_pinned(self):
        self.assertEqual(self.pod["securityContext"]["seccompProfile"]["type"], "RuntimeDefault")
        with open(os.path.join(REPOSITORY, "CMakeLists.txt")) as f:
            version = re.search(r"project\(Slidemint VERSION (\S+)", f.read()).group(1)
        self.assertEqual(self.container["image"], f"slidemint:{version}")
        # The token comes from a Secret mounted where --token-file reads it.
        token = option(self.container["args"], "--token-file")
        mount = next(m for m in self.container["volumeMounts"] if token.startswith(m["mountPath"] + "/"))
        volume = next(v for v in self.pod["volumes"] if v["name"] == mount["name"])
        self.assertIn("secretName", volume["secret"])
        # Started once an office takes work, not only once the port answers.
        self.assertEqual(self.container["startupProbe"]["httpGet"]["path"], "/ready")

    def test_image_starts_the_service_as_the_deployment_does(self):
        with open(os.path.join(REPOSITORY, "Containerfile")) as f:
            text = f.read()
        self.assertIn('ENTRYPOINT ["/usr/bin/slidemint"]', text)
        command = re.search(r"^CMD (\[.*\])$", text, re.M).group(1)
        self.assertEqual(yaml.safe_load(command)[:3], self.container["args"][:3])
        self.assertRegex(text, r"(?m)^USER 10001")
        self.assertEqual(self.pod["securityContext"]["runAsUser"], 10001)

    def test_requests_fit_within_limits(self):
        resources = self.container["resources"]

        def cpu(text):
            return float(text[:-1]) / 1000 if str(text).endswith("m") else float(text)

        def memory(text):
            units = {"Ki": 2**10, "Mi": 2**20, "Gi": 2**30}
            return float(text[:-2]) * units[text[-2:]]

        self.assertLessEqual(cpu(resources["requests"]["cpu"]), cpu(resources["limits"]["cpu"]))
        self.assertLessEqual(memory(resources["requests"]["memory"]), memory(resources["limits"]["memory"]))


class ServiceAsDeployed(unittest.TestCase):
    def test_probes_a_conversion_and_sigterm(self):
        pod = load("deployment.yaml")["spec"]["template"]["spec"]
        container = pod["containers"][0]
        args = list(container["args"])
        port = serve.free_port()
        args[args.index("--listen") + 1] = f"127.0.0.1:{port}"
        work = tempfile.mkdtemp(prefix="slidemint-manifest-")
        # The Secret's token, in a file of the test's own.
        token_file = os.path.join(work, "token")
        with open(token_file, "w") as f:
            f.write("manifest-token\n")
        args[args.index("--token-file") + 1] = token_file
        auth = {"Authorization": "Bearer manifest-token"}
        server = serve.Server(BINARY, args, work)
        try:
            # The startup probe: /health answers within its failures.
            startup = container["startupProbe"]
            self.assertTrue(serve.wait_until(
                lambda: serve.status_of(port, startup["httpGet"]["path"], startup["timeoutSeconds"]) == 200,
                startup["periodSeconds"] * startup["failureThreshold"], startup["periodSeconds"] / 4),
                server.log_text())
            # Readiness: an office is up, well within the startup budget.
            ready = container["readinessProbe"]
            self.assertTrue(serve.wait_until(
                lambda: serve.status_of(port, ready["httpGet"]["path"], ready["timeoutSeconds"]) == 200,
                startup["periodSeconds"] * startup["failureThreshold"], ready["periodSeconds"] / 4),
                server.log_text())
            live = container["livenessProbe"]
            self.assertEqual(serve.status_of(port, live["httpGet"]["path"], live["timeoutSeconds"]), 200)

            # SIGTERM while a conversion runs: it is finished and answered.
            answer = {}

            def convert():
                answer["result"] = serve.convert(port, DEMO_DECK, {"toc": "true"}, headers=auth)

            client = threading.Thread(target=convert)
            client.start()
            self.assertTrue(serve.wait_until(lambda: serve.running_conversions(port) > 0, 30, 0.02),
                            "the conversion never started")
            started = time.monotonic()
            code = server.stop(signal.SIGTERM, pod["terminationGracePeriodSeconds"])
            client.join(60)
            self.assertEqual(code, 0, server.log_text())
            self.assertLess(time.monotonic() - started, pod["terminationGracePeriodSeconds"])
            status, headers, body = answer["result"]
            self.assertEqual(status, 200, body[:300])
            self.assertEqual(headers["content-type"], "application/pdf")
            pdf = os.path.join(work, "answer.pdf")
            with open(pdf, "wb") as f:
                f.write(body)
            self.assertTrue(serve.qpdf_check(pdf))
            self.assertEqual(serve.pdf_pages(pdf), 3)
            self.assertEqual(server.offices(), [])
            self.assertEqual(server.leftovers(), [])
        finally:
            server.stop(signal.SIGKILL)
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
