#!/usr/bin/env python3
"""The text view's clipboard and drag and drop tests of the app suite on an Xvfb display: the
clipboard is an X selection another program reads, a drag a real XDND session.

Usage: dragdrop_on_xvfb.py PATH_TO_APP_TESTS. Exits 77 (skipped) when Xvfb is missing.
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import XvfbDidNotStart, start_xvfb, stop_xvfb  # noqa: E402

SKIPPED = 77
FILTER = "KMFolioTextViewOnX*"
TIMEOUT = 240


def main():
    if len(sys.argv) != 2:
        print("usage: dragdrop_on_xvfb.py PATH_TO_APP_TESTS", flush=True)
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
        env.pop("KORVEL_READ_CLIPBOARD_FORMAT", None)
        try:
            result = subprocess.run([sys.argv[1], "--gtest_filter=" + FILTER], env=env, capture_output=True,
                                    text=True, timeout=TIMEOUT)
        except subprocess.TimeoutExpired as expired:
            print(expired.stdout or "", flush=True)
            print("FAILED: the tests did not end within %d seconds" % TIMEOUT, flush=True)
            return 1
    finally:
        stop_xvfb(server)
    print(result.stdout, flush=True)
    print(result.stderr, file=sys.stderr, flush=True)
    if result.returncode != 0 or "[  PASSED  ]" not in result.stdout or "[  SKIPPED ]" in result.stdout:
        print("FAILED: the clipboard and drag tests did not all pass on Xvfb", flush=True)
        return 1
    print("clipboard and drag and drop on Xvfb: passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
