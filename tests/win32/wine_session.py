"""A Wine session for the tests: a scratch copy of the cached prefix, a virtual
X server without a window manager (so the X window of a Win32 window is its
client area), the wineserver, the program started under Wine, and the window
reader asked through a pipe."""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import time


def scratch_prefix(cached, scratch):
    """Copies the cached prefix to scratch: hard links for the files Wine only
    reads (the DLLs, 700 MB), real copies of those it rewrites."""
    if os.path.exists(scratch):
        shutil.rmtree(scratch)
    subprocess.run(['cp', '-al', cached, scratch], check=True)
    for name in os.listdir(scratch):
        path = os.path.join(scratch, name)
        if os.path.isfile(path) and not os.path.islink(path):
            os.unlink(path)
            shutil.copy2(os.path.join(cached, name), path)
    os.unlink(os.path.join(scratch, '.complete'))


XVFB_SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'xvfb-server')


class Display:
    """A virtual X server of its own size and resolution (scripts/xvfb-server)."""

    def __init__(self, width, height, dpi=96):
        self.size = (width, height)
        self.process = subprocess.Popen([XVFB_SERVER, f'{width}x{height}x24', str(dpi)],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        number = self.process.stdout.readline().strip()
        self.process.stdout.close()
        if not number:
            self.process.kill()
            raise RuntimeError('Xvfb did not start')
        self.name = ':' + number

    def close(self):
        self.process.terminate()
        self.process.wait()


class Wine:
    """The environment and wineserver of one prefix on one display."""

    def __init__(self, prefix, home, display, lang='de_DE.UTF-8'):
        self.prefix = prefix
        self.display = display
        os.makedirs(home, exist_ok=True)
        self.base = dict(os.environ)
        for key in ('LC_ALL', 'LC_NUMERIC', 'LC_CTYPE', 'LANGUAGE'):
            self.base.pop(key, None)
        self.base.update({
            'WINEPREFIX': prefix, 'WINEARCH': 'win64', 'WINEDEBUG': '-all,err+winediag',
            'WINEDLLOVERRIDES': 'mscoree=;mshtml=;winemenubuilder.exe=d',
            'HOME': home, 'XDG_CONFIG_HOME': os.path.join(home, '.config'),
            'XDG_DATA_HOME': os.path.join(home, '.local', 'share'),
            'XDG_CACHE_HOME': os.path.join(home, '.cache'), 'DISPLAY': display.name, 'LANG': lang,
        })
        subprocess.run(['wineserver', '-p'], env=self.base, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def env(self, lang=None):
        env = dict(self.base)
        if lang:
            env['LANG'] = lang
        return env

    def run(self, args, lang=None, timeout=120):
        """Runs a Windows program to its end. Its output goes through files:
        services Wine starts on the way inherit the handles and outlive it, so
        a pipe would never see its end."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            process = subprocess.run(['wine'] + args, env=self.env(lang), stdout=out, stderr=err,
                                     stdin=subprocess.DEVNULL, timeout=timeout)
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(process.args, process.returncode, out.read(), err.read())

    def set_dpi(self, dpi):
        """The screen's pixels per inch as Windows' display settings give them."""
        result = self.run(['reg', 'add', r'HKCU\Control Panel\Desktop', '/v', 'LogPixels', '/t', 'REG_DWORD',
                           '/d', str(dpi), '/f'])
        if result.returncode != 0:
            raise RuntimeError(f'setting {dpi} dpi failed: {result.stderr.decode(errors="replace")}')

    def set_managed(self, managed):
        """Whether Wine leaves its windows to a window manager. There is none
        here, so hiding a managed window (the error box) waits 2 s for the
        manager's answer first; unmanaged, Wine does its windows itself."""
        result = self.run(['reg', 'add', r'HKCU\Software\Wine\X11 Driver', '/v', 'Managed', '/t', 'REG_SZ',
                           '/d', 'Y' if managed else 'N', '/f'])
        if result.returncode != 0:
            raise RuntimeError(f'setting Managed failed: {result.stderr.decode(errors="replace")}')

    def stop(self):
        """Ends every process of the prefix and the wineserver."""
        subprocess.run(['wineserver', '-k'], env=self.base)
        subprocess.run(['wineserver', '-w'], env=self.base, timeout=60)


class Reader:
    """WindowReader.exe in serve mode: one JSON line per question."""

    def __init__(self, wine, exe, names, any_box=False):
        """any_box: a dialog box of any title is the box (an installer's message)."""
        args = ['wine', exe, '--names', ','.join(names)] + (['--any-box'] if any_box else []) + ['serve']
        self.process = subprocess.Popen(args, env=wine.env(), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)

    def ask(self, command):
        self.process.stdin.write((command + '\n').encode())
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError(f'the window reader ended (asked: {command})')
        return json.loads(line)

    def read(self, names=None):
        """The whole window, or with names given only those controls' part."""
        if names is None:
            return State(self.ask('read'))
        return State(self.ask('read ' + (','.join(names) or '-')))

    def close(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.write(b'quit\n')
                self.process.stdin.close()
                self.process.wait(timeout=10)
            except (BrokenPipeError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()


class State:
    """What the reader saw at one moment."""

    def __init__(self, data):
        self.data = data
        self.window = data['window']
        self.focus = data['focus']
        self.box = data['box']
        self.controls = {c['name']: c for c in data['controls'] if c['name']}

    def text(self, name):
        control = self.controls.get(name)
        return control['text'] if control else None

    def box_texts(self):
        """The box's title and its non-empty static texts."""
        if not self.box:
            return None
        texts = [c['text'] for c in self.box['children'] if c['class'].lower() == 'static' and c['text']]
        return {'title': self.box['title'], 'text': ' '.join(texts)}

    def box_button(self, caption='OK'):
        for child in (self.box or {}).get('children', []):
            if child['class'].lower() == 'button' and child['text'].replace('&', '') == caption:
                return child
        return None


class Program:
    """The program under Wine: started, waited for, its exit code."""

    NO_DRIVER = b'no driver could be loaded'

    def __init__(self, wine, reader, exe, lang=None, args=()):
        self.wine = wine
        self.reader = reader
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(['wine', exe] + list(args), env=wine.env(lang),
                                        stdout=self.log, stderr=subprocess.STDOUT)

    def output(self):
        self.log.seek(0)
        return self.log.read()

    def wait_window(self, timeout=30):
        """The state once the main window is shown with its controls."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            state = self.reader.read()
            if state.window and state.controls and state.focus:
                return state
            if self.process.poll() is not None:
                break
            time.sleep(0.1)
        return None

    def wait_exit(self, timeout=15):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()


def start(wine, reader, exe, lang=None, args=(), first=False):
    """Starts the program and waits for its window. Right after a prefix is
    made, Wine's first window can fail to find its display driver: the very
    first start is tried once more then."""
    program = Program(wine, reader, exe, lang, args)
    state = program.wait_window()
    if state is None and first and Program.NO_DRIVER in program.output():
        program.kill()
        program = Program(wine, reader, exe, lang, args)
        state = program.wait_window()
    return program, state
