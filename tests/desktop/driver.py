"""Drives the real program from outside, on the desktop that `private` provides."""

import http.server
import os
import subprocess
import tempfile
import threading
import time
import unittest
from collections import namedtuple
from itertools import islice
from pathlib import Path

import pyatspi
from gi.repository import GLib

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("BUILD_DIR", ROOT / "build"))
PROGRAM = BUILD / "ombrelix"
ADDRESS = ("127.0.0.1", 18565)
CAT_ROWS = ["zcat", "updatedb", "slocate", "locate", "cat", "bzcat"]
PATIENCE = 30

Box = namedtuple("Box", "x y width height")


def output_of(*command):
    return subprocess.run(list(map(str, command)), capture_output=True, text=True,
                          timeout=PATIENCE).stdout


def xdotool(*arguments):
    return output_of("xdotool", *arguments).strip()


def keys(*names):
    xdotool("key", *names)


def click(x, y, button=1):
    xdotool("mousemove", x, y, "click", button)


def wait_for(read, expected=True):
    """Returns what read() gives once that is the expected value, or any true one for True."""
    deadline = time.monotonic() + PATIENCE
    while True:
        try:
            seen = read()
            if seen == expected or (expected is True and seen):
                return seen
        except (GLib.Error, LookupError) as error:  # A control that is changing or not there yet.
            seen = error
        if time.monotonic() > deadline:
            raise AssertionError(f"waited for {expected!r:.300}, but saw {seen!r:.300}")
        time.sleep(0.02)


def clipboard():
    return output_of("xclip", "-selection", "clipboard", "-out")


def set_clipboard(text):
    subprocess.run(["xclip", "-selection", "clipboard"], input=text, text=True, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(clipboard, text)


def processes():
    """The command lines of all live processes of this desktop, by id."""
    found = {}
    for folder in Path("/proc").glob("[0-9]*"):
        try:
            found[int(folder.name)] = (folder / "cmdline").read_text().split("\0")
        except OSError:
            pass
    return found


def window_property(window, name):
    return output_of("xprop", "-id", window, name).partition("=")[2].strip()


def frame_of(window):
    info = dict(line.strip().partition(":")[::2] for line in
                output_of("xwininfo", "-id", window).splitlines())
    sides = window_property(window, "_NET_FRAME_EXTENTS") or "0,0,0,0"
    left, right, top, bottom = map(int, sides.split(","))
    return Box(int(info["Absolute upper-left X"]) - left, int(info["Absolute upper-left Y"]) - top,
               int(info["Width"]) + left + right, int(info["Height"]) + top + bottom)


def box_of(control):
    return Box(*control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))


def middle_of(control):
    box = box_of(control)
    return box.x + box.width // 2, box.y + box.height // 2


def has_focus(control):
    return control.getState().contains(pyatspi.STATE_FOCUSED)


def descendants(parent):
    for child in parent:
        if child is not None:
            yield child
            if child.getRoleName() != "table":
                yield from descendants(child)


