#!/usr/bin/env python3
"""Velkora.exe under Wine, driven as a user drives it: a virtual X server
without a window manager, pointer and keys through xdotool, the window read
from outside by WindowReader.exe, the plot's pixels from the screen. The
expectations are the Linux program's (tests/data, build/tests/plot_reference).

Usage: wine_test.py --exe EXE --reader READER --prefix CACHED_PREFIX --work DIR
                    --plot-reference PROGRAM [--suites DIR] [--setup SETUP.exe] [CASE...]
Prints one line per case; exits non-zero if any check failed."""

import argparse
import os
import signal
import sys
import time

from app import App
from checks import CASES, NAMES
from screen import Screen
from wine_session import Display, Reader, Wine, scratch_prefix


class Failures:
    def __init__(self):
        self.count = 0
        self.case = ''

    def check(self, condition, what, expected=None, seen=None):
        if not condition:
            self.count += 1
            detail = '' if expected is None and seen is None else f': expected {expected!r}, seen {seen!r}'
            print(f'  FAIL {self.case}: {what}{detail}', flush=True)
        return condition


class Session:
    """A display of one size and pixel density with its wineserver and reader."""

    first_start = True

    def __init__(self, options, width, height, dpi):
        self.config = (width, height, dpi)
        self.exe = options.exe
        self.reader_exe = options.reader
        self.display = Display(width, height, dpi)
        self.wine = self.reader = None
        try:
            self.wine = Wine(options.scratch, options.home, self.display)
            self.wine.set_dpi(dpi)
            self.wine.set_managed(False)
            self.managed = False
            self.reader = Reader(self.wine, options.reader, NAMES)
        except BaseException:
            self.close()
            raise
        self.screen = Screen(self.display)
        # The pointer away from where the window opens.
        self.screen.move(0, 0)

    def app(self, lang=None, exe=None, managed=False):
        """Starts the program; managed: with Wine's windows left to a window
        manager, as on a desktop (Wine's default; each program reads it at
        its start)."""
        if managed != self.managed:
            self.wine.set_managed(managed)
            self.managed = managed
        first, Session.first_start = Session.first_start, False
        return App(self, lang, exe, first=first)

    def close(self):
        if self.reader:
            self.reader.close()
        if self.wine:
            self.wine.stop()
        self.display.close()


def main():
    # Killed from outside (a CI time limit): still end Xvfb and the wineserver.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    parser = argparse.ArgumentParser()
    parser.add_argument('--exe', required=True)
    parser.add_argument('--reader', required=True)
    parser.add_argument('--prefix', required=True, help='the cached prefix, copied for this run')
    parser.add_argument('--work', required=True)
    parser.add_argument('--plot-reference', required=True)
    parser.add_argument('--suites')
    parser.add_argument('--setup')
    parser.add_argument('cases', nargs='*')
    options = parser.parse_args()
    options.work = os.path.abspath(options.work)
    options.scratch = os.path.join(options.work, 'prefix')
    options.home = os.path.join(options.work, 'home')
    options.artifacts = os.path.join(options.work, 'artifacts')
    unknown = set(options.cases) - {name for name, _, _ in CASES}
    if unknown:
        parser.error(f'unknown cases: {" ".join(sorted(unknown))}')
    selected = [c for c in CASES if not options.cases or c[0] in options.cases]
    if not options.suites:
        selected = [c for c in selected if c[0] != 'suites']

    failures = Failures()
    started = time.monotonic()
    scratch_prefix(options.prefix, options.scratch)
    session = None
    try:
        for name, config, run in selected:
            if session is None or session.config != config:
                if session:
                    session.close()
                session = Session(options, *config)
            failures.case = name
            before, begun = failures.count, time.monotonic()
            try:
                run(session, failures, options)
            except Exception as error:  # a case that breaks off is a failure, and the next one runs
                failures.check(False, f'broke off: {type(error).__name__}: {error}')
            status = 'ok  ' if failures.count == before else 'FAIL'
            print(f'{status} {name} ({time.monotonic() - begun:.1f} s)', flush=True)
    finally:
        if session:
            session.close()
    print(f'{len(selected)} cases in {time.monotonic() - started:.0f} s: '
          + (f'{failures.count} checks failed' if failures.count else 'all passed'), flush=True)
    return 1 if failures.count else 0


if __name__ == '__main__':
    sys.exit(main())
