import subprocess
from collections import Counter
from pathlib import Path

import gi

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk

from desktop.driver import (CAT_ROWS, ROOT, Box, DesktopTest, box_of, click, frame_of, has_focus,
                            keys, middle_of, wait_for, window_property, xdotool)

WHITE = (255, 255, 255)
BOUNDS = [(9, 8, 255, 24), (271, 4, 120, 32), (7, 39, 385, 24), (8, 72, 392, 344)]


def bounds_in(app):
    """Of the four controls, from the corner below the menu bar."""
    bar = box_of(app.find("menu bar"))
    boxes = map(box_of, [app.query, app.button, app.label, app.list.parent])
    return [(x - bar.x, y - bar.y - bar.height, width, height) for x, y, width, height in boxes]


def colours_of(control):
    """The colours on screen, the most common first."""
    Gdk.init([])
    picture = Gdk.pixbuf_get_from_window(Gdk.get_default_root_window(), *box_of(control))
    pixels, stride = picture.get_pixels(), picture.get_rowstride()
    counts = Counter(tuple(pixels[y * stride + x * 3:][:3])
                     for y in range(picture.get_height()) for x in range(picture.get_width()))
    return [colour for colour, _ in counts.most_common()]


def contrast_of(control):
    """From -255 for black on white to 255 for white on black."""
    background, *others = (sum(colour) // 3 for colour in colours_of(control))
    return max((shade - background for shade in others), key=abs, default=0)


class MainWindow(DesktopTest):
    def test_opens_centred_and_laid_out_with_the_results_for_cat(self):
        app = self.open()
        self.assertEqual(app.shown_windows(), [app.window])
        self.assertEqual(xdotool("getwindowname", app.window), "Ombrelix")
        self.assertEqual(frame_of(app.window), Box(595, 214, 411, 472))
        self.assertEqual(bounds_in(app), BOUNDS)
        actions = window_property(app.window, "_NET_WM_ALLOWED_ACTIONS")
        self.assertEqual([a for a in ("MOVE", "RESIZE", "MINIMIZE", "MAXIMIZE", "CLOSE")
                          if a in actions], ["MOVE", "MINIMIZE", "CLOSE"])
        self.assertEqual((app.button.name, app.label.name), ("回车||点击=>检索", "分词结果：cat"))
        self.assertEqual((app.names(), app.selected_rows()), (CAT_ROWS, []))
        header = app.list.queryTable().getColumnHeader(0)
        self.assertEqual((app.list.queryTable().nColumns, header.name, box_of(header).width),
                         (1, "", 392))
        keys("z")
        wait_for(app.query_text, "zcat")

    def test_every_enter_and_the_button_search_and_other_keys_do_not(self):
        app = self.open()
        ways = [lambda key=key: keys(key) for key in
                ("Return", "KP_Enter", "ctrl+Return", "shift+Return", "alt+Return")]
        ways += [lambda: keys("Tab", "space"), lambda: click(*middle_of(app.button))]
        for way, name in zip(ways, ["zfore", "znew", "bzcmp", "lsusb", "vgscan", "atrm", "xlsfonts"]):
            label = app.label.name
            app.enter_query(name)
            self.assertEqual(app.label.name, label)
            way()
            app.wait_for_words(name)
            self.assertEqual(app.names(), [name])

    def test_a_search_replaces_the_rows_from_the_top_with_none_selected(self):
        app = self.open()
        app.search("-")
        lines = (ROOT / "lookup/data/catalogue.txt").read_text().splitlines()
        self.assertEqual(app.rows(), lines[::-1])
        top = box_of(app.row(0)).y
        click(*middle_of(app.row(2)))
        keys("End")
        wait_for(app.selected_rows, [564])
        wait_for(lambda: box_of(app.row(0)).y != top)
        app.search(" ")
        wait_for(lambda: box_of(app.row(0)).y, top)
        self.assertEqual(app.selected_rows(), [])
        app.search("")
        self.assertEqual(app.rows(), [])

    def test_only_tab_moves_the_focus_and_enter_elsewhere_does_nothing(self):
        app = self.open()
        app.enter_query("zip")
        for pressed, control in [("Down Up Tab", app.button), ("Return Down Left Tab", app.list),
                                 ("Return a ctrl+f Tab", app.query), ("shift+Tab", app.list),
                                 ("shift+Tab", app.button)]:
            keys(*pressed.split())
            wait_for(lambda: has_focus(control))
        click(*middle_of(app.list.queryTable().getColumnHeader(0)))
        click(*middle_of(app.list))
        wait_for(lambda: has_focus(app.list))
        self.assertEqual((app.names(), app.selected_rows()), (CAT_ROWS, []))
        self.assertEqual(app.shown_windows(), [app.window])

    def test_a_row_is_highlighted_only_with_the_focus_or_under_the_menu(self):
        app = self.open()
        highlighted = lambda: colours_of(app.row(1))[0] != WHITE
        click(*middle_of(app.row(1)), 3)
        wait_for(app.open_menu)
        wait_for(highlighted)
        keys("Escape")
        wait_for(app.open_menu, None)
        keys("Tab")
        wait_for(highlighted, False)
        keys("shift+Tab")
        wait_for(highlighted)

    def test_chinese_goes_through_the_service_and_the_label_stays_one_plain_line(self):
        app = self.open()
        app.search("别名", words="")
        self.assertEqual(app.rows(), [])
        site = self.serve()
        site.body = "别名\r\n&_<b>"
        app.search("设别名", words="别名  &_<b>")
        self.assertEqual(app.names(), ["unalias", "alias"])
        site.body = "长\r\n" * 13000
        app.search("长", words="长  " * 13000)
        app.search("cat")
        self.assertEqual(len(site.paths), 2)
        self.assertEqual((frame_of(app.window)[2:], bounds_in(app)), ((411, 472), BOUNDS))

    def test_enter_and_esc_belong_to_an_input_method_that_is_composing(self):
        # GTK's own input method composes a character from its code after Ctrl+Shift+U.
        app = self.open(GTK_IM_MODULE="gtk-im-context-simple")
        keys(*"ctrl+shift+u 4 e 2 d Escape ctrl+shift+u 6 5 8 7 Return z".split())
        wait_for(app.query_text, "文zcat")
        self.assertEqual(app.label.name, "分词结果：cat")


class OtherThemes(DesktopTest):
    def test_stays_readable_and_in_place_under_light_and_dark_themes(self):
        for theme, label_is_dark in [("Adwaita", True), ("Adwaita:dark", False)]:
            with self.subTest(theme):
                app = self.open(GTK_THEME=theme)
                wait_for(lambda: contrast_of(app.label) * (-1 if label_is_dark else 1) > 150)
                for control in (app.query, app.row(0)):
                    self.assertEqual(colours_of(control)[0], WHITE)
                    self.assertLess(contrast_of(control), -200)
                self.assertEqual(bounds_in(app), BOUNDS)

    def test_grows_just_enough_under_a_tall_frame(self):
        app = self.open()
        settings = Path.home() / ".config/openbox/rc.xml"
        settings.parent.mkdir(parents=True)
        settings.write_text('<openbox_config xmlns="http://openbox.org/3.4/rc"><theme>'
                            '<font place="ActiveWindow"><size>40</size></font>'
                            "</theme></openbox_config>")
        subprocess.run(["openbox", "--reconfigure"], check=True)
        wait_for(lambda: int(window_property(app.window, "_NET_FRAME_EXTENTS").split(",")[2]) > 50)

        app = self.open()
        frame, rows = frame_of(app.window), box_of(app.list.parent)
        below = int(window_property(app.window, "_NET_FRAME_EXTENTS").split(",")[3])
        self.assertEqual((frame.width, bounds_in(app)), (411, BOUNDS))
        self.assertEqual(frame.y + frame.height - below, rows.y + rows.height)
