"""scripts/ensure-packages.sh's reading of a package list (jobs to packages),
every job of scripts/packages.list resolvable, and no package named by any
other script in a call that installs or fetches one."""
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
INSTALLER = ROOT / 'scripts' / 'ensure-packages.sh'
PACKAGE_LIST = ROOT / 'scripts' / 'packages.list'
BASH = shutil.which('bash')

FIXTURE = """\
# A list as the real one is written.
base: a b   # a comment after packages
      c
extra: @base d a
top: @extra @base e
node: nodejs npm
web: w @node
loop-a: @loop-b
loop-b: x @loop-a
broken: @missing
numbers-sources: gmp mpfr4
"""


def installer(args, package_list, path, release=None):
    """Runs the installer with nothing but PATH's programs: the listing must need none."""
    env = {'PATH': path, 'VELKORA_PACKAGE_LIST': str(package_list)}
    if release:
        env['VELKORA_DEBIAN_RELEASE'] = release
    return subprocess.run([BASH, str(INSTALLER), *args], capture_output=True, text=True, env=env, cwd=ROOT)


class Resolution(unittest.TestCase):
    def setUp(self):
        self.work = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.work)
        self.list = self.work / 'packages.list'
        self.list.write_text(FIXTURE)
        self.bare = self.work / 'bare'
        self.bare.mkdir()
        # A node of another origin, with and without its own npm.
        self.with_npm = self.work / 'with-npm'
        self.node_only = self.work / 'node-only'
        for folder, programs in ((self.with_npm, ('node', 'npm')), (self.node_only, ('node',))):
            folder.mkdir()
            for program in programs:
                (folder / program).write_text('#!/bin/sh\n')
                (folder / program).chmod(0o755)

    def test_jobs_to_packages(self):
        cases = [
            (['base'], self.bare, ['a', 'b', 'c']),
            # Included jobs expanded in place, every package once, in the order first met.
            (['top'], self.bare, ['a', 'b', 'c', 'd', 'e']),
            (['base', 'extra', 'base'], self.bare, ['a', 'b', 'c', 'd']),
            (['web'], self.bare, ['w', 'nodejs', 'npm']),
            (['web'], self.with_npm, ['w']),
            (['node'], self.with_npm, []),
            # A node without npm: Debian's npm would bring its own node.
            (['web'], self.node_only, ['w', 'nodejs', 'npm']),
            (['numbers-sources'], self.bare, ['gmp', 'mpfr4']),
        ]
        for args, path, expected in cases:
            with self.subTest(args=args, path=path.name):
                run = installer(['--list', *args], self.list, str(path))
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stdout.split(), expected)

    def test_packages_of_a_release(self):
        self.list.write_text('fonts: old/bookworm new/!bookworm\n'
                             'job: a b/trixie,forky @fonts c/!trixie,forky a/bookworm\n')
        cases = [
            ('bookworm', ['a', 'old', 'c']),
            ('trixie', ['a', 'b', 'new']),
            ('forky', ['a', 'b', 'new']),
            ('sid', ['a', 'new', 'c']),
        ]
        for release, expected in cases:
            with self.subTest(release=release):
                run = installer(['--list', 'job'], self.list, str(self.bare), release)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stdout.split(), expected)

    def test_refused(self):
        cases = [
            (['--list', 'nonesuch'], FIXTURE, "unknown job 'nonesuch'"),
            (['--list', 'base', 'nonesuch'], FIXTURE, "unknown job 'nonesuch'"),
            (['--list', 'broken'], FIXTURE, "unknown job 'missing' (taken in by broken)"),
            (['--list', 'loop-a'], FIXTURE, 'takes itself in'),
            # Not even looked up: a source package is fetched, never installed.
            (['numbers-sources'], FIXTURE, 'lists source packages'),
            (['--list', 'base'], 'base: a\nbase: b\n', 'packages.list:2: the job base is there twice'),
            (['--list', 'base'], 'base: a\nstray words\n', 'packages.list:2: neither'),
            (['--list', 'base'], '  a b\nbase: c\n', 'packages.list:1: neither'),
            (['--list'], FIXTURE, 'usage:'),
        ]
        for args, text, message in cases:
            with self.subTest(args=args, text=text):
                self.list.write_text(text)
                run = installer(args, self.list, str(self.bare))
                self.assertNotEqual(run.returncode, 0)
                self.assertEqual(run.stdout, '')
                self.assertIn(message, run.stderr)

    def test_unknown_job_lists_the_jobs(self):
        run = installer(['--list', 'nonesuch'], self.list, str(self.bare))
        self.assertIn('the jobs in', run.stderr)
        for job in ('base', 'extra', 'top', 'numbers-sources'):
            self.assertRegex(run.stderr, rf'\b{job}\b')


def jobs_of(text):
    return [m.group(1) for m in re.finditer(r'^([a-z0-9][a-z0-9-]*):', text, re.MULTILINE)]


