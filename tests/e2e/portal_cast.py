#!/usr/bin/python3
"""A screen cast through xdg-desktop-portal's ScreenCast interface, as a
meeting program or a browser asks for one: CreateSession, SelectSources (a
monitor), Start, each answered by a Response signal. Prints "start MS" (the
clock before Start, in milliseconds), then "node N" with the PipeWire node
of the cast and "restore_token T" when the portal gives one. Keeps the
session until SIGTERM or SIGINT, which close it and print "closed".

  portal_cast.py [RESTORE_TOKEN]

With a restore token the portal's backend may skip its screen-choice dialog
(persist_mode 2 asks for a token to be kept until revoked). Every wait is
bounded: exits 1 with the reason when the portal does not answer."""
import signal
import sys
import time

from gi.repository import Gio, GLib

TIMEOUT_MS = 15000
PORTAL = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
sender = bus.get_unique_name()[1:].replace(".", "_")
state = {"session": None, "count": 0}


def say(text):
    print(text, flush=True)


def request(method, args, options):
    """Calls a ScreenCast method with a handle token and waits for its
    Response; returns the results, or exits with the reason."""
    state["count"] += 1
    token = f"hushtray{state['count']}"
    options["handle_token"] = GLib.Variant("s", token)
    handle = f"{PATH}/request/{sender}/{token}"
    answer = {}
    loop = GLib.MainLoop()

    def on_response(_bus, _sender, _path, _interface, _signal, params):
        answer["code"], answer["results"] = params.unpack()
        loop.quit()

    subscription = bus.signal_subscribe(PORTAL, "org.freedesktop.portal.Request", "Response",
                                        handle, None, Gio.DBusSignalFlags.NONE, on_response)
    timer = GLib.timeout_add(TIMEOUT_MS, loop.quit)
    try:
        bus.call_sync(PORTAL, PATH, "org.freedesktop.portal.ScreenCast", method,
                      GLib.Variant(f"({args[0]}a{{sv}})", (*args[1:], options)), None,
                      Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)
    except GLib.Error as error:
        say(f"{method} failed: {error.message}")
        sys.exit(1)
    loop.run()
    if "code" in answer:
        GLib.source_remove(timer)
    bus.signal_unsubscribe(subscription)
    if "code" not in answer:
        say(f"{method}: no Response within {TIMEOUT_MS} ms")
        sys.exit(1)
    if answer["code"] != 0:
        say(f"{method}: Response {answer['code']}")
        sys.exit(1)
    return answer["results"]


def close(*_):
    if state["session"] is not None:
        try:
            bus.call_sync(PORTAL, state["session"], "org.freedesktop.portal.Session", "Close",
                          None, None, Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)
            say("closed")
        except GLib.Error as error:
            say(f"close failed: {error.message}")
        state["session"] = None
    main.quit()
    return GLib.SOURCE_REMOVE


results = request("CreateSession", ("",), {
    "session_handle_token": GLib.Variant("s", "hushtraysession")})
state["session"] = results["session_handle"]
options = {"types": GLib.Variant("u", 1), "multiple": GLib.Variant("b", False),
           "persist_mode": GLib.Variant("u", 2)}
if len(sys.argv) > 1 and sys.argv[1]:
    options["restore_token"] = GLib.Variant("s", sys.argv[1])
request("SelectSources", ("o", state["session"]), options)
say(f"start {time.time_ns() // 1000000}")
results = request("Start", ("os", state["session"], ""), {})
for node, _properties in results.get("streams", []):
    say(f"node {node}")
if "restore_token" in results:
    say(f"restore_token {results['restore_token']}")
main = GLib.MainLoop()
for number in (signal.SIGTERM, signal.SIGINT):
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, number, close)
main.run()
