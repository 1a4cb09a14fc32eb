#!/usr/bin/env python3
"""atspi_rows.py EXPECTED_JSON [TOGGLE_NAME]

Reads the Hushtray panel over the AT-SPI bus, from outside the program, as a
screen reader would: finds the list "Desktop items", checks that its items
are the rows named in EXPECTED_JSON (an object of shown name -> "shown" or
"hidden"), that the four buttons and the close button are there by name, and
that one item is focused. With TOGGLE_NAME, runs that row's toggle action.
Retries for a while, since the program registers on the bus after it starts.
Prints what it found and exits 0 when everything matched, 1 otherwise.
"""
import json
import sys
import time

import pyatspi


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name.lower() == "hushtray":
            return app
    return None


def read_panel():
    app = find_app()
    if app is None:
        return None, "no application named hushtray on the bus"
    found = {"rows": {}, "buttons": set(), "focused": [], "list": None}
    for node in walk(app):
        role = node.getRole()
        if role == pyatspi.ROLE_LIST and node.name == "Desktop items":
            found["list"] = node
            for i in range(node.childCount):
                row = node.getChildAtIndex(i)
                found["rows"][row.name] = row.description
                if row.getState().contains(pyatspi.STATE_FOCUSED):
                    found["focused"].append(row.name)
        elif role == pyatspi.ROLE_PUSH_BUTTON:
            found["buttons"].add(node.name)
    if found["list"] is None:
        return None, "no list named Desktop items"
    return found, ""


def main():
    expected = json.loads(sys.argv[1])
    toggle = sys.argv[2] if len(sys.argv) > 2 else None
    wanted_buttons = {"Hide all", "Show all", "Quit", "About", "Close"}
    deadline = time.time() + 20
    problem = ""
    while time.time() < deadline:
        try:
            found, problem = read_panel()
        except Exception as error:  # the bus may not be ready yet
            found, problem = None, repr(error)
        if found is not None:
            missing = wanted_buttons - found["buttons"]
            if found["rows"] != expected:
                problem = "rows %r, wanted %r" % (found["rows"], expected)
            elif missing:
                problem = "buttons missing: %s" % sorted(missing)
            elif len(found["focused"]) != 1:
                problem = "focused rows: %r" % found["focused"]
            else:
                print("atspi: rows %s; buttons %s; focused %s" % (
                    json.dumps(found["rows"], sort_keys=True),
                    sorted(found["buttons"]), found["focused"][0]))
                if toggle is not None:
                    row_list = found["list"]
                    for i in range(row_list.childCount):
                        row = row_list.getChildAtIndex(i)
                        if row.name == toggle:
                            action = row.queryAction()
                            names = [action.getName(k).lower() for k in range(action.nActions)]
                            action.doAction(names.index("toggle"))
                            print("atspi: toggled %s" % toggle)
                            return 0
                    print("atspi: no row %s to toggle" % toggle)
                    return 1
                return 0
        time.sleep(0.5)
    print("atspi: %s" % problem)
    return 1


if __name__ == "__main__":
    sys.exit(main())
