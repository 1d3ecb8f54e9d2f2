#!/usr/bin/env python3
"""The page's server (web/serve.py) over a small folder of its own: which copy of a file goes out for
each Accept-Encoding, with which headers, and what never goes out. That the real copies decode to the
built files, and that Chromium gets them, the browser check (tests/web/PageCheck.mjs) shows."""
import gzip
import http.client
import importlib.machinery
import os
import tempfile
import threading
import types
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "serve.py")
# The server is a script, not a package: it is loaded from its file.
loader = importlib.machinery.SourceFileLoader("serve", SERVE)
serve = types.ModuleType(loader.name)
loader.exec_module(serve)

DATA = bytes(range(256)) * 64
GZIP_COPY = gzip.compress(DATA, mtime=0)
# The server never looks inside a copy, so a stand-in shows which one went out.
BROTLI_COPY = b"the brotli copy"


class Quiet(serve.PageHandler):
    def log_message(self, *arguments):
        pass


class ServeTest(unittest.TestCase):
    def setUp(self):
        self.outer = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.outer.name, "page")
        os.makedirs(os.path.join(self.root, "sub"))
        self.write("glooptown.html", b"<p>page</p>")
        self.write("glooptown.data", DATA)
        self.write("glooptown.data.gz", GZIP_COPY)
        self.write("glooptown.data.br", BROTLI_COPY)
        with open(os.path.join(self.outer.name, "outside.txt"), "wb") as file:
            file.write(b"not the page's")
        os.symlink(os.path.join(self.outer.name, "outside.txt"), os.path.join(self.root, "link.txt"))
        Quiet.root = os.path.realpath(self.root)
        self.server = serve.http.server.ThreadingHTTPServer(("127.0.0.1", 0), Quiet)
        self.thread = threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.02})
        self.thread.start()

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join()
        self.outer.cleanup()

    def write(self, name, content):
        with open(os.path.join(self.root, name), "wb") as file:
            file.write(content)

    def request(self, path, accept=None, method="GET"):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1])
        # http.client names no coding of its own, so a request without the header has none.
        connection.putrequest(method, path, skip_accept_encoding=True)
        if accept is not None:
            connection.putheader("Accept-Encoding", accept)
        connection.endheaders()
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_each_accept_encoding_gets_the_best_copy_it_takes(self):
        # Accept-Encoding, then the coding that must come back ("identity": the plain file).
        cases = [
            (None, "identity"),
            ("gzip", "gzip"),
            ("gzip, deflate, br, zstd", "br"),
            ("br;q=0, gzip;q=0.5", "gzip"),
            ("GZip", "gzip"),
            ("identity", "identity"),
            ("deflate", "identity"),
            ("*", "br"),
            ("*;q=0", "identity"),
            ("br;q=0, *", "gzip"),
            ("br;q=fast, gzip", "gzip"),
            ("", "identity"),
        ]
        bodies = {"identity": DATA, "gzip": GZIP_COPY, "br": BROTLI_COPY}
        for accept, coding in cases:
            with self.subTest(accept=accept):
                response, body = self.request("/glooptown.data", accept)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding", "identity"), coding)
                self.assertEqual(body, bodies[coding])
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                self.assertEqual(response.getheader("Content-Type"), "application/octet-stream")
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
        self.assertEqual(gzip.decompress(self.request("/glooptown.data", "gzip")[1]), DATA)

    def test_a_copy_older_than_its_file_is_stale_and_skipped(self):
        data = os.path.join(self.root, "glooptown.data")
        os.utime(data + ".br", (os.stat(data).st_mtime - 60,) * 2)
        response, body = self.request("/glooptown.data", "br, gzip")
        self.assertEqual(response.getheader("Content-Encoding"), "gzip")
        os.utime(data + ".gz", (os.stat(data).st_mtime - 60,) * 2)
        response, body = self.request("/glooptown.data", "br, gzip")
        self.assertIsNone(response.getheader("Content-Encoding"))
        self.assertEqual(body, DATA)

    def test_a_file_without_copies_goes_out_plain_and_a_head_without_its_body(self):
        response, body = self.request("/glooptown.html", "gzip, br")
        self.assertEqual((response.status, body), (200, b"<p>page</p>"))
        self.assertIsNone(response.getheader("Content-Encoding"))
        self.assertIsNone(response.getheader("Vary"))
        self.assertEqual(response.getheader("Content-Type"), "text/html; charset=utf-8")
        response, body = self.request("/glooptown.data", "gzip", method="HEAD")
        self.assertEqual((response.status, body), (200, b""))
        self.assertEqual(response.getheader("Content-Encoding"), "gzip")
        self.assertEqual(int(response.getheader("Content-Length")), len(GZIP_COPY))

    def test_the_folder_leads_to_the_page_and_nothing_outside_it_goes_out(self):
        response, _ = self.request("/")
        self.assertEqual((response.status, response.getheader("Location")), (302, "/glooptown.html"))
        for path in ["/../outside.txt", "/%2e%2e/outside.txt", "/link.txt", "/sub", "/sub/", "/missing.data",
                     "/glooptown.data%00.gz"]:
            with self.subTest(path=path):
                response, body = self.request(path)
                self.assertEqual(response.status, 404)
                self.assertNotIn(b"not the page's", body)


if __name__ == "__main__":
    unittest.main()
