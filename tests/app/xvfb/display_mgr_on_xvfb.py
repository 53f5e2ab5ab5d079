#!/usr/bin/env python3
"""The display manager's tests of the app suite on an Xvfb display, where a real X server orders
the activations of the windows (the offscreen platform activates whatever it is asked to).

Usage: display_mgr_on_xvfb.py PATH_TO_APP_TESTS. Exits 77 (skipped) when Xvfb is missing.
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import XvfbDidNotStart, start_xvfb, stop_xvfb  # noqa: E402

SKIPPED = 77
FILTER = "KMDisplayMgr*"
TIMEOUT = 300


def main():
    if len(sys.argv) != 2:
        print("usage: display_mgr_on_xvfb.py PATH_TO_APP_TESTS", flush=True)
        return 1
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
        result = subprocess.run([sys.argv[1], "--gtest_filter=" + FILTER], env=env, capture_output=True,
                                text=True, timeout=TIMEOUT)
    finally:
        stop_xvfb(server)
    print(result.stdout, flush=True)
    print(result.stderr, file=sys.stderr, flush=True)
    if result.returncode != 0 or "[  PASSED  ]" not in result.stdout or "[  SKIPPED ]" in result.stdout:
        print("FAILED: the display manager's tests did not all pass on Xvfb", flush=True)
        return 1
    print("display manager on Xvfb: passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
