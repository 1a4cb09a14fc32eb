#!/usr/bin/python3
"""A screen cast through Mutter's own D-Bus interface, as GNOME's screen
recorder and the GNOME portal ask for one: CreateSession, RecordMonitor
(the primary monitor), Start. Prints "node N" once Mutter says which
PipeWire node carries the cast, then keeps the session (Mutter ends a
session whose client leaves the bus) until SIGTERM or SIGINT, which stop it
and print "stopped". Every wait is bounded: exits 1 with the reason when
Mutter does not answer."""
import signal
import sys
import time

from gi.repository import Gio, GLib

TIMEOUT_MS = 10000
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
loop = GLib.MainLoop()
state = {"session": None, "status": 0}


def say(text):
    print(text, flush=True)


def call(path, interface, method, args, reply):
    return bus.call_sync("org.gnome.Mutter.ScreenCast", path, interface, method, args,
                         GLib.VariantType.new(reply), Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)


def stop(*_):
    if state["session"] is not None:
        try:
            call(state["session"], "org.gnome.Mutter.ScreenCast.Session", "Stop", None, "()")
            say("stopped")
        except GLib.Error as error:
            say(f"stop failed: {error.message}")
            state["status"] = 1
        state["session"] = None
    loop.quit()
    return GLib.SOURCE_REMOVE


def give_up():
    say("Mutter announced no PipeWire stream")
    state["status"] = 1
    stop()
    return GLib.SOURCE_REMOVE


def on_stream_added(_bus, _sender, _path, _interface, _signal, params, timer):
    GLib.source_remove(timer[0])
    say(f"node {params.unpack()[0]}")


try:
    session = call("/org/gnome/Mutter/ScreenCast", "org.gnome.Mutter.ScreenCast",
                   "CreateSession", GLib.Variant("(a{sv})", ({},)), "(o)").unpack()[0]
    state["session"] = session
    stream = call(session, "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor",
                  GLib.Variant("(sa{sv})", ("", {})), "(o)").unpack()[0]
    timer = [GLib.timeout_add(TIMEOUT_MS, give_up)]
    bus.signal_subscribe("org.gnome.Mutter.ScreenCast", "org.gnome.Mutter.ScreenCast.Stream",
                         "PipeWireStreamAdded", stream, None, Gio.DBusSignalFlags.NONE,
                         on_stream_added, timer)
    say(f"start {time.time_ns() // 1000000}")
    call(session, "org.gnome.Mutter.ScreenCast.Session", "Start", None, "()")
    say(f"started {session} {stream}")
except GLib.Error as error:
    say(f"cast failed: {error.message}")
    sys.exit(1)

for number in (signal.SIGTERM, signal.SIGINT):
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, number, stop)
loop.run()
sys.exit(state["status"])
