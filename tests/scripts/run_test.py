import os
import signal
import socket

from desktop.driver import ADDRESS, ROOT, DesktopTest, keys, processes, wait_for, xdotool

RUN = ROOT / "scripts/run"


def still_running():
    return [command for command in processes().values()
            if any(word.endswith(("/stand_in.py", "/ombrelix")) for word in command)]


def port_answers():
    with socket.socket() as probe:
        return probe.connect_ex(ADDRESS) == 0


class Run(DesktopTest):
    def test_a_new_user_searches_in_chinese_and_reads_a_page(self):
        app = self.open(RUN)
        app.search("如何杀死进程", words="杀死  进程")
        self.assertIn("kill", app.names())
        app.search("修改文件的权限", words="修改  文件  权限")
        self.assertIn("chmod", app.names())
        app.search("cat")
        app.view_details("cat")
        wait_for(lambda: "标准输出" in app.page_text())
        keys("Escape")
        wait_for(lambda: xdotool("getactivewindow"), app.window)
        keys("Escape")
        self.assertEqual((app.exit_code(), still_running()), (0, []))

    def test_stops_what_it_started_and_passes_on_the_exit_code(self):
        for code, end in {
            130: lambda app: os.killpg(app.process.pid, signal.SIGINT),  # Ctrl+C
            131: lambda app: os.killpg(app.process.pid, signal.SIGQUIT),  # Ctrl+\
            143: lambda app: app.process.terminate(),
        }.items():
            app = self.open(RUN)
            end(app)
            self.assertEqual((app.exit_code(), still_running()), (code, []))
        app = self.start(RUN, may_print=True, DISPLAY="")
        self.assertEqual((app.exit_code(), still_running()), (255, []))

    def test_a_second_copy_works_with_the_first_and_after_it(self):
        first, second = self.open(RUN), self.open(RUN)
        second.search("的别名", words="别名")
        first.process.terminate()
        first.exit_code()
        wait_for(port_answers)
        second.search("的进程", words="进程")

    def test_says_so_when_another_program_holds_the_port(self):
        self.serve()
        app = self.start(RUN, may_print=True)
        self.assertEqual((app.exit_code(), still_running()), (1, []))
        self.assertRegex(app.printed(), r"\Aombrelix: another program is using 127.0.0.1:18565.*\n\Z")
