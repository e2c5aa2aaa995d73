#!/usr/bin/env python3
"""Feeds every pipe-source microphone in a folder with speech at real-time pace, for ever.

Usage: paced-writer.py <fifo folder> <clip folder> <ready file>
The clips (16 kHz mono s16le .raw files) play in turn with 0.4 s of silence after each. A pipe
source that nobody feeds delivers no frames at all, so the writer never stops; fifos that appear
later (microphones plugged by a test) are picked up, and gone ones dropped. The ready file is
made once the first fifo has been fed.
While a file named "quiet" exists beside the fifo folder, the microphones hear silence (a person
pausing); once it is gone they speak again from the first clip.
"""
import fcntl
import glob
import os
import stat
import sys
import time

RATE = 16000
CHUNK = 640  # 20 ms of 16-bit mono
fifo_dir, clip_dir, ready_file = sys.argv[1], sys.argv[2], sys.argv[3]
ready = False
quiet_file = os.path.join(os.path.dirname(os.path.abspath(fifo_dir)), "quiet")

program = bytearray()
for path in sorted(glob.glob(os.path.join(clip_dir, "*.raw"))):
    with open(path, "rb") as f:
        program += f.read()
    program += bytes(int(RATE * 0.4) * 2)
if len(program) % 2:
    program += b"\0"
program = bytes(program) or bytes(RATE * 2)

fds = {}
position = 0
quiet = False
due = time.monotonic()
next_scan = 0.0
while True:
    now = time.monotonic()
    if now >= next_scan:
        next_scan = now + 0.1
        was_quiet, quiet = quiet, os.path.exists(quiet_file)
        if was_quiet and not quiet:
            position = 0  # the person speaks again from the start of a sentence
        for path in glob.glob(os.path.join(fifo_dir, "*")):
            if path in fds:
                continue
            try:
                if not stat.S_ISFIFO(os.stat(path).st_mode):
                    continue
                fd = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
                # A small pipe: a reader that pauses finds at most 0.5 s of stale sound, and
                # one that is briefly late on a busy machine loses nothing.
                try:
                    fcntl.fcntl(fd, fcntl.F_SETPIPE_SZ, 16384)
                except OSError:
                    pass
                fds[path] = fd
            except OSError:
                pass  # no reader yet (ENXIO), or gone
    if quiet:
        data = bytes(CHUNK)
    else:
        end = position + CHUNK
        data = program[position:end]
        if len(data) < CHUNK:
            data += program[: CHUNK - len(data)]
        position = end % len(program)
    for path, fd in list(fds.items()):
        try:
            os.write(fd, data)
            if not ready:
                ready = True
                open(ready_file, "w").close()
        except BlockingIOError:
            pass  # the reader is behind: this piece is dropped, the pace kept
        except OSError:
            os.close(fd)
            del fds[path]
    due += CHUNK / 2 / RATE
    delay = due - time.monotonic()
    if delay > 0:
        time.sleep(delay)
    elif delay < -1.0:
        due = time.monotonic()  # a long stall: keep the pace from now on
