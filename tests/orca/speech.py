"""What Orca says to one face of Velkora, used by keyboard alone.

Run inside session.sh: starts the face (the desktop program, or the page in
Chromium or Firefox), presses the keys a blind user would, and reads what
Orca said after each key from its debug log. Each key's expectations are on
focus lines and announcements only: key echo and selection messages move
between runs.

Usage: speech.py desktop PROGRAM | chromium [URL] | firefox [URL]
(the URL by default the web_server fixture's SITE_URL)
"""

import datetime
import os
import re
import subprocess
import sys
import time

face = sys.argv[1]
target = sys.argv[2] if len(sys.argv) > 2 else os.environ["SITE_URL"]
log_path = os.environ["ORCA_LOG"]
root = os.environ["ORCA_ROOT"]
# After a key, what it should bring is waited for (a loaded machine slows
# Orca down), then a quiet time with nothing said, so that what a key must
# not bring, and what is late, is heard with that key. The browsers' own
# accessibility trees take longer to follow a change.
quiet = 0.8 if face == "desktop" else 1.2
patience = 10

# What Orca calls a field: Qt's line edit is a text, a page's input an entry.
field = "text" if face == "desktop" else "entry"
group = {"c": re.escape("Komplexe Zahl c eingeben:"), "z": re.escape("Berechnung von z(n+1) = z(n)² + c"),
         "do": re.escape("Iteration durchführen")}


# Orca 43 (Debian 12) says "push button", Orca 48 (Debian 13) "button".
BUTTON = r"(push )?button"


def focus(name, role):
    """A focus line: the control's name and role."""
    return [re.escape(name) + " " + role]  # role: a pattern


# The decimal separator is the browser's language's: a point where Chromium
# has no German language pack.
STEP1 = r"n = 1, z = -0[,.]3 \+ 0[,.]7 i, innerhalb \|z\| < 2"
STEP2 = r"n = 2, z = -0[,.]7 \+ 0[,.]28 i, innerhalb \|z\| < 2"
RESTART = r"Die Bahn beginnt von vorn: n = 0, z = 0 \+ 0 i"
# The reason, once: after the field's name where it is announced, by itself
# where the field's new description is what is heard (Qt 6.8).
REFUSED = r"(Im\(z\): )?keine gültige Zahl"
# Every focus line there is; a key whose focus stays may say none of them.
ANY_FOCUS = r"(\bbutton\b|\b(text|entry)\b\.?$)"

# (what the row is, keys, what must be said in this order, each once (the
#  next may be in the same utterance: a browser reads a dialog's name and
#  description as one), what must not be said)
ROWS = [
    ("Tab onto a field", ["Tab"], focus("Im(z)", field), []),
    ("Tab onto a button", ["Tab"], focus("Beenden", BUTTON), []),
    ("Tab onto a button of another group", ["Tab"], [group["do"]] + focus("Iteriere", BUTTON), []),
    ("Iteriere (Space), the first step", ["space"], [STEP1], [ANY_FOCUS]),
    ("Iteriere (Enter)", ["Return"], [STEP2], [ANY_FOCUS]),
    ("Tab onto Reset", ["Tab"], focus("Reset", BUTTON), []),
    ("Reset (Space)", ["space"], [RESTART], [ANY_FOCUS]),
    ("Tab into the group of c", ["Tab"], [group["c"]] + focus("Re(c)", field), []),
    ("Tab onto a field", ["Tab"], focus("Im(c)", field), []),
    ("Tab into the group of z", ["Tab"], [group["z"]] + focus("Re(z)", field), []),
    ("Shift+Tab back into the group of c", ["shift+Tab"], [group["c"]] + focus("Im(c)", field), []),
    ("Tab into the group of z", ["Tab"], [group["z"]] + focus("Re(z)", field), []),
    ("Tab onto a field", ["Tab"], focus("Im(z)", field), []),
    ("\"abc\" typed into Im(z), then Tab (refused; the focus stays)",
     ["ctrl+a", "type:abc", "Tab"], [REFUSED], [r"Beenden", BUTTON, r"Re\(c\)"]),
    ("Tab once more: refused again, said again once", ["Tab"], [REFUSED], [r"Beenden", BUTTON]),
    ("\"1E20\" typed into Im(z), then Tab: the error box",
     ["ctrl+a", "type:1E20", "Tab"], ["Velkora", r"Ungültige Gleitkommaoperation", r"OK " + BUTTON], []),
    # The error came after Im(z) had its number: the focus had moved on.
    ("OK (Space): the box closes, the focus where the Tab took it", ["space"], focus("Beenden", BUTTON),
     [r"\bOK\b", r"Im\(z\)"]),
]
def now():
    return datetime.datetime.now()


def key(k):
    if k.startswith("type:"):
        subprocess.run(["xdotool", "type", "--delay", "60", k[5:]], check=True)
    else:
        subprocess.run(["xdotool", "key", k], check=True)
    time.sleep(0.15)


LINE = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d+) - SPEECH OUTPUT: '(.*)$")


