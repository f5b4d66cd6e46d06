"""The checks of the program under Wine, each a case run on a session (a
display with its wineserver and window reader): what a user does, and what
the Linux program shows for it (tests/data, the plot reference program)."""

import json
import os
import subprocess
import tempfile
import time

from screen import read_ppm, scaled, write_ppm

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TAB_CYCLE = ['Edit_zRe', 'Edit_zIm', 'Beenden', 'ButtonIteriere', 'ButtonReset', 'Edit_cRe', 'Edit_cIm']
PANEL = (219, 233, 249)


def form_controls():
    """The form's controls in the order of their IDs (1 first), each with its
    place in the window's client area."""
    with open(os.path.join(SOURCE, 'resources', 'VelkoraU.form.json'), encoding='utf-8') as f:
        form = json.load(f)
    out = []

    def walk(parent, left, top):
        for control in parent.get('controls', []):
            x, y, width, height = control['bounds']
            out.append(dict(control, rect=[left + x, top + y, width, height]))
            walk(control, left + x, top + y)
    walk(form, 0, 0)
    return out


CONTROLS = form_controls()
NAMES = [c['name'] for c in CONTROLS]


def reference_plot(options, separator, values, clicks, scale=1):
    with tempfile.NamedTemporaryFile(suffix='.ppm') as out:
        subprocess.run([options.plot_reference, separator, *values, str(clicks), out.name], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
        width, height, rgb = read_ppm(out.name)
    return (width * scale, height * scale, scaled(rgb, width, height, scale) if scale > 1 else rgb)


def compare_plot(app, failures, options, what, separator, values, clicks, scale=1):
    width, height, expected = reference_plot(options, separator, values, clicks, scale)
    x, y = app.plot_point(0, 0)
    seen = app.screen.grab(x, y, width, height)
    differing = sum(1 for i in range(0, len(seen), 3) if seen[i:i + 3] != expected[i:i + 3])
    if differing:
        stem = os.path.join(options.artifacts, what.replace(' ', '_').replace('|', '_'))
        os.makedirs(options.artifacts, exist_ok=True)
        write_ppm(stem + '-wine.ppm', width, height, seen)
        write_ppm(stem + '-linux.ppm', width, height, expected)
    failures.check(differing == 0, f'{what}: plot pixels differing from the Linux program\'s', 0, differing)


def enter_values(app, values):
    """Types c and z as a user does, each field left with Tab."""
    for name, text in zip(['Edit_cRe', 'Edit_cIm', 'Edit_zRe', 'Edit_zIm'], values):
        app.type_into(name, text)
        app.screen.key('Tab')
        app.wait_for(lambda s, n=name: s.focus != n, timeout=5, names=())


def step(app, failures, what):
    """One click on "Iteriere": waits for the step or an error box, closes
    the box; returns the box's texts (None without one)."""
    before = app.read(['LabelIter']).text('LabelIter')
    app.click('ButtonIteriere')
    done, state = app.wait_for(lambda s: s.box is not None or s.text('LabelIter') != before, names=['LabelIter'])
    if not done:
        failures.check(False, f'{what}: the click changed nothing and showed no box')
    box = state.box_texts()
    if box:
        app.close_box()
    return box


def case_suites(session, failures, options):
    """The toolkit-free suites cross-built with MinGW, run under Wine."""
    for name in ['numerics_tests', 'core_tests', 'drawing_core_tests']:
        exe = os.path.join(options.suites, name + '.exe')
        if not failures.check(os.path.exists(exe), f'{exe} exists'):
            continue
        result = session.wine.run([exe, '--gtest_brief=1'], timeout=600)
        output = result.stdout.decode(errors='replace')
        summary = [l for l in output.splitlines() if l.startswith('[  PASSED  ]') or l.startswith('[  FAILED  ]')]
        print(f'  {name}: {"; ".join(summary) or "no summary"}', flush=True)
        if not failures.check(result.returncode == 0, f'{name} under Wine exits with', 0, result.returncode):
            print('\n'.join('    ' + l for l in output.splitlines()[-40:]))


def case_german_start(session, failures, options):
    app = session.app()
    try:
        state = app.state
        width, height, _ = session.config
        window = state.window
        failures.check(window['title'] == 'Velkora', 'title', 'Velkora', window['title'])
        failures.check(window['client'] == [884, 642], 'client size', [884, 642], window['client'])
        fx, fy, fw, fh = window['frame']
        centred = [max(0, (width - fw) // 2), max(0, (height - fh) // 2)]
        failures.check([fx, fy] == centred, 'window centred on the desktop', centred, [fx, fy])
        failures.check(state.focus == 'Edit_zRe', 'first focus', 'Edit_zRe', state.focus)
        failures.check(state.box is None, 'no error box at start', None, state.box_texts())
        for control in CONTROLS:
            seen = state.controls.get(control['name'])
            if not failures.check(seen is not None, f'{control["name"]} exists with ID {NAMES.index(control["name"]) + 1}'):
                continue
            failures.check(seen['visible'], f'{control["name"]} visible')
            text = control.get('caption', control.get('text', ''))
            if text:
                failures.check(seen['text'] == text, f'{control["name"]} text', text, seen['text'])
            # Labels size themselves to their text: only their corner is fixed.
            rect = control['rect'][:2] if control['class'] == 'TLabel' else control['rect']
            failures.check(seen['rect'][:len(rect)] == rect, f'{control["name"]} place', rect, seen['rect'][:len(rect)])
        ox, oy = app.origin()
        pixel = lambda x, y: tuple(app.screen.grab(ox + x, oy + y, 1, 1))
        failures.check(pixel(120, 130) == PANEL, 'panel colour between the group boxes', PANEL, pixel(120, 130))
        strip = app.screen.grab(ox + 882, oy, 2, 642)
        failures.check(set(strip) == {255}, 'the 2-pixel strip right of the plot is white')
        row = app.screen.grab(ox + 241, oy + 641, 643, 1)
        failures.check(set(row) == {255}, 'the row below the plot is white')
        compare_plot(app, failures, options, 'first paint', ',', ['-0,3', '0,7', '0', '0'], 0)
    finally:
        app.quit()


def case_default_orbit(session, failures, options):
    with open(os.path.join(SOURCE, 'tests', 'data', 'orbit_default.tsv'), encoding='utf-8') as f:
        rows = [line.rstrip('\n').split('\t') for line in f][1:26]
    # As on a desktop, where a window manager looks after the box.
    app = session.app(managed=True)
    try:
        re, im = '0', '0'
        for click, n, _, _, re_text, im_text, _, _, outcome in rows:
            if re_text != '-':
                re, im = re_text, im_text
            wanted_box = ('Ungültige Gleitkommaoperation.' if outcome.startswith('Ungültige')
                          else 'Gleitkommaüberlauf.' if outcome.startswith('Gleitkommaüberlauf') else None)
            app.click('ButtonIteriere')
            expected = {'Edit_zRe': re, 'Edit_zIm': im, 'LabelIter': f'n = {n}'}
            done, state = app.wait_for(lambda s: all(s.text(k) == v for k, v in expected.items())
                                       and (s.box is not None) == (wanted_box is not None), names=list(expected))
            seen = {k: state.text(k) for k in expected}
            failures.check(seen == expected, f'click {click}: texts', expected, seen)
            if click == '10':
                # The window as a user sees it, for people to look at.
                (ox, oy), (width, height) = app.origin(), app.layout.window['client']
                os.makedirs(options.artifacts, exist_ok=True)
                write_ppm(os.path.join(options.artifacts, 'window-after-ten-steps.ppm'), width, height,
                          app.screen.grab(ox, oy, width, height))
            box = state.box_texts()
            failures.check((box or {}).get('text') == wanted_box, f'click {click}: error box', wanted_box, box)
            if box:
                failures.check(box['title'] == 'Velkora' and state.box['owner'] == 'window',
                               f'click {click}: the box is titled Velkora and owned by the window', None, box)
                icons = [c for c in state.box['children'] if c['class'].lower() == 'static' and c['style'] & 0x1F == 3]
                failures.check(len(icons) == 1, f'click {click}: the box shows an icon')
                state = app.close_box()
                failures.check(state.box is None, f'click {click}: OK closes the box')
                _, state = app.wait_for(lambda s: s.focus == 'ButtonIteriere', timeout=3, names=())
                failures.check(state.focus == 'ButtonIteriere', f'click {click}: focus after the box',
                               'ButtonIteriere', state.focus)
    finally:
        app.quit()


def case_fields(session, failures, options):
    app = session.app()
    try:
        app.type_into('Edit_cRe', '0,125')
        app.screen.key('Tab')
        _, state = app.wait_for(lambda s: s.focus == 'Edit_cIm')
        failures.check(state.focus == 'Edit_cIm' and state.text('Edit_cRe') == '0,125',
                       'a value read: kept as typed, focus on', ('Edit_cIm', '0,125'),
                       (state.focus, state.text('Edit_cRe')))
        # A rejected text keeps the focus, by Tab and by a click elsewhere,
        # with no box.
        app.type_into('Edit_cRe', 'abc')
        app.screen.key('Tab')
        app.settle()
        state = app.read()
        failures.check(state.focus == 'Edit_cRe' and state.text('Edit_cRe') == 'abc' and state.box is None,
                       'rejected text after Tab: focus, text, box', ('Edit_cRe', 'abc', None),
                       (state.focus, state.text('Edit_cRe'), state.box_texts()))
        app.click('Edit_zIm')
        app.settle()
        state = app.read()
        failures.check(state.focus == 'Edit_cRe' and state.box is None,
                       'rejected text after a click on another field: focus, box', ('Edit_cRe', None),
                       (state.focus, state.box_texts()))
        app.type_into('Edit_cRe', '-0,3')
        app.screen.key('Tab')
        app.wait_for(lambda s: s.focus == 'Edit_cIm')
        step(app, failures, 'first step')
        app.click('ButtonReset')
        ok, state = app.wait_for(lambda s: s.text('Edit_zRe') == '0' and s.text('Edit_zIm') == '0')
        failures.check(ok and state.text('LabelIter') == 'n = 1', 'Reset: z fields and the count kept',
                       ('0', '0', 'n = 1'), (state.text('Edit_zRe'), state.text('Edit_zIm'), state.text('LabelIter')))
        # Enter, keypad Enter and Space press the focused button.
        app.screen.key('shift+Tab')
        app.wait_for(lambda s: s.focus == 'ButtonIteriere')
        for n, key in enumerate(['Return', 'KP_Enter', 'space'], start=1):
            app.screen.key(key)
            ok, state = app.wait_for(lambda s: s.text('LabelIter') == f'n = {n}')
            failures.check(ok, f'{key} on "Iteriere"', f'n = {n}', state.text('LabelIter'))
        # Typed c and z, then steps whose values are exact.
        for values, steps in [(['-1', '0', '0,5', '0'], [('-0,75', '0'), ('-0,4375', '0'), ('-0,80859375', '0')]),
                              (['0', '1', '0', '0'], [('0', '1'), ('-1', '1'), ('0', '-1'), ('-1', '1')])]:
            enter_values(app, values)
            state = app.read()
            failures.check([state.text(n) for n in ['Edit_cRe', 'Edit_cIm', 'Edit_zRe', 'Edit_zIm']] == values,
                           'typed values stay as typed', values,
                           [state.text(n) for n in ['Edit_cRe', 'Edit_cIm', 'Edit_zRe', 'Edit_zIm']])
            for n, (re, im) in enumerate(steps, start=1):
                step(app, failures, f'c = {values[0]} + {values[1]} i, step {n}')
                state = app.read()
                seen = (state.text('Edit_zRe'), state.text('Edit_zIm'), state.text('LabelIter'))
                failures.check(seen == (re, im, f'n = {n}'), f'c = {values[0]} + {values[1]} i, z = {values[2]}: step {n}',
                               (re, im, f'n = {n}'), seen)
    finally:
        app.quit()


def case_tab_order(session, failures, options):
    app = session.app()
    try:
        for key, order in [('Tab', TAB_CYCLE[1:] + TAB_CYCLE[:1]), ('shift+Tab', TAB_CYCLE[-1:0:-1] + TAB_CYCLE[:1])]:
            seen = []
            for expected in order:
                app.screen.key(key)
                _, state = app.wait_for(lambda s, e=expected: s.focus == e, timeout=3, names=())
                seen.append(state.focus)
            failures.check(seen == order, f'{key} round the controls', order, seen)
    finally:
        app.quit()


class Recorder:
    """EventRecorder.exe: the events the program raises for assistive
    technology, one JSON line each, read as they come."""

    def __init__(self, session):
        import threading
        exe = os.path.join(os.path.dirname(session.reader_exe), 'EventRecorder.exe')
        self.process = subprocess.Popen(['wine', exe], env=session.wine.env(), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.events = []
        self.lock = threading.Lock()
        ready = threading.Event()

        def read():
            for line in self.process.stdout:
                event = json.loads(line)
                if event['event'] == 'ready':
                    ready.set()
                    continue
                with self.lock:
                    self.events.append(event)
        threading.Thread(target=read, daemon=True).start()
        if not ready.wait(30):
            raise RuntimeError('the event recorder did not start')

    def take(self):
        with self.lock:
            taken, self.events = self.events, []
        return taken

    def close(self):
        self.process.stdin.close()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


ANNOUNCEMENT_ID = 1000


def case_screen_reader(session, failures, options):
    """What a screen reader hears, as far as Wine shows it: the focus events
    of the tab order, each step's and Reset's announcement in the live
    region (with its text), and a refused text: its field's description
    changed, said once, no focus anywhere else."""
    app = session.app()
    recorder = Recorder(session)
    name_of = {i + 1: name for i, name in enumerate(NAMES)}

    def heard(events):
        out = []
        for e in events:
            who = 'announcement' if e['id'] == ANNOUNCEMENT_ID else name_of.get(e['id'], e['class'])
            if e['event'] == 'focus':
                out.append(f'focus {who}')
            elif e['event'] == 'liveregion':
                out.append(f'live {e["text"]}')
            elif e['event'] == 'description' and e['id'] != ANNOUNCEMENT_ID and who != 'PaintBox1':
                out.append(f'description {who}')
        return out

    step1 = 'n = 1, z = -0,3 + 0,7 i, innerhalb |z| < 2'
    rows = [
        (['Tab'], 'Edit_zIm', ['focus Edit_zIm']),
        (['Tab'], 'Beenden', ['focus Beenden']),
        (['Tab'], 'ButtonIteriere', ['focus ButtonIteriere']),
        (['space'], 'ButtonIteriere', [f'live {step1}']),
        (['Return'], 'ButtonIteriere', ['live n = 2, z = -0,7 + 0,28 i, innerhalb |z| < 2']),
        (['Tab'], 'ButtonReset', ['focus ButtonReset']),
        (['space'], 'ButtonReset', ['live Die Bahn beginnt von vorn: n = 0, z = 0 + 0 i']),
        (['Tab'], 'Edit_cRe', ['focus Edit_cRe']),
        (['Tab'], 'Edit_cIm', ['focus Edit_cIm']),
        (['Tab'], 'Edit_zRe', ['focus Edit_zRe']),
        (['shift+Tab'], 'Edit_cIm', ['focus Edit_cIm']),
        (['Tab'], 'Edit_zRe', ['focus Edit_zRe']),
        (['Tab'], 'Edit_zIm', ['focus Edit_zIm']),
        # The field takes its focus back inside the focus change: Wine, as
        # Windows, abandons the change, and only the field's focus is raised.
        (['End', 'shift+Home', 'type:abc', 'Tab'], 'Edit_zIm',
         ['focus Edit_zIm', 'live Im(z): keine gültige Zahl', 'description Edit_zIm']),
        (['Tab'], 'Edit_zIm', ['focus Edit_zIm', 'live Im(z): keine gültige Zahl', 'description Edit_zIm']),
    ]
    try:
        app.wait_for(lambda s: s.focus == 'Edit_zRe', timeout=5, names=())
        recorder.take()
        for keys, focus, expected in rows:
            for key in keys:
                if key.startswith('type:'):
                    app.screen.type(key[5:])
                else:
                    app.screen.key(key)
            _, state = app.wait_for(lambda s, f=focus: s.focus == f, timeout=3, names=())
            time.sleep(0.4)
            got = heard(recorder.take())
            # In any order: what each says is one event apiece.
            failures.check(state.focus == focus and sorted(got) == sorted(expected), f'{" ".join(keys)}: the focus and what is raised',
                           [focus] + expected, [state.focus] + got)
    finally:
        recorder.close()
        app.quit()


READOUT = [((0, 0), '( -2,5 | 2,5 )'), ((320, 320), '( 0 | 0 )'), ((640, 640), '( 2,5 | -2,5 )'),
           ((1, 1), '( -2,492 | 2,492 )'), ((8, 8), '( -2,437 | 2,437 )'), ((329, 64), '( 0,07 | 2 )'),
           ((448, 192), '( 1 | 1 )')]


def case_readout(session, failures, options):
    app = session.app()
    try:
        for (x, y), shown in READOUT:
            app.screen.move(*app.plot_point(x, y))
            expected = 'Mausposition:   ' + shown
            ok, state = app.wait_for(lambda s: s.text('LabelMauspos') == expected, timeout=3, names=['LabelMauspos'])
            failures.check(ok, f'readout at {x},{y}', expected, state.text('LabelMauspos'))
        # With the button held down over the plot, the readout follows the
        # pointer beyond it.
        app.screen.press(*app.plot_point(600, 600))
        app.screen.move(*app.plot_point(-1, 641))
        expected = 'Mausposition:   ( -2,508 | -2,508 )'
        ok, state = app.wait_for(lambda s: s.text('LabelMauspos') == expected, timeout=3)
        app.screen.release()
        failures.check(ok, 'readout at -1,641 while the button is held', expected, state.text('LabelMauspos'))
    finally:
        app.quit()


def case_quit(session, failures, options):
    for how in ['click on Beenden', 'Space on Beenden', 'WM_CLOSE', 'Alt+F4']:
        app = session.app()
        try:
            if how == 'click on Beenden':
                app.click('Beenden')
            elif how == 'Space on Beenden':
                app.screen.key('Tab', 'Tab')
                app.wait_for(lambda s: s.focus == 'Beenden')
                app.screen.key('space')
            elif how == 'WM_CLOSE':
                app.reader.ask('close')
            else:
                app.screen.key('alt+F4')
            code = app.program.wait_exit(15)
            failures.check(code == 0, f'{how}: exit code', 0, code)
            if code is not None:
                state = app.read()
                failures.check(state.window is None, f'{how}: the window is gone')
        finally:
            app.quit()


PLOTS = [(['-0,3', '0,7', '0', '0'], 0), (['-0,3', '0,7', '0', '0'], 12), (['-1', '0', '0,5', '0'], 30),
         (['0,25', '0,5', '-1,2', '0,3'], 40), (['0,4', '0,4', '0', '0'], 9), (['-2', '0', '1,9', '-0,05'], 4),
         (['-0,3', '0,7', '0', '0'], 17)]


def case_plots(session, failures, options):
    app = session.app()
    try:
        for values, clicks in PLOTS:
            what = f'c = {values[0]} + {values[1]} i, z = {values[2]} + {values[3]} i, {clicks} clicks'
            enter_values(app, values)
            for i in range(clicks):
                step(app, failures, f'{what}: click {i + 1}')
            app.screen.move(0, 0)
            compare_plot(app, failures, options, what, ',', values, clicks)
    finally:
        app.quit()


def case_english(session, failures, options):
    app = session.app(lang='en_US.UTF-8')
    try:
        state = app.state
        defaults = [state.text(n) for n in ['Edit_cRe', 'Edit_cIm', 'Edit_zRe', 'Edit_zIm']]
        failures.check(defaults == ['-0.3', '0.7', '0', '0'], 'English defaults', ['-0.3', '0.7', '0', '0'], defaults)
        for _ in range(2):
            step(app, failures, 'English step')
        state = app.read()
        seen = (state.text('Edit_zRe'), state.text('Edit_zIm'))
        failures.check(seen == ('-0.7', '0.28'), 'English: two steps', ('-0.7', '0.28'), seen)
        app.screen.move(*app.plot_point(329, 64))
        ok, state = app.wait_for(lambda s: s.text('LabelMauspos') == 'Mausposition:   ( 0.07 | 2 )', timeout=3)
        failures.check(ok, 'English readout', 'Mausposition:   ( 0.07 | 2 )', state.text('LabelMauspos'))
        app.type_into('Edit_zRe', '0,5')
        app.screen.key('Tab')
        app.settle()
        failures.check(app.read().focus == 'Edit_zRe', 'English: a comma is rejected', 'Edit_zRe', app.state.focus)
        app.type_into('Edit_zRe', '0.5')
        app.screen.key('Tab')
        ok, state = app.wait_for(lambda s: s.focus == 'Edit_zIm')
        failures.check(ok, 'English: the point is read', 'Edit_zIm', state.focus)
        values = ['-1', '0', '0.5', '0']
        enter_values(app, values)
        for i in range(30):
            step(app, failures, f'English orbit click {i + 1}')
        app.screen.move(0, 0)
        compare_plot(app, failures, options, 'English, c = -1, z = 0.5, 30 clicks', '.', values, 30)
    finally:
        app.quit()


def case_scale_2(session, failures, options):
    """3840 × 2160 at 192 dpi: every pixel of the form is 2 × 2 device pixels."""
    app = session.app()
    try:
        state = app.state
        failures.check(state.window['dpi'] == 192, 'dpi', 192, state.window['dpi'])
        failures.check(state.window['client'] == [1768, 1284], 'client size', [1768, 1284], state.window['client'])
        for control in CONTROLS:
            if control['class'] != 'TLabel' and control['name'] in state.controls:
                rect = [2 * v for v in control['rect']]
                seen = state.controls[control['name']]['rect']
                failures.check(seen == rect, f'{control["name"]} place', rect, seen)
        for dx, dy in [(0, 0), (1, 0), (0, 1), (1, 1), (2, 2)]:
            expected = 'Mausposition:   ' + ('( -0,148 | 0,148 )' if dx == 2 else '( -0,156 | 0,156 )')
            app.screen.move(*app.plot_point(600 + dx, 600 + dy))
            ok, state = app.wait_for(lambda s: s.text('LabelMauspos') == expected, timeout=3, names=['LabelMauspos'])
            failures.check(ok, f'readout at device pixel {600 + dx},{600 + dy}', expected, state.text('LabelMauspos'))
        for _ in range(4):
            step(app, failures, 'factor 2')
        app.screen.move(0, 0)
        compare_plot(app, failures, options, 'factor 2, 4 clicks', ',', ['-0,3', '0,7', '0', '0'], 4, scale=2)
    finally:
        app.quit()


def case_scale_144(session, failures, options):
    """1920 × 1080 at 144 dpi: factor 2 would not fit, so 1."""
    app = session.app()
    try:
        state = app.state
        failures.check(state.window['dpi'] == 144, 'dpi', 144, state.window['dpi'])
        failures.check(state.window['client'] == [884, 642], 'client size', [884, 642], state.window['client'])
        plot = state.controls['PaintBox1']['rect']
        failures.check(plot == [241, 0, 641, 641], 'plot place', [241, 0, 641, 641], plot)
        app.screen.move(*app.plot_point(320, 320))
        ok, state = app.wait_for(lambda s: s.text('LabelMauspos') == 'Mausposition:   ( 0 | 0 )', timeout=3)
        failures.check(ok, 'readout at 320,320', 'Mausposition:   ( 0 | 0 )', state.text('LabelMauspos'))
        app.screen.move(0, 0)
        compare_plot(app, failures, options, 'factor 1 at 144 dpi', ',', ['-0,3', '0,7', '0', '0'], 0)
    finally:
        app.quit()


def case_installer(session, failures, options):
    if not failures.check(options.setup and os.path.exists(options.setup), 'the installer exists', options.setup):
        return
    wine = session.wine
    result = wine.run([options.setup, '/S'])
    failures.check(result.returncode == 0, 'setup.exe /S exits with', 0, result.returncode)
    appdata = wine.run(['cmd', '/c', 'echo %LOCALAPPDATA%']).stdout.decode().strip()
    folder = wine.run(['winepath', '-u', appdata + r'\Programs\Velkora']).stdout.decode().strip()
    exe = os.path.join(folder, 'Velkora.exe')
    if not failures.check(os.path.exists(exe), 'installed per user', exe):
        return
    app = session.app(exe=exe)
    try:
        state = app.state
        failures.check(state.text('Edit_cRe') == '-0,3' and state.focus == 'Edit_zRe',
                       'the installed program shows its window', ('-0,3', 'Edit_zRe'),
                       (state.text('Edit_cRe'), state.focus))
        app.reader.ask('close')
        code = app.program.wait_exit(15)
        failures.check(code == 0, 'the installed program ends with', 0, code)
    finally:
        app.quit()
    result = wine.run([os.path.join(folder, 'uninstall.exe'), '/S'])
    failures.check(result.returncode == 0, 'uninstall.exe /S exits with', 0, result.returncode)
    # The uninstaller goes on from a copy of itself in the temporary folder.
    deadline = time.monotonic() + 30
    while os.path.exists(folder) and time.monotonic() < deadline:
        time.sleep(0.2)
    failures.check(not os.path.exists(folder), 'the uninstaller removed the program\'s folder', None,
                   os.listdir(folder) if os.path.exists(folder) else None)


# Name, screen (width, height, dots per inch), check. Cases on the same
# screen share a session; they run in this order.
DEFAULT_SCREEN = (1280, 1024, 96)
CASES = [
    ('suites', DEFAULT_SCREEN, case_suites),
    ('german_start', DEFAULT_SCREEN, case_german_start),
    ('default_orbit', DEFAULT_SCREEN, case_default_orbit),
    ('fields', DEFAULT_SCREEN, case_fields),
    ('tab_order', DEFAULT_SCREEN, case_tab_order),
    ('screen_reader', DEFAULT_SCREEN, case_screen_reader),
    ('readout', DEFAULT_SCREEN, case_readout),
    ('plots', DEFAULT_SCREEN, case_plots),
    ('english', DEFAULT_SCREEN, case_english),
    ('quit', DEFAULT_SCREEN, case_quit),
    ('installer', DEFAULT_SCREEN, case_installer),
    ('scale_2', (3840, 2160, 192), case_scale_2),
    ('scale_144', (1920, 1080, 144), case_scale_144),
]
