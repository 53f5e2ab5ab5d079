#!/usr/bin/env python3
"""Runs some tests of the app suite on an Xvfb display, where a real X server is needed: it orders
the activations of the windows (the offscreen platform activates whatever it is asked to), the
clipboard is an X selection another program reads, a drag a real XDND session.

Usage: app_tests_on_xvfb.py PATH_TO_APP_TESTS GTEST_FILTER WHAT [TIMEOUT_SECONDS].
Exits 77 (skipped) when Xvfb is missing.
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import XvfbDidNotStart, start_xvfb, stop_xvfb  # noqa: E402

SKIPPED = 77


def main():
    if len(sys.argv) not in (4, 5):
        print("usage: app_tests_on_xvfb.py PATH_TO_APP_TESTS GTEST_FILTER WHAT [TIMEOUT_SECONDS]", flush=True)
        return 1
    tests, gtest_filter, what = sys.argv[1:4]
    timeout = int(sys.argv[4]) if len(sys.argv) == 5 else 240
    if shutil.which("Xvfb") is None:
        print("SKIPPED: Xvfb not installed (scripts/install-deps.sh installs the xvfb package)", flush=True)
        return SKIPPED
    try:
        server, display = start_xvfb()
    except XvfbDidNotStart as error:
        print("FAILED: %s" % error, flush=True)
        return 1
    try:
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        env.pop("XAUTHORITY", None)
        env.pop("KORVEL_READ_CLIPBOARD_FORMAT", None)
        try:
            result = subprocess.run([tests, "--gtest_filter=" + gtest_filter], env=env, capture_output=True,
                                    text=True, timeout=timeout)
        except subprocess.TimeoutExpired as expired:
            print(expired.stdout or "", flush=True)
            print("FAILED: %s did not end within %d seconds" % (what, timeout), flush=True)
            return 1
    finally:
        stop_xvfb(server)
    print(result.stdout, flush=True)
    print(result.stderr, file=sys.stderr, flush=True)
    if result.returncode != 0 or "[  PASSED  ]" not in result.stdout or "[  SKIPPED ]" in result.stdout:
        print("FAILED: %s did not all pass on Xvfb" % what, flush=True)
        return 1
    print("%s on Xvfb: passed" % what, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
