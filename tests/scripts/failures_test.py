"""tests/scripts/failures.py on the log of a real ctest run: each failed
test's own words, and nothing of the tests that passed."""
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

FAILURES = Path(__file__).resolve().with_name('failures.py')

# What node's test runner prints for a failing case two suites deep, beside
# a case that passes and one that fails with a one-line error (as node 20
# writes TAP; the suite needs no node of its own, as in a bare Debian).
TAP = """\
TAP version 13
# Subtest: the site
    # Subtest: by mouse
        # Subtest: a case
        not ok 1 - a case
          ---
          duration_ms: 0.8
          failureType: 'testCodeFailure'
          error: |-
            the plot differs
            and the focus
          code: 'ERR_ASSERTION'
          stack: |-
            TestContext.<anonymous> (site.test.cjs:5:34)
          ...
        # Subtest: a passing case
        ok 2 - a passing case
          ---
          duration_ms: 0.1
          ...
        1..2
    not ok 1 - by mouse
      ---
      type: 'suite'
      failureType: 'subtestsFailed'
      error: '1 subtest failed'
      ...
    1..1
not ok 1 - the site
  ---
  type: 'suite'
  failureType: 'subtestsFailed'
  error: '1 subtest failed'
  ...
# Subtest: thrown
not ok 2 - thrown
  ---
  failureType: 'testCodeFailure'
  error: 'no element #PaintBox1'
  ...
1..2
"""

SCRIPTS = {
    'gtest.sh': """\
        echo '[ RUN      ] Grafik.Ticks'
        echo 'GrafikTest.cpp:40: Failure'
        echo 'Expected equality of these values:'
        echo '[  FAILED  ] Grafik.Ticks (1 ms)'
        exit 1""",
    'plain.sh': 'seq 1 100; echo "the last word"; exit 3',
    'quiet.sh': 'echo "a quiet failure which the digest passes by"; exit 0',
}


class FailuresTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = Path(tempfile.mkdtemp())
        (cls.dir / 'tap.txt').write_text(TAP)
        tests = [f'add_test(NAME tap COMMAND sh -c "cat {cls.dir}/tap.txt; exit 1")']
        for name, body in SCRIPTS.items():
            (cls.dir / name).write_text(textwrap.dedent(body) + '\n')
            tests.append(f'add_test(NAME {name[:-3]} COMMAND sh {cls.dir}/{name})')
        (cls.dir / 'CMakeLists.txt').write_text(
            'cmake_minimum_required(VERSION 3.16)\nproject(digest NONE)\nenable_testing()\n' + '\n'.join(tests) + '\n')
        build = cls.dir / 'build'
        subprocess.run(['cmake', '-S', cls.dir, '-B', build], check=True, capture_output=True)
        subprocess.run(['ctest'], cwd=build, capture_output=True)
        cls.digest = subprocess.run([sys.executable, FAILURES, build], check=True, capture_output=True,
                                    text=True).stdout

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def test_each_failed_test_in_its_own_words(self):
        cases = [
            ('a TAP case, with its place', 'not ok: the site > by mouse > a case\n      the plot differs\n      and the focus'),
            ('a TAP case with a one-line error', 'not ok: thrown\n      no element #PaintBox1'),
            ("GoogleTest's failure", 'GrafikTest.cpp:40: Failure\n   Expected equality of these values:'),
            ('the end of other output', '   99\n   100\n   the last word'),
        ]
        for what, expected in cases:
            with self.subTest(what):
                self.assertIn(expected, self.digest)
        self.assertIn('== What the 3 failed test(s) said', self.digest)

    def test_nothing_of_what_passed(self):
        for passed in ['a passing case', 'by mouse\n', 'quiet', 'subtest failed', '   50\n']:
            with self.subTest(passed):
                self.assertNotIn(passed, self.digest)

    def test_silent_where_nothing_failed_or_ran(self):
        empty = Path(tempfile.mkdtemp())
        try:
            printed = subprocess.run([sys.executable, FAILURES, empty], check=True, capture_output=True, text=True)
            self.assertEqual(printed.stdout, '')
        finally:
            shutil.rmtree(empty)


if __name__ == '__main__':
    unittest.main()
