#!/usr/bin/python3
"""Stands in, on this machine, for the two hosts that Ombrelix asks for words and for pages.

Prints "ready" once the port answers, and runs until it is stopped.
"""

import errno
import html
import http.server
import logging
import os
import re
import signal
import socket
import socketserver
import subprocess
import sys
import time
import urllib.parse
from concurrent.futures import ThreadPoolExecutor

ADDRESS = ("127.0.0.1", 18565)
SERVER_NAME = "OmbrelixStandIn"
PAGE_PATH = re.compile(r"/Apps/LinuxCommand/c/(.*)\.html", re.DOTALL)
COMMAND_NAME = re.compile(r"[a-z0-9][a-z0-9_-]{0,63}")

# The search lists every line that holds any word, so each of these would only bring noise.
FUNCTION_WORDS = frozenset(
    """的 地 得 了 着 过 吗 呢 吧 啊 呀 么 嘛 和 与 及 或 或者 以及 并 并且 而 但 但是 然后 还是
    在 把 将 被 给 对 从 向 到 为 以 于 用 让 跟 按 由 通过 关于 对于 进行 中 里 上 下 里面 下面
    是 不 有 没 没有 是否 是不是 有没有 能 能否 能不能 会 要 想 想要 需要 应该 该 可以 请 请问 帮
    帮忙 就 都 也 还 很 太 才 再 来 去 我 我们 你 他 它 这 那 这个 那个 这些 那些 某 某个 个 一个
    一下 一些 如何 怎么 怎样 怎么样 怎么办 咋 什么 啥 为什么 哪 哪个 哪些 哪里 哪儿 多少 几""".split()
)

# Terms from which jieba would split off a single character, which nearly any line can hold.
COMPUTING_TERMS = """去重 行数 内建 软链接 硬链接 逻辑卷 物理卷 包管理器 动态库 静态库 进程号 进程树
    目录栈 块设备 可执行 空文件 时间戳""".split()

PAGE = """<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>{name}</title><style>
body {{ font: 15px/1.6 sans-serif; color: #222; background: white; margin: 1.2em 2em; }}
h1 {{ font-size: 1.15em; color: #1d5aa8; border-bottom: 1px solid #ddd; margin-top: 1.3em; }}
h2 {{ font-size: 1em; }}
a {{ color: inherit; text-decoration: none; }}
pre {{ white-space: pre-wrap; }}
dt {{ margin-top: .6em; }}
dd, .Bd-indent {{ margin-left: 2.5em; }}
td {{ padding-right: 1em; vertical-align: top; }}
.head, .foot {{ width: 100%; color: #777; font-size: .85em; }}
.head-vol {{ text-align: center; }}
.head-rtitle, .foot-os {{ text-align: right; }}
</style></head><body>{body}</body></html>"""


def load_tokenizer():
    import jieba  # Slow, so not before the port answers.

    jieba.setLogLevel(logging.WARNING)
    tokenizer = jieba.Tokenizer()
    # jieba trusts its cache file, which in the shared temporary folder anyone could plant.
    cache = os.environ.get("XDG_CACHE_HOME", "")
    if not os.path.isabs(cache):
        cache = os.path.expanduser("~/.cache")
    tokenizer.tmp_dir = os.path.join(cache, "ombrelix")
    try:
        os.makedirs(tokenizer.tmp_dir, mode=0o700, exist_ok=True)
    except OSError:
        jieba.setLogLevel(logging.CRITICAL)  # It works without a cache, but would complain.
    tokenizer.initialize()
    for term in COMPUTING_TERMS:
        tokenizer.add_word(term)
    return tokenizer


def words_of(tokenizer, query):
    words = []
    for word in tokenizer.cut(query):
        # A function word's parts are no better than itself.
        if word not in FUNCTION_WORDS:
            # jieba leaves out the Latin part of a compound such as IP地址.
            latin = [] if word.isascii() else re.findall("[A-Za-z]+", word)
            words += [*latin, *tokenizer.cut_for_search(word)]
    return list(dict.fromkeys(filter(is_worth_searching, words)))


