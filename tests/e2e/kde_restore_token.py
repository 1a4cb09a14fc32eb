#!/usr/bin/python3
"""Keeps a screen cast choice in xdg-desktop-portal's permission store as
the portal does after a person ticks "Allow restoring" in KDE's
screen-choice dialog: table "screencast", the token as the entry's id, "yes"
for the unsandboxed program (app id ""), and as its data KDE's restore data
("KDE", version 1, the choice as a Qt 5 QDataStream of a QVariantMap with
the chosen outputs and windows). A later Start with that token and
persist_mode 2 then needs no dialog.

  kde_restore_token.py TOKEN OUTPUT_ID"""
import struct
import sys

from gi.repository import Gio, GLib

token, output = sys.argv[1], sys.argv[2]


def qstring(text):
    data = text.encode("utf-16-be")
    return struct.pack(">I", len(data)) + data


def qvariant(type_id, payload):
    return struct.pack(">Ib", type_id, 0) + payload


QVARIANTLIST, QSTRING, QSTRINGLIST = 9, 10, 11
outputs = qvariant(QVARIANTLIST, struct.pack(">I", 1) + qvariant(QSTRING, qstring(output)))
windows = qvariant(QSTRINGLIST, struct.pack(">I", 0))
# A QMap is written from its last key to its first.
payload = struct.pack(">I", 2) + qstring("windows") + windows + qstring("outputs") + outputs

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
store = ("org.freedesktop.impl.portal.PermissionStore", "/org/freedesktop/impl/portal/PermissionStore",
         "org.freedesktop.impl.portal.PermissionStore")
bus.call_sync(*store, "SetPermission",
              GLib.Variant("(sbssas)", ("screencast", True, token, "", ["yes"])),
              None, Gio.DBusCallFlags.NONE, 10000, None)
data = GLib.Variant("(suv)", ("KDE", 1, GLib.Variant("ay", payload)))
bus.call_sync(*store, "SetValue", GLib.Variant("(sbsv)", ("screencast", True, token, data)),
              None, Gio.DBusCallFlags.NONE, 10000, None)
