import re
import resource
from pathlib import Path

from desktop.driver import (BUILD, DesktopTest, click, descendants, frame_of, has_focus, keys,
                            wait_for, xdotool)


class Program(DesktopTest):
    def start_with_spy(self, **environment):
        # LD_PRELOAD cannot hold a path with a space in it.
        return self.start(may_print=True, LD_LIBRARY_PATH=str(BUILD / "tests"),
                          LD_PRELOAD="libclean_up_spy.so", **environment)

    def test_every_way_of_closing_cleans_up_once_and_exits_with_zero(self):
        def close_box(app):
            frame = frame_of(app.window)
            click(frame.x + frame.width - 11, frame.y + 10)

        def with_details_shown(app):
            app.view_details("cat")
            wait_for(app.page_text)
            xdotool("windowactivate", "--sync", app.window)
            keys("Escape")

        self.serve()
        for name, close in {
            "Esc in the query box": lambda _: keys("Escape"),
            "Esc on the button": lambda _: keys("Tab", "Escape"),
            "Esc in the list": lambda _: keys("shift+Tab", "Escape"),
            "Alt+F4": lambda _: keys("alt+F4"),
            "close box": close_box,
            "details shown": with_details_shown,
        }.items():
            with self.subTest(name):
                app = self.start_with_spy().wait_until_open()
                close(app)
                self.assertEqual((app.exit_code(), app.printed()), (0, "cleaned up\n"))

    def test_esc_with_another_key_held_or_in_a_menu_does_not_close(self):
        app = self.open()
        keys("shift+Escape", "ctrl+Escape", "F10")
        wait_for(app.open_menu)
        keys("Escape")
        wait_for(lambda: has_focus(app.query))
        app.search("zip")

    def test_without_a_display_the_error_goes_to_standard_error(self):
        app = self.start_with_spy(DISPLAY="")
        self.assertEqual((app.exit_code(), app.printed()),
                         (255, "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n"))

    def test_running_out_of_memory_shows_the_box_and_skips_the_clean_up(self):
        self.serve().body = "x" * (15 << 20)
        app = self.start_with_spy().wait_until_open()
        app.enter_query("大")
        status = Path(f"/proc/{app.pid}/status").read_text()
        limit = (int(re.search(r"VmData:\s*(\d+)", status)[1]) + 4096) << 10
        resource.prlimit(app.pid, resource.RLIMIT_DATA, (limit, limit))
        keys("Return")
        wait_for(lambda: xdotool("getactivewindow", "getwindowname"), "错误")
        texts = "".join(c.name for c in descendants(app.find("alert")))
        self.assertRegex(texts, r"运行时出错!\r\n\r\n错误信息：分配 \d+ 字节内存失败!\r\n")
        keys("Return")
        self.assertEqual((app.exit_code(), app.printed()), (255, ""))