class RealList(unittest.TestCase):
    def test_every_job_resolves(self):
        jobs = jobs_of(PACKAGE_LIST.read_text())
        self.assertIn('release', jobs)
        for job in jobs:
            with self.subTest(job=job):
                run = installer(['--list', job], PACKAGE_LIST, os.environ['PATH'])
                self.assertEqual(run.returncode, 0, run.stderr)
                packages = run.stdout.split()
                self.assertEqual(len(packages), len(set(packages)))


# Words after which a shell command ends.
OPERATORS = {';', '|', '||', '&', '&&', '(', ')', '()', '>', '<', '>>', '<<', '<<<', '&>', '2>', '`'}


def commands(text):
    """Each command line of a shell script (continuations joined, comments out) as its words."""
    text = re.sub(r'\\\n', ' ', text)
    for line in text.splitlines():
        lexer = shlex.shlex(line, posix=False, punctuation_chars=';&|()<>')
        lexer.whitespace_split = True
        lexer.commenters = '#'
        try:
            words = list(lexer)
        except ValueError:  # an unclosed quote: a string spanning lines, no command
            continue
        yield words


def named_packages(text, jobs):
    """Packages a script names itself: words of an install or source fetch that
    start neither with an option's dash, an expansion (a name in a variable)
    nor ./ (a file: x.deb), nor, for our installer, are a job."""
    found = []

    def named(words):
        return [w for w in (w.strip('"\'') for w in words) if not w.startswith(('-', '$', './')) and w not in jobs]

    for words in commands(text):
        for start, word in enumerate(words):
            rest = []
            for w in words[start + 1:]:
                if w in OPERATORS:
                    break
                rest.append(w)
            if word.endswith('ensure-packages.sh'):
                found += named(rest)
            elif word == 'ensure_source_entries':
                found += named(rest)
            elif word == 'apt-get':
                arguments, skip = [], False
                for w in rest:
                    if skip:
                        skip = False
                    elif w == '-o':
                        skip = True
                    elif not w.startswith('-'):
                        arguments.append(w)
                if arguments and arguments[0] in ('install', 'source', 'build-dep', 'download'):
                    found += named(arguments[1:])
    return found


