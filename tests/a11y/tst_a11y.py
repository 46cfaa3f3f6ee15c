#!/usr/bin/python3
"""The app as a screen reader meets it, through AT-SPI only.

Starts an X display (Xvfb), a session bus of its own with at-spi2's bus
launcher on it (which starts the accessibility bus and announces it as
org.a11y.Bus and as AT_SPI_BUS on the root window) and at-spi2-registryd on
the accessibility bus, then the app (a11yhost: the real app against a
seeded stand-in service). It signs in as demo / taviro-demo by typing into
the fields and pressing the button, visits every tab from the navigation
bar and pages pushed on the tabs' stacks (a photo, its comments, settings and
the pages it opens), and fails when the window has no title, a navigation
button is not a button or tab, a pushed page has no name of its own, or any
control showing on any of those screens has no accessible name.

Qt 5.15 withholds the accessible name of every password field (its
Accessible attached object answers an empty name while passwordEdit is set),
whatever the QML gives it; a screen reader then reads the field's
description, which Qt Quick Controls fill from the placeholder text. A
password field therefore passes with a description and fails without one.

Every control is pressed through its press action, as a screen reader on a
phone does with a double tap.

usage: tst_a11y.py <a11yhost executable>
"""

import os
import subprocess
import sys
import tempfile
import time

ACCESSIBILITY_CONF = "/usr/share/defaults/at-spi2/accessibility.conf"
REGISTRYD = "/usr/libexec/at-spi2-registryd"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# Roles of the things a person operates or moves between; labels, static
# text, images and plain containers are read out by what they show.
CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "menu item", "check menu item",
    "radio menu item", "page tab", "text", "entry", "password text", "combo box", "slider",
    "spin button", "link", "dialog", "switch", "list item",
}

TABS = ["Home", "Popular", "Post", "Activity", "Profile"]
# The navigation bar's buttons; "Activity" carries the unread count after a comma.
TAB_ROLES = {"page tab", "push button"}
# A page is a page tab to AT-SPI; it names the screen a person moved to.
PAGE_ROLES = {"page tab", "panel", "filler"}

# Pages pushed on a tab's stack: (tab, the controls pressed in turn from the
# tab's first page, the name the page each press opens goes by; None: the
# name of the control pressed).
PUSHED = [
    ("Home", [(lambda role, name: name.startswith("Photo by "), "Photo"),
              (lambda role, name: name.startswith("Comments, "), "Comments")]),
    ("Profile", [(lambda role, name: name == "Find people to follow", "People to follow"),
                 (lambda role, name: role == "list item" and name.startswith("Profile of "), None)]),
    ("Profile", [(lambda role, name: name == "Settings", "Settings"),
                 (lambda role, name: name == "Linked networks", "Linked networks")]),
    ("Profile", [(lambda role, name: name == "Settings", "Settings"),
                 (lambda role, name: name == "Change password", "Change password")]),
    ("Profile", [(lambda role, name: name == "Settings", "Settings"),
                 (lambda role, name: name == "Blocked people", "Blocked people")]),
    ("Profile", [(lambda role, name: name == "Settings", "Settings"),
                 (lambda role, name: name == "About TAVIRO", "About TAVIRO")]),
]


class Session:
    """Xvfb, the accessibility bus and its registry, then the app."""

    def __init__(self, host):
        self.processes = []
        self.home = tempfile.mkdtemp(prefix="tst_a11y.")
        os.chmod(self.home, 0o700)
        self.env = dict(os.environ)
        self.env["XDG_RUNTIME_DIR"] = self.home
        for key in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            self.env.pop(key, None)
        try:
            self.start_all(host)
        except BaseException:
            self.close()
            raise

    def start_all(self, host):
        read_fd, write_fd = os.pipe()
        # No reset when the last client leaves: that would clear AT_SPI_BUS.
        self.start(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "480x854x24", "-nolisten", "tcp", "-noreset"],
                   pass_fds=(write_fd,))
        os.close(write_fd)
        with os.fdopen(read_fd) as display:
            number = display.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

        # A session bus of the test's own with the accessibility bus launcher
        # on it, as on a desktop: the app asks org.a11y.Bus there for the
        # accessibility bus (Qt 6.4 never registers on a bus named to it in
        # AT_SPI_BUS_ADDRESS: it connects before its bridge listens).
        session = self.start(["dbus-daemon", "--session", "--nofork", "--print-address"], stdout=subprocess.PIPE)
        session_address = session.stdout.readline().decode().strip()
        if not session_address:
            raise RuntimeError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = session_address
        self.start([BUS_LAUNCHER, "--launch-immediately", "--a11y=1", "--screen-reader=1"])
        address = ""
        deadline = time.monotonic() + 30
        while not address and time.monotonic() < deadline:
            reply = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                    "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                   env=self.env, capture_output=True, text=True)
            address = reply.stdout.strip() if reply.returncode == 0 else ""
            if not address:
                time.sleep(0.2)
        if not address:
            raise RuntimeError("the accessibility bus did not start")
        # This process's own AT-SPI client is told the bus directly.
        os.environ["AT_SPI_BUS_ADDRESS"] = address
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        self.start([REGISTRYD], env=dict(self.env, AT_SPI_BUS_ADDRESS=address))

        app_env = dict(self.env)
        app_env["QT_QPA_PLATFORM"] = "xcb"
        app_env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.app = self.start([host], stdout=subprocess.PIPE, env=app_env)
        if self.app.stdout.readline().decode().strip() != "ready":
            raise RuntimeError("the app did not start")

    def start(self, command, env=None, **options):
        process = subprocess.Popen(command, env=env or self.env, **options)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        subprocess.run(["rm", "-rf", self.home], check=False)


