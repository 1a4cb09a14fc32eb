#!/usr/bin/env python3
"""idle_connections.py SOCKET COUNT SECONDS

Opens COUNT connections to the local socket SOCKET, sends nothing on any of
them and holds them SECONDS seconds, as a client flooding a program with idle
connections would. Prints how many connections it made; a connection the
program closed still counts, as it cost the program a descriptor while it was
open. A full backlog (the program has not accepted yet) is waited out for up
to 20 seconds in all; a refused connect ends the flood early.
"""
import socket
import sys
import time


def connect(path, deadline):
    while True:
        client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        client.setblocking(False)
        try:
            client.connect(path)
            return client
        except BlockingIOError:
            client.close()
            if time.monotonic() > deadline:
                raise
            time.sleep(0.01)
        except OSError:
            client.close()
            raise


def main():
    path, count, seconds = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    deadline = time.monotonic() + 20
    held = []
    for _ in range(count):
        try:
            held.append(connect(path, deadline))
        except OSError as error:
            print(f"connect {len(held) + 1} failed: {error}", file=sys.stderr)
            break
    print(len(held), flush=True)
    time.sleep(seconds)


if __name__ == "__main__":
    main()