def is_worth_searching(word):
    one_letter = word.isascii() and len(word) == 1
    return word not in FUNCTION_WORDS and any(map(str.isalnum, word)) and not one_letter


def output_of(*command, **environment):
    """What the command prints, or "" if it fails."""
    environment = {"PATH": os.environ.get("PATH", os.defpath), "LC_ALL": "C.UTF-8", **environment}
    try:
        run = subprocess.run(command, env=environment, stdin=subprocess.DEVNULL,
                             capture_output=True, timeout=10, check=True)
    except (OSError, subprocess.SubprocessError):
        return ""
    return run.stdout.decode(errors="replace")


def manual_of(name):
    """The command's manual as HTML, or "" if there is none."""
    # Only the sections for commands; the others have their own cd, read and exit.
    path = output_of("man", "--where", "--locale=zh_CN", "--sections=1:8", "--", name).strip()
    if path:
        return output_of("mandoc", "-Thtml", "-Ofragment", path)
    # The script is constant and gets the name as data. On its own, help takes any prefix for a name.
    text = output_of("bash", "--norc", "-c", 'compgen -b | grep -qxF -- "$1" && help -- "$1"',
                     "bash", name, LANGUAGE="zh_CN")
    return text and f"<h1>{name}（bash 内建命令）</h1><pre>{html.escape(text)}</pre>"


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = SERVER_NAME
    default_request_version = "HTTP/1.0"  # So that even a garbled request gets a status line.
    timeout = 10

    def do_GET(self):
        path, _, query = self.path.partition("?")
        if path == "/get.php":
            self.answer_words(query)
        elif page := PAGE_PATH.fullmatch(path):
            self.answer_page(page[1])
        else:
            self.send_error(404)

    def answer_words(self, query):
        try:
            (source,) = urllib.parse.parse_qs(query.encode("ascii").decode(), keep_blank_values=True,
                                              errors="strict")["source"]
        except (KeyError, ValueError):
            return self.send_error(400, "One source in percent-encoded UTF-8 is needed")
        words = words_of(self.server.tokenizer.result(), source)
        self.answer(200, "text/plain", "\r\n".join(words))

    def answer_page(self, name):
        # Given a path or an option, man would follow it.
        if not COMMAND_NAME.fullmatch(name):
            return self.send_error(400, "Not a command name")
        manual = manual_of(name)
        body = manual or f"<h1>{name}</h1><p>本机没有安装 {name} 命令的手册。</p>"
        self.answer(200 if manual else 404, "text/html", PAGE.format(name=name, body=body))

    def answer(self, status, media_type, text):
        body = text.encode()
        self.send_response(status)
        self.send_header("Content-Type", f"{media_type}; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_error(self, code, message=None, explain=None):
        # The library answers an unknown method or version with 5xx, but the mistake is the client's.
        super().send_error({501: 405, 505: 400}.get(code, code), message, explain)

    def log_message(self, *_):
        pass


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True

    def handle_error(self, request, client_address):
        # The web view hangs up on a page that is no longer wanted.
        if not isinstance(sys.exception(), ConnectionError):
            super().handle_error(request, client_address)


def listen():
    """The server, or None while the port is taken."""
    try:
        return Server(ADDRESS, Handler)
    except OSError as error:
        if error.errno != errno.EADDRINUSE:
            raise
        return None


def another_copy_answers():
    try:
        with socket.create_connection(ADDRESS, timeout=2) as peer:
            peer.sendall(b"GET / HTTP/1.0\r\n\r\n")
            return f"Server: {SERVER_NAME}".encode() in peer.recv(4096)
    except OSError:
        return False


def main():
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    server = listen()
    if not server and not another_copy_answers():
        sys.exit("ombrelix: another program is using {}:{}, which is needed for Chinese queries "
                 "and reference pages. Stop it, or set other hosts (see README.md).".format(*ADDRESS))
    print("ready", flush=True)
    # The other copy ends with its own window; this one then takes over.
    while not server:
        time.sleep(0.1)
        server = listen()
    server.tokenizer = ThreadPoolExecutor().submit(load_tokenizer)
    server.serve_forever()


if __name__ == "__main__":
    main()