def showing(node, pyatspi):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(node, pyatspi):
    """The node's showing descendants, depth first."""
    try:
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return
    for child in children:
        if child is None or not showing(child, pyatspi):
            continue
        yield child
        yield from walk(child, pyatspi)


def describe(node):
    parts = []
    while node is not None:
        try:
            role = node.getRoleName()
            name = node.name
            node = node.parent
        except Exception:
            break
        if role == "application":
            break
        parts.append("%s %r" % (role, name) if name else role)
    return " < ".join(parts)


class Reader:
    """What a screen reader does: find, press, type, list."""

    def __init__(self, pyatspi, app):
        self.pyatspi = pyatspi
        self.app = app

    def controls(self):
        """(node, role, what a screen reader calls it) of every showing control."""
        found = []
        for node in walk(self.app, self.pyatspi):
            try:
                role = node.getRoleName()
                name = node.name
                if role == "password text" and not name.strip():
                    name = node.description
            except Exception:
                continue
            if role in CONTROL_ROLES:
                found.append((node, role, name.strip()))
        return found

    def find(self, match, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for node, role, name in self.controls():
                if match(role, name):
                    return node
            time.sleep(0.3)
        return None

    def act(self, node, wanted):
        action = node.queryAction()
        for i in range(action.nActions):
            if action.getName(i).lower() == wanted:
                action.doAction(i)
                return True
        return False

    def press(self, node):
        if not self.act(node, "press"):
            raise RuntimeError("no press action on " + describe(node))

    def focus(self, node):
        if not self.act(node, "setfocus"):
            raise RuntimeError("no focus action on " + describe(node))
        deadline = time.monotonic() + 10
        while not node.getState().contains(self.pyatspi.STATE_FOCUSED):
            if time.monotonic() > deadline:
                raise RuntimeError("could not focus " + describe(node))
            time.sleep(0.1)

    def type_into(self, node, text):
        self.focus(node)
        self.pyatspi.Registry.generateKeyboardEvent(0, text, self.pyatspi.KEY_STRING)

    def page(self, name, timeout=20):
        """The showing page that goes by name, once it is there."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for node in walk(self.app, self.pyatspi):
                try:
                    if node.getRoleName() in PAGE_ROLES and node.name == name:
                        return node
                except Exception:
                    continue
            time.sleep(0.3)
        return None

    def settle(self, timeout=12):
        """Waits until the showing controls stop changing (answers arrived)."""
        last = None
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            now = sorted((role, name) for _, role, name in self.controls())
            if now == last:
                return
            last = now
            time.sleep(0.8)


def main():
    host = sys.argv[1]
    session = Session(host)
    try:
        import pyatspi

        desktop = pyatspi.Registry.getDesktop(0)
        app = None
        deadline = time.monotonic() + 30
        while app is None and time.monotonic() < deadline:
            for i in range(desktop.childCount):
                candidate = desktop.getChildAtIndex(i)
                try:
                    if candidate is not None and candidate.get_process_id() == session.app.pid:
                        app = candidate
                except Exception:
                    pass
            time.sleep(0.3)
        if app is None:
            names = []
            for i in range(desktop.childCount):
                child = desktop.getChildAtIndex(i)
                names.append(child.name if child is not None else None)
            print("FAIL: the app never appeared on the accessibility bus; there:", names)
            return 1

        reader = Reader(pyatspi, app)
        problems = []
        windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
        titles = [w.name for w in windows if w is not None and showing(w, pyatspi)]
        print("windows:", titles)
        if not titles or not all(t.strip() for t in titles):
            problems.append("a window without a title")

        def check(screen):
            reader.settle()
            controls = reader.controls()
            unnamed = [node for node, role, name in controls if not name]
            print("%s: %d controls, %d without a name" % (screen, len(controls), len(unnamed)))
            for node in unnamed:
                problems.append("%s: %s" % (screen, describe(node)))
                print("  without a name:", describe(node))

        check("sign-in")
        user = reader.find(lambda role, name: role in ("text", "entry") and name == "User name")
        password = reader.find(lambda role, name: role == "password text")
        sign_in = reader.find(lambda role, name: role == "push button" and name == "Sign in")
        if not (user and password and sign_in):
            print("FAIL: the sign-in fields or button cannot be found by a screen reader")
            return 1
        reader.type_into(user, "demo")
        reader.type_into(password, "taviro-demo")
        reader.press(sign_in)

        def open_tab(tab):
            node = reader.find(lambda role, name: role in TAB_ROLES and name.split(",")[0] == tab)
            if node is None:
                print("FAIL: no tab %s after signing in; showing:" % tab)
                for _, role, name in reader.controls():
                    print("  %s %r" % (role, name))
                return False
            reader.press(node)
            return True

        for tab in TABS:
            if not open_tab(tab):
                return 1
            check(tab)

        # Pressing the open tab again takes its stack back to the first page.
        for tab, steps in PUSHED:
            if not open_tab(tab) or not open_tab(tab):
                return 1
            for match, page_name in steps:
                node = reader.find(match)
                if node is None:
                    problems.append("%s: nothing to press for the page %r" % (tab, page_name))
                    break
                if page_name is None:
                    page_name = node.name
                reader.press(node)
                if reader.page(page_name) is None:
                    problems.append("%s: the page opened for %r has no such name" % (tab, page_name))
                    break
                check(page_name)

        for problem in problems:
            print("FAIL:", problem)
        return 1 if problems else 0
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
