import os
import shutil
import signal
from pathlib import Path

from desktop.driver import (PROGRAM, Box, DesktopTest, box_of, click, clipboard, frame_of, keys,
                            middle_of, processes, set_clipboard, wait_for, window_property, xdotool)


def page_of(name):
    return f"/Apps/LinuxCommand/c/{name}.html"


def drag(x, y, window, distance):
    """Presses at a point and moves right until the window has followed by at least the distance."""
    start = frame_of(window).x
    xdotool("mousemove", x, y, "mousedown", 1)
    wait_for(lambda: xdotool("mousemove_relative", 10, 1) or frame_of(window).x >= start + distance)
    xdotool("mouseup", 1)


class RowCommands(DesktopTest):
    def test_copies_the_whole_name_from_either_menu(self):
        app = self.open()
        for name, button in [("cat", 1), ("apt-get", 3), ("ssh-copy-id", 1), ("compress", 1)]:
            app.search(name)
            app.choose_for_row(name, "复制命令", button)
            wait_for(clipboard, name)
        app.search("apache")
        click(*middle_of(app.row(3)))
        app.choose_in_bar("复制命令")
        wait_for(clipboard, "ab")

    def test_without_a_selected_row_the_menu_opens_at_the_pointer_and_does_nothing(self):
        site, app = self.serve(), self.open()
        set_clipboard("before")
        for item in ("复制命令", "查看详情"):
            click(*middle_of(app.list), 3)
            self.assertEqual(frame_of(wait_for(app.open_menu))[:2], middle_of(app.list))
            app.choose(item)
        app.search("zip")
        self.assertEqual((clipboard(), app.details(), site.paths), ("before", None, []))

    def test_details_load_anew_and_return_to_the_middle_of_the_main_window(self):
        site, app = self.serve(), self.open()
        app.search("ssh-keygen")
        xdotool("windowmove", "--sync", app.window, 100, 80)
        details = app.view_details("ssh-keygen")
        home = Box(305, 100, 869, 560)
        wait_for(lambda: frame_of(details), home)
        wait_for(app.page_text, page_of("ssh-keygen"))
        self.assertIn("SKIP_TASKBAR", window_property(details, "_NET_WM_STATE"))
        self.assertEqual(box_of(app.find("label", "点击关闭本窗口")), (313, 108, 88, 16))

        for hide in (False, True):
            drag(home.x + 400, home.y + 15, details, 50)
            if hide:
                keys("Escape")
                wait_for(app.details, None)
            app.view_details("ssh-keygen")
            wait_for(lambda: frame_of(details), home)
        wait_for(lambda: site.paths.count(page_of("ssh-keygen")), 3)

        xdotool("windowmove", "--sync", app.window, -300, 80)
        click(10, box_of(app.row(0)).y + 8, 3)
        app.choose("查看详情")
        wait_for(lambda: frame_of(details)[:2], (-94, 100))

    def test_what_hides_the_details_and_what_does_not(self):
        self.serve()
        app = self.open()
        main = frame_of(app.window)
        left_end_of = lambda control: (box_of(control).x + 10, box_of(control).y + 8)

        def press_in_page(key):
            click(*middle_of(app.find("document web")))
            keys(key)

        def press_button():
            app.enter_query("cat ")
            app.view_details("cat")
            # The details window covers the button until the main window is raised.
            xdotool("windowactivate", "--sync", app.window)
            click(*middle_of(app.button))
            app.wait_for_words("cat ")

        for name, hide in {
            "background": lambda: click(main.x + 4, main.y + 300),
            "query box": lambda: click(*left_end_of(app.query)),
            "label": lambda: click(*left_end_of(app.label)),
            "list": lambda: click(*left_end_of(app.row(0))),
            "hint": lambda: click(*middle_of(app.find("label", "点击关闭本窗口"))),
            "Esc": lambda: press_in_page("Escape"),
            "Alt+F4": lambda: press_in_page("alt+F4"),
            "button": press_button,
        }.items():
            with self.subTest(name):
                app.view_details("cat")
                hide()
                wait_for(app.details, None)

        details = app.view_details("cat")
        app.choose_for_row("zcat", "复制命令")
        wait_for(clipboard, "zcat")
        click(*left_end_of(app.list.queryTable().getColumnHeader(0)))
        keys("Tab", "End", "BackSpace", "Return")
        app.wait_for_words("cat")
        self.assertEqual(app.details(), details)


