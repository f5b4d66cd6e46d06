"""The desktop program through AT-SPI, as a screen reader reads it: names and
roles of every control, the Tab order, a refused text's description, the
plot's description after three steps, and the error box's text. Run by
run-desktop.sh with the program started."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("  FAIL " + what)


def application(seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Velkora":
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(app, role, name=None):
    """The first node of ROLE (a pyatspi.ROLE_*: the role names differ between
    at-spi2-core versions) named NAME."""
    for node, _ in walk(app):
        if node.getRole() == role and (name is None or node.name.strip() == name):
            return node
    return None


def focused(app):
    for node, _ in walk(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRole() != pyatspi.ROLE_FRAME:
            return node
    return None


events = []


def on_event(event):
    source = event.source
    events.append((event.type, source.name if source else None, source.getRole() if source else None))


def pump(seconds):
    """Lets the accessibility events that have come in reach on_event."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)
    time.sleep(0.3)


app = application()
if app is None:
    print("FAIL the program did not appear on the accessibility bus")
    sys.exit(1)
time.sleep(0.5)

# Every control with the name a sighted user reads next to it.
for role, name in [(pyatspi.ROLE_TEXT, "Re(c)"), (pyatspi.ROLE_TEXT, "Im(c)"), (pyatspi.ROLE_TEXT, "Re(z)"),
                   (pyatspi.ROLE_TEXT, "Im(z)"),
                   (pyatspi.ROLE_PUSH_BUTTON, "Iteriere"), (pyatspi.ROLE_PUSH_BUTTON, "Reset"),
                   (pyatspi.ROLE_PUSH_BUTTON, "Beenden"),
                   (pyatspi.ROLE_PANEL, "Komplexe Zahl c eingeben:"),
                   (pyatspi.ROLE_PANEL, "Berechnung von z(n+1) = z(n)² + c"),
                   (pyatspi.ROLE_PANEL, "Iteration durchführen"), (pyatspi.ROLE_LABEL, "n = 0"),
                   (pyatspi.ROLE_LABEL, "Mausposition"),
                   (pyatspi.ROLE_IMAGE, "Komplexe Ebene")]:
    check(find(app, role, name) is not None, "no %s named %r" % (role, name))

plot = find(app, pyatspi.ROLE_IMAGE, "Komplexe Ebene")
check(plot is not None and plot.description == "Ebene -2,5 bis 2,5; Start (0 | 0); noch kein Schritt",
      "plot description at start: %r" % (plot.description if plot else None))

# Tab walks the controls in the form's order, round again to the first.
order = ["Re(z)", "Im(z)", "Beenden", "Iteriere", "Reset", "Re(c)", "Im(c)", "Re(z)"]
first = focused(app)
check(first is not None and first.name == order[0], "first focus on %r" % (first.name if first else None))
for expected in order[1:]:
    key("Tab")
    now = focused(app)
    check(now is not None and now.name == expected, "Tab to %r, not %r" % (now.name if now else None, expected))

pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-description",
                                       "object:property-change:accessible-name")
pump(0.5)

# A refused text: the field, which keeps the focus, says why in its
# description until a text is taken; refused again, it sends no change
# (that would be heard twice beside the announcement).
events.clear()
field = focused(app)
key("ctrl+a")
subprocess.run(["xdotool", "type", "--delay", "30", "abc"], check=True)
for attempt in (1, 2):
    key("Tab")
    now = focused(app)
    check(now is not None and now.name == "Re(z)" and now.description == "keine gültige Zahl",
          "refused, attempt %d: focus on %r, description %r" % (attempt, now.name if now else None,
                                                                 now.description if now else None))
key("ctrl+a")
subprocess.run(["xdotool", "type", "--delay", "30", "0"], check=True)
key("Tab")
pump(0.5)
check(field is not None and field.description == "", "taken: description %r" % (field.description if field else None))
told = [e for e in events if e[:2] == ("object:property-change:accessible-description", "Re(z)")]
check(len(told) == 2, "field description changes for two refusals and a taken text: %d" % len(told))

# Three steps through the button's action, as a screen reader presses it;
# each is told once: the plot's description and the "n = ..." label change.
events.clear()
iteriere = find(app, pyatspi.ROLE_PUSH_BUTTON, "Iteriere")
for _ in range(3):
    iteriere.queryAction().doAction(0)
    pump(0.4)
pump(0.5)
described = [e for e in events if e[:2] == ("object:property-change:accessible-description", "Komplexe Ebene")]
check(len(described) == 3, "plot description changes in three steps: %d" % len(described))
renamed = [name for kind, name, role in events
           if kind == "object:property-change:accessible-name" and role == pyatspi.ROLE_LABEL]
check(renamed == ["n = 1", "n = 2", "n = 3"], "label name changes in three steps: %r" % renamed)
check(find(app, pyatspi.ROLE_LABEL, "n = 3") is not None, "no label \"n = 3\" after three steps")
wanted = "Ebene -2,5 bis 2,5; Start (0 | 0); n = 3, z = (0,1116 | 0,308), innerhalb |z| < 2"
check(plot.description == wanted, "plot description after three steps: %r" % plot.description)

# An error: the box is an alert with the program's text. The clicks go
# through the window system here: an action call would wait for the modal box.
box = iteriere.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
for _ in range(13):
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1"],
                   check=True)
    time.sleep(0.1)
alert = None
end = time.time() + 20
while alert is None and time.time() < end:
    alert = find(app, pyatspi.ROLE_ALERT)
    time.sleep(0.2)
texts = [node.name for node, _ in walk(alert)] if alert else []
check(alert is not None and "Ungültige Gleitkommaoperation." in texts, "error box: %r" % texts)
# The message is the box's own text too, which screen readers read first.
own = alert.queryText().getText(0, -1) if alert else None
check(own == "Ungültige Gleitkommaoperation.", "error box's own text: %r" % own)

print("%d failures" % len(failures) if failures else "accessibility: all checks passed")
sys.exit(1 if failures else 0)
