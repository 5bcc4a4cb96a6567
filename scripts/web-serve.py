#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 and prints its address.

    scripts/web-serve.py DIR [--port N] [--quiet]

Port N (default 8470) when it is free, else one the system picks. Files go
out with their right types (application/wasm for the game) and are revalidated
on every load, so a new build is seen at once. The first line printed is
the address, for scripts that start the server.
"""
import argparse
import functools
import http.server
import socketserver
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".css": "text/css",
    ".html": "text/html",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir")
    parser.add_argument("--port", type=int, default=8470)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.dir)
    try:
        server = Server(("127.0.0.1", args.port), handler)
    except OSError:
        server = Server(("127.0.0.1", 0), handler)
    server.quiet = args.quiet
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    if server.server_address[1] != args.port:
        print(f"(port {args.port} is taken)", file=sys.stderr, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
