#!/usr/bin/python3
"""The real program's page as assistive technology reads it, through AT-SPI.

Run under scripts/with-display.sh with the program's executable as argument. The private session bus has no
accessibility bus, so this starts one of its own; the program, a copy in a folder of its own, starts on its
example data. The test finds, by role, name, level and state: a row of the list's tree grid, its status picker's
list while open and not once closed, a group header of the groups view's tree, a card of a board column's list,
the task form's dialog and its end date's calendar while open and not once closed.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


if not os.path.exists(BUS_LAUNCHER):
    fail(f"{BUS_LAUNCHER} is missing (Debian package at-spi2-core)")
try:
    import pyatspi
except ImportError:
    fail("the Python module pyatspi is missing (Debian package python3-pyatspi)")


def wait_for(what, probe, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree changes under the walk: try again
            found = None
        if found is not None:
            return found
        time.sleep(0.25)
    fail(f"timed out waiting for {what}")


def find(node, test, depth=0):
    if node is None or depth > 80:
        return None
    if test(node):
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), test, depth + 1)
        if found is not None:
            return found
    return None


def attributes(node):
    return dict(a.split(":", 1) for a in node.getAttributes() if ":" in a)


def has(node, state):
    return node.getState().contains(state)


def role(node, name):
    return node.getRoleName() == name


def page_of_program():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "velmora":
            page = find(app, lambda n: role(n, "document web"))
            if page is not None and find(page, lambda n: role(n, "page tab")) is not None:
                return page
    return None


def click(page, role_name, name):
    target = wait_for(f"{role_name} « {name} »", lambda: find(page, lambda n: role(n, role_name) and n.name == name))
    target.queryAction().doAction(0)


def check_list_row(page):
    grid = wait_for("the list's tree grid", lambda: find(page, lambda n: role(n, "tree table") and n.name == "Tâches"))
    row = find(grid, lambda n: role(n, "table row") and "level" in attributes(n) and has(n, pyatspi.STATE_EXPANDABLE))
    if row is None:
        fail("no row of the tree grid has a level and can be expanded")
    if attributes(row)["level"] != "1" or has(row, pyatspi.STATE_EXPANDED):
        fail(f"a top-level row reads level {attributes(row)['level']}, expanded {has(row, pyatspi.STATE_EXPANDED)}")
    if not row.name:
        fail("a row of the list has no name")
    print(f"list row: « {row.name} », level 1, collapsed")


def check_picker(page):
    grid = find(page, lambda n: role(n, "tree table") and n.name == "Tâches")
    picker = find(grid, lambda n: role(n, "combo box") and n.name == "Statut")
    if picker is None:
        fail("no row of the list offers its status as a combo box")

    def status_list():
        return find(page, lambda n: role(n, "list box") and n.name == "Statut")

    picker.queryAction().doAction(0)
    wait_for("the status list", lambda: status_list() and has(picker, pyatspi.STATE_EXPANDED) or None)
    picker.queryAction().doAction(0)
    wait_for(
        "the closed status list to leave the tree",
        lambda: True if status_list() is None and not has(picker, pyatspi.STATE_EXPANDED) else None,
    )
    print("status picker: its list read while open, gone from the tree once closed")


def check_group_header(page):
    click(page, "page tab", "Groupes")
    tree = wait_for("the groups view's tree", lambda: find(page, lambda n: role(n, "tree") and n.name == "Groupes"))
    header = wait_for(
        "a group header", lambda: find(tree, lambda n: role(n, "tree item") and attributes(n).get("level") == "1")
    )
    if not has(header, pyatspi.STATE_EXPANDED):
        fail("an open group header is not read as expanded")
    task = find(tree, lambda n: role(n, "tree item") and attributes(n).get("level") == "2")
    if task is None:
        fail("no top task of a group is read at level 2")
    print(f"group header: « {header.name} », level 1, expanded; its task « {task.name} » at level 2")


def check_card(page):
    click(page, "page tab", "Tableau")
    columns = ("À faire", "En cours", "Terminé")

    def card_in_a_column():
        for column in columns:
            found = find(page, lambda n: role(n, "list") and n.name == column)
            card = found and find(found, lambda n: role(n, "list item") and n.name)
            if card:
                return column, card
        return None

    column, card = wait_for("a named card in a labelled column", card_in_a_column)
    if not has(card, pyatspi.STATE_FOCUSABLE):
        fail(f"the card « {card.name} » cannot take the focus")
    print(f"card: « {card.name} » in the list « {column} »")


def check_dialog(page):
    click(page, "push button", "Créer")
    dialog = wait_for(
        "the task form", lambda: find(page, lambda n: role(n, "dialog") and n.name == "Créer une tâche")
    )
    if not has(dialog, pyatspi.STATE_MODAL):
        fail("the task form is not read as modal")
    print("dialog: « Créer une tâche », modal")


def check_calendar(page):
    button = wait_for(
        "the end date's calendar button",
        lambda: find(page, lambda n: role(n, "combo box") and n.name == "Date de fin : choisir dans le calendrier"),
    )

    def calendar():
        found = find(page, lambda n: role(n, "dialog") and n.name == "Calendrier : Date de fin")
        return found if found is not None and find(found, lambda n: n.name == "Mois suivant") else None

    def closed():
        browse = find(page, lambda n: role(n, "push button") and n.name == "Mois suivant")
        return True if calendar() is None and browse is None else None

    for opening in ("first", "second"):
        button.queryAction().doAction(0)
        wait_for(f"the calendar, {opening} opened", calendar)
        button.queryAction().doAction(0)
        wait_for(f"the calendar, {opening} closed, to leave the tree", closed)
    print("calendar: read while open, its dialog and days gone from the tree once closed, twice")


def main():
    program = sys.argv[1]
    folder = tempfile.mkdtemp(prefix="velmora-atspi-")
    shutil.copy(program, os.path.join(folder, "velmora"))
    env = dict(os.environ)
    env.pop("NO_AT_BRIDGE", None)  # with-display.sh turns the bridge off for the other tests
    bus = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=env)
    app = None
    try:
        time.sleep(1)  # the launcher names itself on the session bus
        app = subprocess.Popen([os.path.join(folder, "velmora")], env=env)
        page = wait_for("the program's page", page_of_program, seconds=60)
        check_list_row(page)
        check_picker(page)
        check_group_header(page)
        check_card(page)
        check_dialog(page)
        check_calendar(page)
    finally:
        for process in (app, bus):
            if process is not None:
                process.terminate()
                process.wait(timeout=10)
        shutil.rmtree(folder, ignore_errors=True)


main()
