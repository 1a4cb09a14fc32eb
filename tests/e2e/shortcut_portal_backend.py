#!/usr/bin/env python3
"""A desktop's side of the GlobalShortcuts portal, for the end-to-end test.

No desktop that implements org.freedesktop.impl.portal.GlobalShortcuts (KDE
Plasma's portal, GNOME's from 48, Hyprland's) runs here, so this stands in
for one behind the real xdg-desktop-portal: it binds every shortcut it is
asked for to the trigger the program prefers, writes each call to a log, and
sends Activated for a shortcut when the test calls Press(id) on it. While a
file LOG.decline exists it answers BindShortcuts as a person who cancelled
the desktop's dialog would (response 1).

usage: shortcut_portal_backend.py BUS_NAME LOG
"""
import os
import sys
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

IMPL = "org.freedesktop.impl.portal.GlobalShortcuts"
TEST = "org.hushtray.test.ShortcutBackend"
PATH = "/org/freedesktop/portal/desktop"


class Session(dbus.service.Object):
    """The desktop's side of one session: the portal closes it when the
    program that opened it goes."""

    def __init__(self, backend, handle):
        super().__init__(backend.connection, handle)
        self.backend = backend
        self.handle = handle

    @dbus.service.method("org.freedesktop.impl.portal.Session", in_signature="",
                         out_signature="")
    def Close(self):
        self.backend.sessions.pop(self.handle, None)
        self.backend.write(f"Close {self.handle}")
        self.remove_from_connection()


class Backend(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, PATH)
        self.log = log
        self.sessions = {}  # session handle -> {shortcut id: properties}

    def write(self, line):
        with open(self.log, "a", encoding="utf-8") as out:
            out.write(line + "\n")

    @dbus.service.method(IMPL, in_signature="oosa{sv}", out_signature="ua{sv}")
    def CreateSession(self, handle, session_handle, app_id, options):
        self.sessions[str(session_handle)] = {}
        Session(self, str(session_handle))
        self.write(f"CreateSession {session_handle} app_id={app_id!s}")
        return dbus.UInt32(0), dbus.Dictionary({}, signature="sv")

    def bound(self, session_handle):
        return dbus.Array(
            [dbus.Struct((sid, dbus.Dictionary(props, signature="sv")), signature="sa{sv}")
             for sid, props in self.sessions.get(str(session_handle), {}).items()],
            signature="(sa{sv})")

    @dbus.service.method(IMPL, in_signature="ooa(sa{sv})sa{sv}", out_signature="ua{sv}")
    def BindShortcuts(self, handle, session_handle, shortcuts, parent_window, options):
        if os.path.exists(self.log + ".decline"):
            self.write(f"BindShortcuts declined {len(shortcuts)}")
            return dbus.UInt32(1), dbus.Dictionary({}, signature="sv")
        session = self.sessions.setdefault(str(session_handle), {})
        for sid, props in shortcuts:
            trigger = str(props.get("preferred_trigger", ""))
            self.write(f"BindShortcuts {sid} trigger={trigger} "
                       f"description={props.get('description', '')}")
            # The trigger as a desktop's dialog would have the person choose it.
            session[str(sid)] = {"description": props.get("description", ""),
                                 "trigger_description": "Super+Alt+H" if trigger else ""}
        return dbus.UInt32(0), dbus.Dictionary({"shortcuts": self.bound(session_handle)},
                                               signature="sv")

    @dbus.service.method(IMPL, in_signature="oo", out_signature="ua{sv}")
    def ListShortcuts(self, handle, session_handle):
        self.write(f"ListShortcuts {session_handle}")
        return dbus.UInt32(0), dbus.Dictionary({"shortcuts": self.bound(session_handle)},
                                               signature="sv")

    @dbus.service.signal(IMPL, signature="osta{sv}")
    def Activated(self, session_handle, shortcut_id, timestamp, options):
        pass

    @dbus.service.signal(IMPL, signature="osta{sv}")
    def Deactivated(self, session_handle, shortcut_id, timestamp, options):
        pass

    @dbus.service.method(TEST, in_signature="s", out_signature="u")
    def Press(self, shortcut_id):
        pressed = 0
        for handle, shortcuts in self.sessions.items():
            if shortcut_id in shortcuts:
                now = dbus.UInt64(int(time.monotonic() * 1000))
                self.Activated(dbus.ObjectPath(handle), shortcut_id, now,
                               dbus.Dictionary({}, signature="sv"))
                self.Deactivated(dbus.ObjectPath(handle), shortcut_id, now,
                                 dbus.Dictionary({}, signature="sv"))
                pressed += 1
        self.write(f"Press {shortcut_id} sessions={pressed}")
        return dbus.UInt32(pressed)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == IMPL and name == "version":
            return dbus.UInt32(1, variant_level=1)
        raise dbus.exceptions.DBusException("org.freedesktop.DBus.Error.UnknownProperty",
                                            f"no property {name}")

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        if interface == IMPL:
            return {"version": dbus.UInt32(1)}
        return {}


def main():
    name, log = sys.argv[1], sys.argv[2]
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    Backend(bus, log)
    keep = dbus.service.BusName(name, bus)  # noqa: F841 (held while running)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