class WebView(DesktopTest):
    def web_process(self):
        return wait_for(lambda: [pid for pid, command in processes().items()
                                 if command[0].endswith("WebKitWebProcess")])[-1]

    def assert_search_and_copy_work(self, app):
        set_clipboard("before")
        app.search("znew")
        app.choose_for_row("znew", "复制命令")
        wait_for(clipboard, "znew")

    def test_uses_the_proxy_for_all_but_loopback(self):
        # The site is its own proxy: what comes through the proxy has a whole address for a path.
        site = self.serve()
        site.body = "<script>if (location.port) location = 'http://outside.test/'</script>"
        self.open(http_proxy="http://127.0.0.1:18565").view_details("cat")
        wait_for(lambda: site.paths[:2], [page_of("cat"), "http://outside.test/"])

    def test_is_loaded_for_the_first_page_and_sandboxed(self):
        self.serve()
        app = self.open()
        self.assertNotIn("webkit", Path(f"/proc/{app.pid}/maps").read_text())
        app.view_details("cat")
        wait_for(app.page_text, page_of("cat"))
        self.assertNotEqual(os.readlink(f"/proc/{self.web_process()}/ns/mnt"),
                            os.readlink("/proc/self/ns/mnt"))

    def test_a_page_can_open_nothing_and_leaves_nothing_on_disk(self):
        site = self.serve()
        site.body = """<body style="height: 100vh" onclick="
            alert(1); confirm(2); prompt(3); print(); window.open('/popup'); localStorage.a = 1;
            file.showPicker(); frames[0].location = '/download';
            fetch('/private').finally(() => fetch('/done'))"><p>ready</p>
            <input id=file type=file><iframe></iframe>"""
        home = Path.home() / "fresh"
        (home / "Downloads").mkdir(parents=True)
        app = self.open(HOME=str(home), XDG_CACHE_HOME=str(home))
        details = app.view_details("cat")
        wait_for(app.page_text, "ready")
        click(*middle_of(app.find("paragraph")))
        wait_for(lambda: {"/download", "/done"} <= set(site.paths))
        self.assertEqual(set(app.shown_windows()), {app.window, details})
        self.assertNotIn("/popup", site.paths)
        keys("Escape")
        wait_for(lambda: xdotool("getactivewindow"), app.window)
        keys("Escape")
        self.assertEqual(app.exit_code(), 0)
        self.assertEqual([path for path in home.rglob("*") if path.is_file()], [])

    def test_the_program_outlives_the_web_process(self):
        self.serve()
        app = self.open(may_print=True)
        app.view_details("cat")
        wait_for(app.page_text, page_of("cat"))
        os.kill(self.web_process(), signal.SIGKILL)
        self.assert_search_and_copy_work(app)
        app.view_details("znew")
        wait_for(app.page_text, page_of("znew"))

    def test_a_page_that_hangs_gives_way_to_the_next(self):
        site, app = self.serve(), self.open(may_print=True)
        site.body = """<script>const r = new XMLHttpRequest; r.open('GET', '/hanging', false);
                       r.send(); for (;;);</script>"""
        app.view_details("cat")
        wait_for(lambda: "/hanging" in site.paths)
        site.body = None
        # By keys, since looking for the menu's items would ask the hung page too.
        click(box_of(app.row(0)).x + 20, box_of(app.row(0)).y + 8, 3)
        wait_for(app.open_menu)
        keys("Down", "Down", "Return")
        wait_for(lambda: page_of("zcat") in site.paths)

    def test_the_program_works_without_the_module_or_the_sandbox(self):
        alone = shutil.copy(PROGRAM, Path.home())
        no_namespaces = 'echo 0 >/proc/sys/user/max_mnt_namespaces && exec "$0"'
        for command in [[alone], ["unshare", "--map-root-user", "sh", "-c", no_namespaces, PROGRAM],
                        ["env", "XDG_RUNTIME_DIR=/proc/none", PROGRAM]]:
            with self.subTest(command):
                app = self.open(*command, may_print=True)
                app.view_details("cat")
                self.assertIn("pages cannot be shown", app.printed())
                self.assert_search_and_copy_work(app)