def utterances():
    """Every utterance of the log so far, with its time of day."""
    said = []
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for line in log:
            m = LINE.match(line.rstrip("\n"))
            if not m:
                continue
            h, mi, s, frac, rest = m.groups()
            # The utterance, then its voice settings ({...}) where any.
            # (Orca 48 puts a blank between them.)
            voice = max(rest.rfind("'{"), rest.rfind("' {"))
            end = voice if rest.endswith("}") and voice >= 0 else rest.rfind("'")
            text = rest[:end] if end >= 0 else rest
            t = datetime.timedelta(hours=int(h), minutes=int(mi), seconds=int(s),
                                   microseconds=int(frac[:6].ljust(6, "0")))
            said.append((t, text.strip()))
    return said


def time_of_day(moment):
    return datetime.timedelta(hours=moment.hour, minutes=moment.minute, seconds=moment.second,
                              microseconds=moment.microsecond)


def start_face():
    env = dict(os.environ)
    if face == "desktop":
        env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LC_ALL="de_DE.UTF-8")
        return subprocess.Popen([target], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    profile = os.path.join(root, "profile")
    os.makedirs(profile, exist_ok=True)
    env["LANG"] = env["LC_ALL"] = "de_DE.UTF-8"
    if face == "chromium":
        return subprocess.Popen(["/usr/bin/chromium", "--force-renderer-accessibility", "--no-first-run",
                                 "--no-default-browser-check", "--disable-gpu", "--no-sandbox", "--lang=de",
                                 "--user-data-dir=" + profile, "--window-size=1280,1024", "--window-position=0,0",
                                 "--app=" + target],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(os.path.join(profile, "user.js"), "w") as prefs:
        for name, value in [("browser.shell.checkDefaultBrowser", "false"),
                            ("browser.aboutwelcome.enabled", "false"),
                            ("datareporting.policy.dataSubmissionEnabled", "false"),
                            ("toolkit.telemetry.reportingpolicy.firstRun", "false"),
                            ("browser.startup.homepage_override.mstone", '"ignore"'),
                            ("intl.accept_languages", '"de"'),
                            ("accessibility.force_disabled", "0")]:
            prefs.write('user_pref("%s", %s);\n' % (name, value))
    env["GNOME_ACCESSIBILITY"] = "1"
    return subprocess.Popen(["/usr/bin/firefox-esr", "--no-remote", "--profile", profile, "--kiosk", target],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def settle(since, wanted):
    """Waits until what a key brings has been said in order (or patience
    runs out), then until Orca has been quiet for a while."""
    end = time.time() + patience
    while time.time() < end:
        heard = [text for t, text in utterances() if t >= since]
        position = 0
        for pattern in wanted:
            hit = next((j for j in range(position, len(heard)) if re.search(pattern, heard[j])), None)
            if hit is None:
                break
            position = hit
        else:
            break
        time.sleep(0.1)
    count, calm = -1, time.time()
    while time.time() < end + quiet:
        said = len(utterances())
        if said != count:
            count, calm = said, time.time()
        elif time.time() - calm >= quiet:
            return
        time.sleep(0.1)


def wait_for(pattern, seconds):
    """Waits until Orca has said something that matches."""
    end = time.time() + seconds
    while time.time() < end:
        if any(re.search(pattern, text) for _, text in utterances()):
            return True
        time.sleep(0.2)
    return False


app = start_face()
failures = []
table = []
try:
    # The face is up once Orca names the first field, which has the focus.
    if not wait_for(r"Re\(z\)", 60):
        sys.exit("no first focus on Re(z) within 60 s; Orca said: %r" % [t for _, t in utterances()])
    settle(time_of_day(now()), [])
    marks = []
    for i, (_, keys, wanted, _) in enumerate(ROWS):
        marks.append(time_of_day(now()))
        for k in keys:
            key(k)
        settle(marks[-1], wanted)
    marks.append(time_of_day(now()))
    time.sleep(0.3)
    said = utterances()
    for i, (what, keys, wanted, unwanted) in enumerate(ROWS):
        heard = [text for t, text in said if marks[i] <= t < marks[i + 1]]
        table.append((what, heard))
        position = 0
        for pattern in wanted:
            hits = [j for j, text in enumerate(heard) if re.search(pattern, text)]
            later = [j for j in hits if j >= position]
            if not later:
                failures.append("%s: %r not said (in order); heard %r" % (what, pattern, heard))
                continue
            if len(hits) > 1:
                failures.append("%s: %r said %d times; heard %r" % (what, pattern, len(hits), heard))
            position = later[0]
        for pattern in unwanted:
            if any(re.search(pattern, text) for text in heard):
                failures.append("%s: %r must not be said; heard %r" % (what, pattern, heard))
finally:
    app.terminate()
    try:
        app.wait(10)
    except subprocess.TimeoutExpired:
        app.kill()

for what, heard in table:
    print("%-62s | %s" % (what, " / ".join(heard)))
for failure in failures:
    print("FAIL " + failure)
sys.exit(1 if failures else 0)
