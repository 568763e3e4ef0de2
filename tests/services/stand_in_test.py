import gzip
import os
import socket
import subprocess
import unittest
from pathlib import Path
from urllib.parse import quote

from desktop.driver import ADDRESS, PATIENCE, ROOT


def ask(target, method="GET"):
    with socket.create_connection(ADDRESS, PATIENCE) as peer:
        peer.sendall(f"{method} {target} HTTP/1.1\r\n\r\n".encode())
        head, _, body = peer.makefile("rb").read().decode().partition("\r\n\r\n")
    return int(head.split()[1]), body


def page(name):
    return ask(f"/Apps/LinuxCommand/c/{name}.html")


class StandIn(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # man looks for manuals beside each folder of the PATH, which gives us some of our own.
        own = Path.home() / "own"
        (own / "bin").mkdir(parents=True)
        for file, text in {"man1/both.1": "English", "zh_CN/man1/both.1": "中文",
                           "man8/only-english.8": "English", "man3/cd.3tcl": "Tcl"}.items():
            path = own / "man" / f"{file}.gz"
            path.parent.mkdir(parents=True)
            path.write_bytes(gzip.compress(f".TH X 1\n.SH NAME\n{text}\n".encode()))
        cls.temporary = Path.home() / "tmp"
        cls.temporary.mkdir()
        process = cls.enterClassContext(subprocess.Popen(
            ROOT / "services/stand_in.py", stdout=subprocess.PIPE,
            env=os.environ | {"PATH": f"{own}/bin:/usr/bin:/bin", "TMPDIR": str(cls.temporary)}))
        cls.addClassCleanup(process.terminate)
        assert process.stdout.readline() == b"ready\n"

    def test_words_come_with_their_parts_and_without_noise(self):
        for query, words in {
            "如何杀死进程": ["杀死", "进程"],
            "怎么 修改文件的权限？": ["修改", "文件", "权限"],
            "磁盘空间": ["磁盘", "空间", "磁盘空间"],
            "如何去重": ["去重"],
            "为什么ssh -v，ssh": ["ssh"],
            "IP地址": ["IP", "地址", "IP地址"],
            "的了吗！\r\n\0": [],
            "": [],
        }.items():
            self.assertEqual(ask(f"/get.php?source={quote(query)}&param1=0&param2=0"),
                             (200, "\r\n".join(words)))
        self.assertEqual(list(self.temporary.iterdir()), [])

    def test_a_page_is_chinese_then_english_then_help_then_missing(self):
        for name, status, text in [
            ("both", 200, "&#x4E2D;&#x6587;"),
            ("only-english", 200, "English"),
            ("cd", 200, "cd [-L|"),
            ("shop", 404, "没有安装 shop 命令的手册"),  # Only a prefix of the builtin shopt.
        ]:
            with self.subTest(name):
                answer = page(name)
                self.assertEqual(answer[0], status)
                self.assertIn(text, answer[1])

    def test_bad_input_is_refused_and_the_service_goes_on(self):
        for target in ["/get.php", "/get.php?source=%FF", "/get.php?source=a&source=b",
                       "/get.php?source=词", "/two words"]:
            self.assertEqual(ask(target)[0], 400, target)
        for name in ["", "/etc/passwd", "../cat", "..%2Fcat", "--help", "cat;id", "$(id)", "c*",
                     "cat%0A", "<b>", "a" * 300]:
            self.assertEqual(page(name)[0], 400, name)
        self.assertEqual([ask("/")[0], ask("/get.php?source=a", "POST")[0]], [404, 405])
        self.assertEqual(page("both")[0], 200)

    def test_listens_on_one_address_only(self):
        with self.assertRaises(ConnectionRefusedError):
            socket.create_connection(("127.0.0.2", ADDRESS[1]))
