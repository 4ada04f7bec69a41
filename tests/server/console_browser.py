#!/usr/bin/env python3
"""The operators' console in a real browser: headless Chromium, driven through chromedriver's
WebDriver HTTP API, signs in, pays one payout, refuses another, changes a tier, reads the audit
log, and posts a form from another site, which the console must refuse.

Standard library only. Exit 0 passed, 1 failed, 77 skipped (no Chromium here).
PELLARO_CONSOLE_SHOTS=DIR keeps the screenshots there as 31-*.png."""

import argparse
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

PASSWORD = "correct horse battery staple"


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def http_json(method, url, body=None, timeout=30):
    data = None if body is None else json.dumps(body).encode()
    request = urllib.request.Request(url, data=data, method=method, headers={"Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(request, timeout=timeout) as answer:
            return json.loads(answer.read() or b"null")
    except urllib.error.HTTPError as e:
        return json.loads(e.read() or b"null")


class Browser:
    """One WebDriver session."""

    def __init__(self, driver_url, profile):
        self.base = driver_url
        caps = {
            "capabilities": {
                "alwaysMatch": {
                    "browserName": "chrome",
                    "goog:chromeOptions": {
                        "binary": shutil.which("chromium"),
                        "args": ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,860",
                                 "--user-data-dir=" + profile, "--no-first-run", "--disable-extensions"],
                    },
                }
            }
        }
        answer = http_json("POST", self.base + "/session", caps, timeout=60)
        value = answer.get("value", {})
        check("sessionId" in value, "no browser session: %s" % answer)
        self.session = self.base + "/session/" + value["sessionId"]
        # Elements of a page still loading are waited for.
        self.call("POST", "/timeouts", {"implicit": 10000, "pageLoad": 30000})

    def call(self, method, path, body=None):
        answer = http_json(method, self.session + path, body)
        value = answer.get("value") if isinstance(answer, dict) else None
        if isinstance(value, dict) and "error" in value:
            fail("%s %s: %s" % (method, path, value.get("message", value["error"])))
        return value

    def go(self, url):
        self.call("POST", "/url", {"url": url})

    def url(self):
        return self.call("GET", "/url")

    def title(self):
        return self.call("GET", "/title")

    def find(self, css):
        element = self.call("POST", "/element", {"using": "css selector", "value": css})
        return list(element.values())[0]

    def count(self, css):
        return len(self.call("POST", "/elements", {"using": "css selector", "value": css}))

    def type(self, css, text):
        element = self.find(css)
        self.call("POST", "/element/%s/clear" % element, {})
        self.call("POST", "/element/%s/value" % element, {"text": text})

    def click(self, css):
        self.call("POST", "/element/%s/click" % self.find(css), {})

    def submit(self, css):
        """Clicks a form's button and waits until the page it sent has replaced this one."""
        old = self.find("html")
        self.click(css)
        deadline = time.time() + 20
        while time.time() < deadline:
            answer = http_json("GET", self.session + "/element/%s/name" % old)
            value = answer.get("value") if isinstance(answer, dict) else None
            if isinstance(value, dict) and value.get("error") in ("stale element reference", "no such element"):
                return
            time.sleep(0.05)
        fail("the page did not change after clicking " + css)

    def text(self, css="body"):
        return self.call("GET", "/element/%s/text" % self.find(css))

    def source(self):
        return self.call("GET", "/source")

    def shot(self, directory, name):
        if directory:
            with open(os.path.join(directory, "31-%s.png" % name), "wb") as f:
                f.write(base64.b64decode(self.call("GET", "/screenshot")))

    def quit(self):
        http_json("DELETE", self.session)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True, help="the pellaro-server program")
    args = parser.parse_args()
    chromium, driver = shutil.which("chromium"), shutil.which("chromedriver")
    if not chromium or not driver:
        print("SKIPPED: Chromium is not installed here (Debian packages chromium and chromium-driver; "
              "scripts/packages.txt lists them)")
        sys.exit(77)
    shots = os.environ.get("PELLARO_CONSOLE_SHOTS", "")
    work = tempfile.mkdtemp(prefix="console-browser-")
    processes = []
    try:
        db = os.path.join(work, "server.sqlite")

        def admin(*words):
            r = subprocess.run([args.server, "admin", "--db", db, *words], capture_output=True, text=True)
            check(r.returncode == 0, "admin %s: %s" % (" ".join(words), r.stderr))
            return r.stdout

        admin("game", "add", "--game", "Pellaro")
        with open(os.path.join(work, "pw"), "w") as f:
            f.write(PASSWORD + "\n")
        admin("operator", "add", "--name", "alice", "--password-file", os.path.join(work, "pw"))
        admin("tier", "set", "--op", "gameCash", "--amount", "53", "--need-videos", "2")
        admin("tier", "set", "--op", "gameCash", "--amount", "500", "--need-videos", "10")
        admin("account", "set", "--openid", "p1", "--nickname", "<script>alert('nick')</script>", "--videos", "3")
        with open(os.path.join(work, "config.json"), "w") as f:
            json.dump({"signing_key": "0F1E2D3C4B5A69788796A5B4C3D2E1F0", "push_secret": "x" * 32}, f)

        server = subprocess.Popen([args.server, "--listen", "127.0.0.1:0", "--console", "127.0.0.1:0", "--db", db,
                                   "--config", os.path.join(work, "config.json")],
                                  stdout=subprocess.PIPE, stderr=open(os.path.join(work, "server.err"), "w"), text=True)
        processes.append(server)
        ports = {}
        while "game" not in ports:
            line = server.stdout.readline()
            check(line, "the server did not start: " + open(os.path.join(work, "server.err")).read())
            port = int(line.strip().rsplit(":", 1)[1])
            ports["console" if "console on" in line else "game"] = port
        game = "http://127.0.0.1:%d/api/game/" % ports["game"]
        console = "http://127.0.0.1:%d" % ports["console"]

        for email, cents, order in (("ana@example.com", 53, "a1"), ("<img/src=x/onerror=alert(1)>@example.com", 120, "a2"),
                                    ("carla@example.com", 500, "a3")):
            r = http_json("POST", game + "userEmail",
                          {"game": "Pellaro", "os": 0, "email": email, "amount": cents, "order_id": order})
            check(r.get("code") == 0, "filing %s: %s" % (email, r))

        driver_port = free_port()
        chromedriver = subprocess.Popen([driver, "--port=%d" % driver_port], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        processes.append(chromedriver)
        driver_url = "http://127.0.0.1:%d" % driver_port
        for _ in range(100):
            try:
                if http_json("GET", driver_url + "/status", timeout=2)["value"]["ready"]:
                    break
            except (OSError, KeyError, TypeError, ValueError):
                pass
            time.sleep(0.1)
        browser = Browser(driver_url, os.path.join(work, "profile"))
        try:
            # Signed out, every page leads to the sign-in.
            browser.go(console + "/")
            check(browser.url().endswith("/login"), "not sent to the sign-in: " + browser.url())
            browser.shot(shots, "login")
            browser.type("#name", "alice")
            browser.type("#password", "wrong password!")
            browser.submit("#signin")
            check("Wrong operator name or password" in browser.text(), "a wrong password was not refused: " + browser.source())
            browser.type("#name", "alice")
            browser.type("#password", PASSWORD)
            browser.submit("#signin")
            check(browser.title().startswith("Payouts"), "not signed in: " + browser.title())
            body = browser.text()
            check("3 e-mail payout requests waiting, 6.73 in all" in body, "the waiting payouts: " + body)
            # The address written as HTML shows as its characters; the page has no picture and no script.
            check("<img/src=x/onerror=alert(1)>@example.com" in body, "the HTML address is not shown as text")
            check(browser.count("img") == 0 and browser.count("script") == 0, "HTML from a player became elements")
            browser.shot(shots, "payouts")

            browser.type("#ref-1", "PP-4711")
            browser.submit("#pay-1")
            check("payout request 1 paid" in browser.text(".flash"), "request 1 not paid: " + browser.text())
            browser.type("#reason-2", "the address bounced")
            browser.submit("#refuse-2")
            check("payout request 2 refused" in browser.text(".flash"), "request 2 not refused: " + browser.text())
            check(browser.count("#waiting tr") == 2, "one request should wait (a header and a row)")
            browser.shot(shots, "decided")

            browser.go(console + "/tiers")
            browser.type("#videos-Pellaro-gameCash-500", "5")
            browser.submit("#save-Pellaro-gameCash-500")
            check("saved" in browser.text(".flash"), "the tier was not saved: " + browser.text())
            browser.shot(shots, "tiers")

            browser.go(console + "/accounts")
            check("<script>alert('nick')</script>" in browser.text(), "the HTML nickname is not shown as text")
            check(browser.count("script") == 0, "a nickname became a script")
            browser.shot(shots, "accounts")

            browser.go(console + "/audit")
            audit = browser.text("#audit")
            for action in ("payout.pay", "payout.refuse", "tier.change", "operator.add"):
                check(action in audit, action + " is not in the audit log")
            browser.shot(shots, "audit")
            for page, name in (("/clock", "clock"), ("/settings", "settings")):
                browser.go(console + page)
                browser.shot(shots, name)

            # Another site's page posts to the console in the signed-in browser, token guessed:
            # the cookie stays home (SameSite=Strict) and the post is refused.
            forged = ("<!DOCTYPE html><title>win a prize</title><form method=post action='%s/payouts/decide'>"
                      "<input type=hidden name=id value=3><input type=hidden name=decision value=pay>"
                      "<input type=hidden name=note value=forged><input type=hidden name=csrf value=guess>"
                      "<button id=go>Claim</button></form>" % console)
            browser.go("data:text/html;charset=utf-8," + urllib.parse.quote(forged))
            browser.submit("#go")
            check("Refused" in browser.title(), "the forged post was not refused: " + browser.title())
            browser.shot(shots, "forged")
            browser.go(console + "/")
            check(browser.title().startswith("Payouts"), "the session did not survive the forged post")
            check(browser.count("#request-3 .status-filed") == 1, "request 3 did not stay waiting")
        finally:
            browser.quit()

        emails = json.loads(admin("emails"))
        check([e["status"] for e in emails] == ["paid", "refused", "filed"], "statuses: %s" % emails)
        check(emails[0]["reference"] == "PP-4711" and emails[1]["reason"] == "the address bounced", "notes: %s" % emails)
        tiers = {t["tier"]: t["need_videos"] for t in json.loads(admin("tier", "list"))}
        check(tiers == {"53": 2, "500": 5}, "tiers: %s" % tiers)
        state = http_json("POST", game + "userEmailState",
                          {"game": "Pellaro", "os": 0, "email": "ana@example.com", "order_id": "a1"})
        check(state["data"]["status"] == "paid", "the game's question: %s" % state)
        print("passed: signed in, paid, refused, changed a tier, refused a cross-site post")
    finally:
        for p in processes:
            p.terminate()
        for p in processes:
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
