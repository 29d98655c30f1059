#!/usr/bin/env python3
"""Serves the web page on 127.0.0.1: the files that its build lists in
page-files.json and play scripts (NAME.play) beside them, nothing else of the
directory. Sent gzip-compressed to a browser that accepts it.

Usage: web_server.py DIR PORT   (PORT 0: any free port; the address is printed)
"""
import gzip
import http.server
import json
import os
import re
import stat
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".play": "text/plain; charset=utf-8",
}
PLAY_SCRIPT = re.compile(r"[A-Za-z0-9_-][A-Za-z0-9._-]*\.play")
LARGEST_PLAY_SCRIPT = 1 << 20
COMPRESSIBLE = {".html", ".js", ".json", ".wasm", ".data", ".webmanifest", ".play"}


def page_files(directory):
    """The names the page's build lists, each a plain file name."""
    with open(os.path.join(directory, "page-files.json"), encoding="utf-8") as f:
        listed = json.load(f)["files"]
    names = {name for name in listed if re.fullmatch(r"[A-Za-z0-9_-][A-Za-z0-9._-]*", name)}
    names.update(("page-files.json", "sw.js"))
    return names


class PageHandler(http.server.BaseHTTPRequestHandler):
    server_version = "frostopia2-page"
    directory = "."
    files = frozenset()
    compressed = {}  # name -> (modification time, gzip bytes)

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def answer(self, with_body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        name = path[1:]
        body = self.read(name)
        if body is None:
            self.send_error(404, "Not a file of the page")
            return
        extension = os.path.splitext(name)[1]
        encoding = None
        if extension in COMPRESSIBLE and self.accepts_gzip():
            body = self.gzipped(name, body)
            encoding = "gzip"
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def read(self, name):
        """The bytes of a file the page may load, or None."""
        listed = name in self.files
        if not listed and not PLAY_SCRIPT.fullmatch(name):
            return None
        file = os.path.join(self.directory, name)
        try:
            fd = os.open(file, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK)
        except OSError:
            return None
        with os.fdopen(fd, "rb") as f:
            info = os.fstat(f.fileno())
            if not stat.S_ISREG(info.st_mode):
                return None
            if not listed and info.st_size > LARGEST_PLAY_SCRIPT:
                return None
            return f.read()

    def accepts_gzip(self):
        for part in self.headers.get("Accept-Encoding", "").split(","):
            coding, _, parameters = part.strip().partition(";")
            if coding.strip().lower() == "gzip":
                return parameters.replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000")
        return False

    def gzipped(self, name, body):
        key = (len(body), hash(body))
        cached = self.compressed.get(name)
        if cached is None or cached[0] != key:
            cached = (key, gzip.compress(body, compresslevel=9, mtime=0))
            self.compressed[name] = cached
        return cached[1]

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.log_date_time_string(), format % args))


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit() or int(sys.argv[2]) > 65535:
        sys.exit("usage: web_server.py DIR PORT")
    directory = os.path.abspath(sys.argv[1])
    try:
        files = page_files(directory)
    except (OSError, ValueError, KeyError, TypeError) as e:
        sys.exit(f"web_server.py: {directory} holds no built page (page-files.json: {e})")
    handler = type("Handler", (PageHandler,), {"directory": directory, "files": frozenset(files),
                                               "compressed": {}})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), handler)
    print(f"Serving the page at http://127.0.0.1:{server.server_address[1]}/frostopia2.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
