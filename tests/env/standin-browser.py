#!/usr/bin/env python3
"""A stand-in for the person's web browser in the sign-in runs.

Registered as the default https handler of a test's desktop, it is opened with one URL. It loads
the page and follows redirects as a browser would; a link of the application's own scheme is
handed to the desktop ("gio open"), which runs the scheme's handler. The provider's Apple page is
played here: its answer is posted to the service's callback page named by the request. Every step
is appended to $VQ_BROWSER_LOG (scheme and host only, never a query), and the last page loaded is
written to $VQ_BROWSER_LOG.page. $VQ_BROWSER_HOLD seconds pass before the first request; with
$VQ_BROWSER_GO set, the browser also waits (up to a minute) until that file exists.
"""
import os
import subprocess
import sys
import time
import urllib.error
import urllib.parse
import urllib.request

LOG = os.environ.get("VQ_BROWSER_LOG", "/dev/null")


def note(line):
    with open(LOG, "a") as f:
        f.write(line + "\n")


def where(url):
    parts = urllib.parse.urlsplit(url)
    return f"{parts.scheme}://{parts.netloc}{parts.path}"


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args, **kwargs):
        return None


OPENER = urllib.request.build_opener(NoRedirect)


def load(url, form=None):
    """The page's status, headers and body, without following a redirect."""
    data = urllib.parse.urlencode(form).encode() if form is not None else None
    try:
        with OPENER.open(urllib.request.Request(url, data=data), timeout=60) as r:
            return r.status, r.headers, r.read()
    except urllib.error.HTTPError as e:
        return e.code, e.headers, e.read()


def browse(url):
    form = None
    for _ in range(10):
        parts = urllib.parse.urlsplit(url)
        if parts.scheme.startswith("voxquill"):
            note("hand over " + parts.scheme + "://" + parts.netloc)
            subprocess.run(["gio", "open", url], check=False)
            return
        if parts.netloc == "appleid.apple.com":
            # The provider's page: the person agrees, the answer goes to the service.
            query = dict(urllib.parse.parse_qsl(parts.query))
            note("apple page")
            url = query["redirect_uri"]
            form = {"state": query["state"], "id_token": "standin-apple-id-token", "code": "standin-apple-code"}
            continue
        note(("post " if form is not None else "get ") + where(url))
        status, headers, body = load(url, form)
        form = None
        if status in (301, 302, 303, 307, 308) and headers.get("Location"):
            url = urllib.parse.urljoin(url, headers["Location"])
            continue
        # The page is on disk before its line is: whoever reads the line may read the page.
        with open(LOG + ".page", "wb") as f:
            f.write(body)
        note(f"page {status}")
        return


if __name__ == "__main__":
    # Whoever started the desktop's browser does not wait for its output.
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)
    note("open " + where(sys.argv[1]))
    time.sleep(float(os.environ.get("VQ_BROWSER_HOLD", "0")))
    go = os.environ.get("VQ_BROWSER_GO")
    deadline = time.monotonic() + 60
    while go and not os.path.exists(go) and time.monotonic() < deadline:
        time.sleep(0.05)
    browse(sys.argv[1])