class App:
    """One run of the program."""

    def __init__(self, command=(PROGRAM,), **environment):
        self.known = {app.get_process_id() for app in pyatspi.Registry.getDesktop(0) if app}
        self.log = tempfile.NamedTemporaryFile()
        self.process = subprocess.Popen(command, cwd="/", env=os.environ | environment,
                                        stdout=self.log, stderr=self.log, start_new_session=True)

    def wait_until_open(self):
        self.root = wait_for(lambda: [app for app in pyatspi.Registry.getDesktop(0)
                                      if app and app.name == "ombrelix"
                                      and app.get_process_id() not in self.known])[0]
        self.pid = self.root.get_process_id()
        self.window = wait_for(self.shown_windows)[0]
        self.query, self.button, self.label, self.list = map(
            self.find, ["text", "push button", "label", "table"])
        wait_for(lambda: has_focus(self.query))
        return self

    def printed(self):
        return Path(self.log.name).read_bytes().decode()

    def exit_code(self):
        return self.process.wait(PATIENCE)

    def stop(self):
        self.process.terminate()
        self.exit_code()
        self.log.close()

    def shown_windows(self):
        return xdotool("search", "--all", "--onlyvisible", "--pid", self.pid).split()

    def find(self, role, name=None):
        """The first such control that is on screen."""
        def matches(control):
            return (control.getRoleName() == role and name in (None, control.name)
                    and control.getState().contains(pyatspi.STATE_SHOWING))

        return wait_for(lambda: list(islice(filter(matches, descendants(self.root)), 1)))[0]

    def query_text(self):
        return self.query.queryText().getText(0, -1)

    def rows(self):
        table = self.list.queryTable()
        return [table.getAccessibleAt(row, 0).name for row in range(table.nRows)]

    def names(self):
        return [row.partition(" - ")[0] for row in self.rows()]

    def selected_rows(self):
        return list(self.list.queryTable().getSelectedRows())

    def row(self, index):
        return self.list.queryTable().getAccessibleAt(index, 0)

    def enter_query(self, text):
        if not has_focus(self.query):
            box = box_of(self.query)
            click(box.x + 10, box.y + 10)
            wait_for(lambda: has_focus(self.query))
        keys("ctrl+a", "BackSpace")
        if text.isascii():
            xdotool("type", "--", text)
        else:  # xdotool types other characters by changing the keyboard map, which loses some.
            set_clipboard(text)
            keys("ctrl+v")
        wait_for(self.query_text, text)

    def search(self, text, words=None):
        self.enter_query(text)
        keys("Return")
        self.wait_for_words(text if words is None else words)

    def wait_for_words(self, words):
        wait_for(lambda: self.label.name, "分词结果：" + words)

    def choose(self, item, button=1):
        """Picks an item of the open menu."""
        before = wait_for(self.open_menu)
        click(*middle_of(self.find("menu item", item)), button)
        wait_for(lambda: before not in self.shown_windows())

    def choose_in_bar(self, item):
        click(*middle_of(self.find("menu", "操作")))
        self.choose(item)

    def choose_for_row(self, name, item, button=1):
        box = box_of(self.row(self.names().index(name)))
        click(box.x + 20, box.y + 8, 3)
        self.choose(item, button)

    def open_menu(self):
        return next((w for w in self.shown_windows()
                     if "MENU" in window_property(w, "_NET_WM_WINDOW_TYPE")), None)

    def details(self):
        """The details window while it is on screen."""
        return next((w for w in self.shown_windows() if w != self.window
                     and "NORMAL" in window_property(w, "_NET_WM_WINDOW_TYPE")), None)

    def page_text(self):
        return "\n".join(c.queryText().getText(0, -1) for c in descendants(self.root)
                         if c.getRoleName() in ("paragraph", "heading"))

    def view_details(self, name):
        self.choose_for_row(name, "查看详情")
        window = wait_for(self.details)
        wait_for(lambda: xdotool("getactivewindow"), window)
        return window


class Site(http.server.ThreadingHTTPServer):
    """Answers every request with `body` (by default a paragraph with the path), and lists them."""

    def __init__(self):
        super().__init__(ADDRESS, SiteHandler)
        self.paths = []
        self.body = None
        threading.Thread(target=self.serve_forever, args=(0.02,), daemon=True).start()

    def handle_error(self, *_):
        pass  # The program may hang up at any time.

    def stop(self):
        self.shutdown()
        self.server_close()


class SiteHandler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.server.paths.append(self.path)
        self.send_response(401 if self.path == "/private" else 200)
        self.send_header("WWW-Authenticate", 'Basic realm="private"')
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Cache-Control", "max-age=600")
        self.send_header("Set-Cookie", "id=1; Max-Age=600")
        if self.path == "/download":
            self.send_header("Content-Disposition", "attachment")
        self.end_headers()
        self.wfile.write((self.server.body or f"<p>{self.path}</p>").encode())

    def log_message(self, *_):
        pass


class DesktopTest(unittest.TestCase):
    def start(self, *command, may_print=False, **environment):
        app = App(command or (PROGRAM,), **environment)
        self.addCleanup(app.stop)
        if not may_print:
            self.addCleanup(lambda: self.assertEqual(app.printed(), ""))
        return app

    def open(self, *command, **options):
        return self.start(*command, **options).wait_until_open()

    def serve(self):
        site = Site()
        self.addCleanup(site.stop)
        return site
