#!/usr/bin/env python3
# A loopback HTTP proxy that holds every answer of the server behind it for DELAY seconds, so a
# request is in flight long enough for a test to cut it off. Usage: slow-proxy.py PORT DELAY
# [BEFORE] (the server's port, the delay, and the share of requests, 0 to 1, held that long
# before they reach the server rather than after it answered; default 0); prints the port it
# listens on.
import http.server
import random
import sys
import time
import urllib.error
import urllib.request

target, delay = int(sys.argv[1]), float(sys.argv[2])
before = float(sys.argv[3]) if len(sys.argv) > 3 else 0.0


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        held_before = random.random() < before
        if held_before:
            time.sleep(delay)
        request = urllib.request.Request(f"http://127.0.0.1:{target}{self.path}", data=body, method="POST",
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=30) as answer:
                status, text = answer.status, answer.read()
        except urllib.error.HTTPError as e:
            status, text = e.code, e.read()
        if not held_before:
            time.sleep(delay)
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(text)))
        self.end_headers()
        self.wfile.write(text)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
