#!/usr/bin/env python3
"""Serves the browser build (build-web/) the way the page wants to be served: the data package, the
module and its script go out as the precompressed copies the build writes beside them (NAME.br, then
NAME.gz) with the matching Content-Encoding when the browser says it takes that coding, and as the plain
file otherwise. Anything else in the folder goes out plain; nothing outside it goes out at all.

    python3 web/serve.py [folder (build-web)] [port (8000; 0 picks a free one)] [address (127.0.0.1)]

It prints the page's address once it listens, and one line per request on standard error: the method,
the path, the status, the coding sent ("identity" for the plain file), the bytes sent and the codings the
browser said it takes.
"""
import email.utils
import http.server
import os
import shutil
import sys
import urllib.parse

# The precompressed copies the build writes, in the order they are preferred (brotli is the smaller):
# the content coding each carries, and the ending it adds to the file's name.
CODINGS = (("br", ".br"), ("gzip", ".gz"))

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
    ".gz": "application/gzip",
    ".br": "application/octet-stream",
}

PAGE = "/glooptown.html"


def accepted_codings(header):
    """The content codings an Accept-Encoding header takes, by name (lower case), with their weights.
    None when the browser sent no header: it gets the plain file."""
    if header is None:
        return None
    weights = {}
    for item in header.split(","):
        parts = [part.strip() for part in item.split(";")]
        name = parts[0].lower()
        if not name:
            continue
        weight = 1.0
        for parameter in parts[1:]:
            key, _, value = parameter.partition("=")
            if key.strip().lower() == "q":
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        weights[name] = weight
    return weights


def takes(weights, coding):
    """True when the browser takes `coding`: named with a weight above 0, or not named and "*" is."""
    if weights is None:
        return False
    if coding in weights:
        return weights[coding] > 0
    return weights.get("*", 0) > 0


def choose_copy(path, weights):
    """The file to send for `path` and its coding: the best precompressed copy the browser takes, if the
    copy is there and no older than the file (a copy left from an earlier build would be stale data),
    else the file itself."""
    original = os.stat(path).st_mtime
    for coding, ending in CODINGS:
        copy = path + ending
        if takes(weights, coding) and os.path.isfile(copy) and os.stat(copy).st_mtime >= original:
            return copy, coding
    return path, "identity"


def has_copies(path):
    return any(os.path.isfile(path + ending) for _, ending in CODINGS)


class PageHandler(http.server.BaseHTTPRequestHandler):
    server_version = "GlooptownPage"
    # Set by serve(): the folder served, as a resolved path.
    root = ""

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def resolve(self):
        """The file the request names inside the folder, or None (outside it, missing, a folder)."""
        name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in name:
            return None
        path = os.path.realpath(os.path.join(self.root, name.lstrip("/")))
        if os.path.commonpath([self.root, path]) != self.root or not os.path.isfile(path):
            return None
        return path

    def answer(self, send_body):
        self.sent = ("identity", 0)
        if urllib.parse.urlsplit(self.path).path == "/":
            self.send_response(302)
            self.send_header("Location", PAGE)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        path = self.resolve()
        if path is None:
            self.send_error(404)
            return
        sent, coding = choose_copy(path, accepted_codings(self.headers.get("Accept-Encoding")))
        size = os.stat(sent).st_size
        self.sent = (coding, size if send_body else 0)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        self.send_header("Last-Modified", email.utils.formatdate(os.stat(path).st_mtime, usegmt=True))
        # The page's files change with every build; the browser asks again rather than guess.
        self.send_header("Cache-Control", "no-cache")
        if has_copies(path):
            # Caches between the server and the browser must keep the plain and the compressed answer
            # apart.
            self.send_header("Vary", "Accept-Encoding")
        if coding != "identity":
            self.send_header("Content-Encoding", coding)
        self.end_headers()
        if send_body:
            try:
                with open(sent, "rb") as file:
                    shutil.copyfileobj(file, self.wfile)
            except (BrokenPipeError, ConnectionResetError):
                # The browser went away mid-file (a reload, a closed tab): nothing to answer.
                self.close_connection = True

    def log_request(self, code="-", size="-"):
        coding, sent = getattr(self, "sent", ("identity", 0))
        takes = self.headers.get("Accept-Encoding", "nothing") if self.headers else "nothing"
        self.log_message('"%s %s" %s %s %d (takes %s)', self.command, self.path, code, coding, sent, takes)


def serve(folder, port, address):
    PageHandler.root = os.path.realpath(folder)
    if not os.path.isfile(os.path.join(PageHandler.root, PAGE.lstrip("/"))):
        sys.exit("no page at %s%s (bash scripts/web.sh builds it)" % (PageHandler.root, PAGE))
    server = http.server.ThreadingHTTPServer((address, port), PageHandler)
    print("Serving %s at http://%s:%d%s" % (PageHandler.root, address, server.server_address[1], PAGE), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    arguments = sys.argv[1:]
    serve(arguments[0] if len(arguments) > 0 else "build-web", int(arguments[1]) if len(arguments) > 1 else 8000,
          arguments[2] if len(arguments) > 2 else "127.0.0.1")