class NoPackageNamedElsewhere(unittest.TestCase):
    def test_the_guard_finds_what_it_guards_against(self):
        jobs = {'build', 'run'}
        cases = [
            ('scripts/ensure-packages.sh build run\n', []),
            ('scripts/ensure-packages.sh "${package_jobs[@]}"\n', []),
            ('scripts/ensure-packages.sh build cmake\n', ['cmake']),
            ('scripts/ensure-packages.sh build \\\n  xvfb xdotool\n', ['xvfb', 'xdotool']),
            ('command -v node || scripts/ensure-packages.sh nodejs && echo done\n', ['nodejs']),
            ('  (cd "$w" && apt-get source -q freetype >/dev/null)\n', ['freetype']),
            ('apt-get -o DPkg::Lock::Timeout=900 install -y -q "./$deb" >/dev/null\n', []),
            ('apt-get -o DPkg::Lock::Timeout=900 install -y -q wine\n', ['wine']),
            ('apt-get source -q "gmp=2:$gmp" "$name=$version"\n', ['gmp=2:$gmp']),
            ('ensure_source_entries freetype\n', ['freetype']),
            ('ensure_source_entries "${sources[0]%%=*}"\n', []),
            ('apt-get update -q\n', []),
            ('# scripts/ensure-packages.sh cmake (a comment)\n', []),
            ('echo "run: sudo apt-get install ${missing[*]}"\n', []),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(named_packages(text, jobs), expected)

    def test_scripts_name_jobs_only(self):
        jobs = set(jobs_of(PACKAGE_LIST.read_text()))
        own = {INSTALLER, PACKAGE_LIST}
        for folder in ('scripts', 'tests', 'bench', '.ci'):
            for path in sorted((ROOT / folder).rglob('*')):
                if path in own or not path.is_file() or path.suffix in ('.py', '.md', '.json', '.cjs', '.js', '.cpp', '.h'):
                    continue
                try:
                    text = path.read_text()
                except UnicodeDecodeError:
                    continue
                name = path.relative_to(ROOT)
                with self.subTest(script=str(name)):
                    self.assertEqual(named_packages(text, jobs), [], f'{name} names packages: list them in a job')
                    self.assertNotIn('scripts/packages.sh', text, f'{name} sources the old arrays')



def installed_jobs(text):
    """The jobs a script installs by name: our installer's words that are
    neither an option nor an expansion, in calls without --list."""
    found = []
    for words in commands(text):
        for start, word in enumerate(words):
            if not word.endswith('ensure-packages.sh'):
                continue
            rest = []
            for w in words[start + 1:]:
                if w in OPERATORS:
                    break
                rest.append(w.strip('"\''))
            if '--list' not in rest:
                found += [w for w in rest if not w.startswith(('-', '$'))]
    return found


class RunInstallsFirst(unittest.TestCase):
    """A test run installs the job ci before it builds, then nothing more: a
    job installed by anything the run calls must be part of it."""

    def test_the_reader_finds_the_jobs(self):
        cases = [
            ('scripts/ensure-packages.sh build run\n', ['build', 'run']),
            ('  scripts/ensure-packages.sh web-test && x\n', ['web-test']),
            ('sources=$(scripts/ensure-packages.sh --list "$1")\n', []),
            ('scripts/ensure-packages.sh "${package_jobs[@]}"\n', []),
            ('# scripts/ensure-packages.sh icons (a comment)\n', []),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(installed_jobs(text), expected)

    def test_every_job_a_run_installs_is_in_ci(self):
        def packages(job):
            run = installer(['--list', job], PACKAGE_LIST, os.environ['PATH'])
            self.assertEqual(run.returncode, 0, run.stderr)
            return set(run.stdout.split())
        ci = packages('ci')
        own = {INSTALLER, PACKAGE_LIST, Path(__file__).resolve()}
        for folder in ('scripts', 'tests', '.ci'):
            for path in sorted((ROOT / folder).rglob('*')):
                if path in own or not path.is_file():
                    continue
                try:
                    text = path.read_text()
                except UnicodeDecodeError:
                    continue
                for job in installed_jobs(text):
                    with self.subTest(script=str(path.relative_to(ROOT)), job=job):
                        self.assertEqual(packages(job) - ci, set(),
                                         f'{path.relative_to(ROOT)} installs the job {job}: take it into the job ci')



# Stands in for dpkg-query: the installed packages are the lines of $FAKE_DPKG.
FAKE_DPKG_QUERY = """#!/bin/sh
eval "last=\\${$#}"
case $last in
  -f=*) cat "$FAKE_DPKG" ;;
  *) grep -q "^$last " "$FAKE_DPKG" && printf 'install ok installed' ;;
esac
"""
# A script that holds the packages, then (maybe) sees one installed by
# another hand, and ends with the status given.
HOLDER = """source scripts/package-state.sh
hold_packages base
[ "$1" = no ] || echo "$1 1.0 ii " >> "$FAKE_DPKG"
exit "$2"
"""


class HeldPackages(unittest.TestCase):
    """scripts/package-state.sh: a run that changes a package fails, naming
    it, and its own status is kept otherwise; the installer installs nothing
    under a held state."""

    def setUp(self):
        self.work = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.work)
        (self.work / 'packages.list').write_text(FIXTURE)
        self.dpkg = self.work / 'dpkg'
        self.dpkg.write_text('a 1 ii \nb 1 ii \nc 1 ii \n')
        bin_dir = self.work / 'bin'
        bin_dir.mkdir()
        for name, text in (('dpkg-query', FAKE_DPKG_QUERY), ('apt-get', '#!/bin/sh\necho "apt-get $*" >> "$FAKE_DPKG.apt"\n')):
            (bin_dir / name).write_text(text)
            (bin_dir / name).chmod(0o755)
        self.env = {'PATH': f'{bin_dir}:/usr/bin:/bin', 'VELKORA_PACKAGE_LIST': str(self.work / 'packages.list'),
                    'FAKE_DPKG': str(self.dpkg), 'TMPDIR': str(self.work)}

    def test_a_change_fails_the_run(self):
        cases = [
            ('no', 0, 0, None),
            ('no', 3, 3, None),
            ('d', 0, 1, '> d 1.0 ii'),
            ('d', 3, 1, '> d 1.0 ii'),
        ]
        for installed, status, expected, message in cases:
            with self.subTest(installed=installed, status=status):
                self.dpkg.write_text('a 1 ii \nb 1 ii \nc 1 ii \n')
                run = subprocess.run([BASH, '-c', HOLDER, 'holder', installed, str(status)],
                                     capture_output=True, text=True, env=self.env, cwd=ROOT)
                self.assertEqual(run.returncode, expected, run.stderr)
                if message:
                    self.assertIn('packages changed while holder ran', run.stderr)
                    self.assertIn(message, run.stderr)
                # The saved state goes with the run that saved it.
                self.assertEqual(list(self.work.glob('velkora-packages.*')), [])

    def test_nothing_installed_under_a_held_state(self):
        state = self.work / 'held'
        state.write_text('')
        run = subprocess.run([BASH, str(INSTALLER), 'extra'], capture_output=True, text=True, cwd=ROOT,
                             env={**self.env, 'VELKORA_PACKAGE_STATE': str(state)})
        self.assertNotEqual(run.returncode, 0)
        self.assertIn('missing in a run that installs everything before it builds: d', run.stderr)
        self.assertIn('the job ci', run.stderr)
        self.assertFalse(Path(f'{self.dpkg}.apt').exists())
        # What is there already is no change.
        run = subprocess.run([BASH, str(INSTALLER), 'base'], capture_output=True, text=True, cwd=ROOT,
                             env={**self.env, 'VELKORA_PACKAGE_STATE': str(state)})
        self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == '__main__':
    unittest.main()
