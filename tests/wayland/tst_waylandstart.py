#!/usr/bin/python3
"""The app on a Wayland compositor, as on a phone's shell.

For each screen size starts a headless weston of its own (GL renderer, so
the app renders through EGL as on a phone), then the app with
QT_QPA_PLATFORM=wayland and TAVIRO_SCREENSHOT, which saves the first frame
and quits. The first frame must come, with the window fitted to the screen
as on X (a phone's portrait screen whole, a larger one a phone-sized
window), and drawn: the sign-in button in the accent colour.

usage: tst_waylandstart.py <taviro executable>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

WESTON_MODULES = "/usr/lib/x86_64-linux-gnu/libweston-10"
ACCENT = "#E4572E"

# screen (width, height) -> the window the app takes, worked out by hand:
# a phone's portrait screen whole; a landscape phone its full height at the
# phone's proportions (360 * 480 / 854 = 202); a larger screen 480x854, or
# the screen's height at those proportions (800 * 480 / 854 = 449).
CASES = [
    ((360, 640), (360, 640)),
    ((640, 360), (202, 360)),
    ((1280, 800), (449, 800)),
    ((1920, 1080), (480, 854)),
]


def wait_for(path, seconds, process):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if os.path.exists(path):
            return True
        if process.poll() is not None:
            return False
        time.sleep(0.05)
    return False


def image_facts(png):
    """Width, height and the share of pixels in the accent colour."""
    size = subprocess.run(["identify", "-format", "%w %h", png], check=True, capture_output=True, text=True)
    width, height = (int(v) for v in size.stdout.split())
    # Near the accent: Material draws the button's own shade of it.
    fuzz = subprocess.run(
        ["convert", png, "-alpha", "off", "-fuzz", "6%", "-fill", "black", "+opaque", ACCENT,
         "-fill", "white", "-opaque", ACCENT, "-format", "%[fx:mean]", "info:"],
        check=True, capture_output=True, text=True)
    return width, height, float(fuzz.stdout)


def run_case(app, screen, expected, root):
    runtime = tempfile.mkdtemp(prefix="rt.", dir=root)
    os.chmod(runtime, 0o700)
    home = tempfile.mkdtemp(prefix="home.", dir=root)
    env = dict(os.environ)
    for key in ("DISPLAY", "QT_QUICK_BACKEND", "QT_QPA_PLATFORM"):
        env.pop(key, None)
    env.update(XDG_RUNTIME_DIR=runtime, HOME=home)
    socket = "wayland-taviro"
    weston_log = os.path.join(root, "weston-%dx%d.log" % screen)
    with open(weston_log, "w") as log:
        weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-gl", "--no-config", "--idle-time=0",
             "--socket=" + socket, "--width=%d" % screen[0], "--height=%d" % screen[1]],
            env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        if not wait_for(os.path.join(runtime, socket), 20, weston):
            return "weston did not start:\n" + open(weston_log).read()
        shot = os.path.join(root, "first-frame-%dx%d.png" % screen)
        # A headless weston has no seat (no input devices at all), and Qt
        # 6.4's Wayland text input then reads the missing seat and crashes as
        # the first text field is made; a phone's compositor always has one.
        # The platform's own input method is left out here for that reason.
        app_env = dict(env, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland", TAVIRO_SCREENSHOT=shot,
                       QT_IM_MODULE="none")
        try:
            result = subprocess.run([app], env=app_env, cwd=home, capture_output=True, text=True, timeout=60)
        except subprocess.TimeoutExpired:
            return "no first frame within 60 s"
        if result.returncode != 0 or not os.path.exists(shot):
            return "the app ended with %d and no first frame:\n%s" % (result.returncode, result.stderr)
        width, height, accent = image_facts(shot)
        if (width, height) != expected:
            return "window %dx%d, expected %dx%d" % (width, height, expected[0], expected[1])
        # The sign-in button makes the accent over 4% of the frame; drawn
        # without its Material background only the title's letters are left.
        if accent < 0.03:
            return "the first frame has no accent-coloured button (%.4f of it)" % accent
        return None
    finally:
        weston.terminate()
        try:
            weston.wait(10)
        except subprocess.TimeoutExpired:
            weston.kill()


def main():
    app = sys.argv[1]
    root = tempfile.mkdtemp(prefix="tst_waylandstart.")
    failures = []
    try:
        for screen, expected in CASES:
            error = run_case(app, screen, expected, root)
            print("%s %dx%d screen" % ("FAIL" if error else "PASS", screen[0], screen[1]))
            if error:
                failures.append("%dx%d: %s" % (screen[0], screen[1], error))
    finally:
        if not failures:
            shutil.rmtree(root, ignore_errors=True)
    for failure in failures:
        print(failure)
    if failures:
        print("kept for a look:", root)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
