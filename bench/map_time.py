#!/usr/bin/python3
"""map_time.py PROGRAM [ARG...]: starts PROGRAM and prints the milliseconds until the X server
maps its window, then its resident kilobytes 0.3 s later: "MS KB". The map is seen as the server
reports it, not by asking again and again, so the figure carries no polling delay."""

import select
import subprocess
import sys
import tempfile
import time

from Xlib import X, display


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: map_time.py PROGRAM [ARG...]")
    server = display.Display()
    # Top-level windows are the root's children: their map comes as the root's event.
    server.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    server.sync()

    errors = tempfile.TemporaryFile()
    start = time.monotonic()
    program = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=errors)
    mapped = None
    while mapped is None:
        while server.pending_events():
            if server.next_event().type == X.MapNotify:
                mapped = time.monotonic()
                break
        if mapped is None:
            if program.poll() is not None:
                errors.seek(0)
                sys.exit(f"map_time.py: {sys.argv[1]} ended before its window showed:\n"
                         + errors.read().decode(errors="replace"))
            select.select([server.fileno()], [], [], 0.05)

    time.sleep(0.3)
    with open(f"/proc/{program.pid}/status") as status:
        rss = next(line.split()[1] for line in status if line.startswith("VmRSS:"))
    program.terminate()
    program.wait()
    print(f"{(mapped - start) * 1000:.1f} {rss}")


if __name__ == "__main__":
    main()
