#!/usr/bin/env python3
"""The per-machine MSI under Wine, as a school's distribution tool uses it, in
a prefix of its own made fresh from the cached one: the silent install, what
it leaves (Program Files, the Start-menu entry, the entry in Apps & Features
with its icon), the installed program started and read from outside, the
silent uninstall through the entry's own command; then a lower version
upgraded by this one, and refused once this one is there. Each uninstall must
leave nothing behind: drive C: as before the install, and no registry key or
value that names Velkora or its codes.

Usage: msi_test.py --msi MSI --lower LOWER_MSI --version VERSION --exe PACKED_EXE
                   --icon ICO --reader READER --prefix CACHED_PREFIX --work DIR
Prints one line per check; exits non-zero if any failed."""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time

from checks import NAMES
from wine_session import Display, Reader, Wine, scratch_prefix, start

UNINSTALL = r'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# Where the test keeps the packages and msiexec's logs, on drive C: (no
# spaces in the paths): the one folder the comparisons leave out.
OWN = 'velkora-msi-test'


class Checks:
    def __init__(self):
        self.passed = self.failed = 0

    def __call__(self, condition, what, seen=None):
        if condition:
            self.passed += 1
            print(f'ok: {what}', flush=True)
        else:
            self.failed += 1
            print(f'FAILED: {what}' + ('' if seen is None else f' (seen: {seen!r})'), flush=True)
        return condition


def msi_property(msi, name):
    table = subprocess.run(['msiinfo', 'export', msi, 'Property'], check=True, capture_output=True,
                           text=True).stdout
    for line in table.splitlines()[3:]:
        key, _, value = line.partition('\t')
        if key == name:
            return value
    raise RuntimeError(f'{msi} has no property {name}')


def squished(guid):
    """A GUID as Windows Installer writes it into key names (Installer\\Products\\...)."""
    hex_ = guid.strip('{}').replace('-', '').upper()
    swapped = ''.join(hex_[i + 1] + hex_[i] for i in range(16, 32, 2))
    return hex_[7::-1] + hex_[11:7:-1] + hex_[15:11:-1] + swapped


class Machine:
    """One Wine prefix with its wineserver on a virtual screen."""

    def __init__(self, options):
        self.options = options
        self.prefix = os.path.join(options.work, 'prefix')
        scratch_prefix(options.prefix, self.prefix)
        self.drive_c = os.path.join(self.prefix, 'drive_c')
        self.own = os.path.join(self.drive_c, OWN)
        os.makedirs(self.own)
        for msi in (options.msi, options.lower):
            shutil.copy(msi, self.own)
        self.display = Display(1280, 1024)
        self.wine = Wine(self.prefix, os.path.join(options.work, 'home'), self.display, lang='de_DE.UTF-8')

    def close(self):
        self.wine.stop()
        self.display.close()

    def msiexec(self, *args, log):
        """msiexec's full exit code: Wine hands the shell only its low byte
        (1603 arrives as 67), cmd's %errorlevel% has all of it."""
        line = ' '.join(['msiexec', *args, '/qn', '/norestart', '/l*v', rf'C:\{OWN}\{log}.log'])
        return self.cmd(line, log)

    def cmd(self, line, log):
        result = self.wine.run(['cmd', '/c', f'{line} & echo exit=%errorlevel%'], timeout=300)
        found = re.search(rb'exit=(-?\d+)', result.stdout)
        code = int(found.group(1)) if found else None
        path = os.path.join(self.own, log + '.log')
        text = ''
        if os.path.exists(path):
            data = open(path, 'rb').read()
            # Windows writes it in UTF-16, Wine in the prefix's code page.
            text = data.decode('utf-16') if data[:2] == b'\xff\xfe' else data.decode('cp1252', 'replace')
        return code, text

    def package(self, msi):
        return rf'C:\{OWN}\{os.path.basename(msi)}'

    def unix(self, windows_path):
        return self.wine.run(['winepath', '-u', windows_path]).stdout.decode().strip()

    def entries(self):
        """The entries under the Uninstall key: {key name: {value name: data}}."""
        output = self.wine.run(['reg', 'query', UNINSTALL, '/s']).stdout.decode('utf-8', 'replace')
        entries, current = {}, None
        for line in output.replace('\r', '').splitlines():
            if line.startswith('HKEY_'):
                current = entries.setdefault(line.rsplit('\\', 1)[1], {})
            elif current is not None and line.startswith('    '):
                parts = re.split(r' {4}', line.strip(), maxsplit=2)
                current[parts[0]] = parts[2] if len(parts) == 3 else ''
        return {key: values for key, values in entries.items() if key != 'Uninstall'}

    def velkora_entries(self):
        return {key: values for key, values in self.entries().items() if values.get('DisplayName') == 'Velkora'}

    def files(self):
        """Every file and folder on drive C:, but the test's own."""
        found = set()
        for folder, dirs, names in os.walk(self.drive_c):
            relative = os.path.relpath(folder, self.drive_c)
            if relative == OWN:
                dirs[:] = []
                continue
            for name in dirs + names:
                found.add(os.path.normpath(os.path.join(relative, name)))
        return found

    def registry(self):
        """HKLM and the users' hives as reg export writes them."""
        text = ''
        for root in ('HKLM', 'HKU', 'HKCU'):
            out = os.path.join(self.own, f'{root}.reg')
            self.wine.run(['reg', 'export', root, rf'C:\{OWN}\{root}.reg', '/y'], timeout=120)
            if os.path.exists(out):
                text += open(out, 'rb').read().decode('utf-16', 'replace')
                os.unlink(out)
        return text


def expect_installed(machine, check, msi, version, what):
    """The files, the Start-menu entry and the one entry in Apps & Features of VERSION."""
    options = machine.options
    code = msi_property(msi, 'ProductCode')
    folder = machine.unix(r'C:\Program Files\Velkora')
    names = ['Velkora.exe', 'COPYING', 'README.txt', 'Liberation-Sans-OFL.txt', 'LICENCES.txt']
    present = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    check(present == sorted(names), f'{what}: C:\\Program Files\\Velkora holds the program and its texts', present)
    exe = os.path.join(folder, 'Velkora.exe')
    check(os.path.exists(exe) and open(exe, 'rb').read() == open(options.exe, 'rb').read(),
          f'{what}: the installed Velkora.exe is the packed one')
    entries = machine.velkora_entries()
    check(list(entries) == [code], f'{what}: one entry in Apps & Features, under the product code {code}',
          list(entries))
    entry = entries.get(code, {})
    want = {'DisplayName': 'Velkora', 'DisplayVersion': version, 'Publisher': 'Velkora developers',
            'UninstallString': f'MsiExec.exe /X{code}', 'NoModify': '0x1', 'NoRepair': '0x1'}
    seen = {name: entry.get(name) for name in want}
    check(seen == want, f'{what}: the entry\'s name, version, publisher and uninstall command', seen)
    return exe, entry


def expect_nothing_left(machine, check, before, codes, what):
    # C:\Windows\Installer is Windows' own folder, there from the start on
    # Windows; Wine makes it at the first install.
    left = sorted(machine.files() - before - {os.path.join('windows', 'Installer')})
    gone = sorted(before - machine.files())
    check(not left and not gone, f'{what}: drive C: as before the install', {'left': left[:20], 'gone': gone[:20]})
    registry = machine.registry().lower()
    needles = ['velkora'] + [c.strip('{}').lower() for c in codes] + [squished(c).lower() for c in codes]
    named = [n for n in needles if n in registry]
    lines = [l for l in registry.splitlines() if any(n in l for n in named)]
    check(not named, f'{what}: no registry key or value names Velkora or its codes', lines[:10])


def start_installed(machine, check, exe):
    """The installed program as the Start-menu entry starts it: its window
    and texts, read from outside; closed as its close box would."""
    reader = Reader(machine.wine, machine.options.reader, NAMES)
    try:
        program, state = start(machine.wine, reader, exe, first=True)
        try:
            check(state is not None, 'the installed program shows its window',
                  program.output().decode(errors='replace')[-300:] if state is None else None)
            if state is None:
                return
            seen = (state.window['title'], state.text('Edit_cRe'), state.text('ButtonIteriere'), state.focus)
            check(seen == ('Velkora', '-0,3', 'Iteriere', 'Edit_zRe'),
                  'its title, c, the step button and the first focus', seen)
            reader.ask('close')
            code = program.wait_exit(15)
            check(code == 0, 'it ends with 0 when closed', code)
        finally:
            program.kill()
    finally:
        reader.close()


def refuse_with_message(machine, check, lower):
    """The downgrade as a person starts it (a double click: no /qn): a box
    says why, and after its OK msiexec ends with 1603. Wine writes the
    message into no log, Windows does; the box shows it on both."""
    command = f'msiexec /i {machine.package(lower)} & echo exit=%errorlevel%'
    process = subprocess.Popen(['wine', 'cmd', '/c', command], env=machine.wine.env(), stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    reader = Reader(machine.wine, machine.options.reader, NAMES, any_box=True)
    try:
        box = None
        deadline = time.monotonic() + 30
        while box is None and time.monotonic() < deadline and process.poll() is None:
            box = reader.read([]).box_texts()
            time.sleep(0.2)
        check(box and 'A newer version of Velkora is already installed.' in box['text'],
              'the downgrade started by hand shows a box that says a newer version is installed', box)
        if box:
            reader.ask('box-ok')
        output, _ = process.communicate(timeout=60)
        found = re.search(rb'exit=(-?\d+)', output)
        code = int(found.group(1)) if found else None
        check(code == 1603, 'and ends with 1603 after its OK', code)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        reader.close()


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    parser = argparse.ArgumentParser()
    for name in ('msi', 'lower', 'version', 'exe', 'icon', 'reader', 'prefix', 'work'):
        parser.add_argument('--' + name, required=True)
    options = parser.parse_args()
    options.work = os.path.abspath(options.work)
    os.makedirs(options.work, exist_ok=True)
    version = '.'.join((options.version.split('.') + ['0', '0'])[:3])
    lower_version = msi_property(options.lower, 'ProductVersion')
    codes = [msi_property(m, 'ProductCode') for m in (options.msi, options.lower)]
    codes.append(msi_property(options.msi, 'UpgradeCode'))
    check = Checks()
    started = time.monotonic()
    machine = Machine(options)
    try:
        before = machine.files()

        print('== the silent install', flush=True)
        code, log = machine.msiexec('/i', machine.package(options.msi), log='install')
        check(code == 0, 'msiexec /i … /qn ends with 0', code)
        exe, entry = expect_installed(machine, check, options.msi, version, 'installed')
        # Windows Installer keeps ARPPRODUCTICON's icon in a folder of the
        # product's; Windows names it as the entry's DisplayIcon, Wine does not.
        icon = machine.unix(rf'C:\windows\Installer\{codes[0]}\Velkora.ico')
        check(os.path.exists(icon) and open(icon, 'rb').read() == open(options.icon, 'rb').read(),
              'the entry\'s icon (ARPPRODUCTICON) kept by Windows Installer')
        menu = re.search(r'ProgramMenuFolder = (.*?)\\?\r?$', log, re.M)
        link = os.path.join(machine.unix(menu.group(1)), 'Velkora.lnk') if menu else None
        check(link and os.path.exists(link) and b'Velkora.exe' in open(link, 'rb').read(),
              'a Start-menu entry that points to Velkora.exe', link)
        # What makes the later look for leftovers mean something.
        check('velkora' in machine.registry().lower(), 'the registry as exported names the installed product')
        start_installed(machine, check, exe)

        print('== the silent uninstall through the entry\'s command', flush=True)
        command = entry.get('UninstallString', '')
        code, _ = machine.cmd(f'{command} /qn /norestart /l*v C:\\{OWN}\\uninstall.log', 'uninstall')
        check(code == 0, f'"{command} /qn" ends with 0', code)
        check(not machine.velkora_entries(), 'the entry is gone')
        expect_nothing_left(machine, check, before, codes, 'uninstalled')

        print(f'== an upgrade from {lower_version}, a downgrade refused', flush=True)
        code, _ = machine.msiexec('/i', machine.package(options.lower), log='lower')
        check(code == 0, f'{lower_version} installs', code)
        expect_installed(machine, check, options.lower, lower_version, f'{lower_version} installed')
        code, _ = machine.msiexec('/i', machine.package(options.msi), log='upgrade')
        check(code == 0, f'{version} installs over {lower_version}', code)
        exe, entry = expect_installed(machine, check, options.msi, version, f'upgraded to {version}')
        code, _ = machine.msiexec('/i', machine.package(options.lower), log='downgrade')
        check(code == 1603, f'{lower_version} over {version}, silent, ends with 1603 (fatal error)', code)
        refuse_with_message(machine, check, options.lower)
        expect_installed(machine, check, options.msi, version, 'after the refused downgrade')

        command = entry.get('UninstallString', '')
        code, _ = machine.cmd(f'{command} /qn /norestart', 'uninstall-upgraded')
        check(code == 0, f'"{command} /qn" after the upgrade ends with 0', code)
        expect_nothing_left(machine, check, before, codes, 'the upgraded version uninstalled')
    finally:
        machine.close()
    print(f'MSI round in {time.monotonic() - started:.0f} s: {check.passed} passed, {check.failed} failed', flush=True)
    return 1 if check.failed else 0


if __name__ == '__main__':
    sys.exit(main())
