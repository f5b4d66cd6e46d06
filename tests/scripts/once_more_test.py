"""tests/web/once-more-after-engine-crash.sh: a suite runs once more only
where it failed and its browser told of a crashed web process, and such a
run is kept with its first failure; scripts/suites.sh lists and counts the
runs kept."""
import os
import shutil
import subprocess
import tempfile
import textwrap
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ONCE_MORE = ROOT / 'tests' / 'web' / 'once-more-after-engine-crash.sh'

# A suite of its own making: each run counted in RUNS; it fails with a TAP
# case while FAILS has lines left (one taken per run), and tells of a crash
# while CRASHES has.
SUITE = textwrap.dedent("""\
    echo run >> "$RUNS"
    take() { local first; first=$(head -1 "$1"); sed -i 1d "$1"; [ "$first" = yes ]; }
    if take "$CRASHES"; then echo "driver-1-1.log: WebProcess CRASHED" >> "$VELKORA_ENGINE_CRASHES"; fi
    if take "$FAILS"; then
      echo "not ok 1 - the plot after ten steps"
      echo "  ---"
      echo "  error: 'the plot differs'"
      echo "  ..."
      exit 1
    fi
    echo "ok 1 - the plot after ten steps"
    """)


class OnceMoreTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp())
        (self.dir / 'suite.sh').write_text(SUITE)
        self.retries = self.dir / 'Retried'

    def tearDown(self):
        shutil.rmtree(self.dir)

    def run_suite(self, fails, crashes):
        for name, answers in [('fails', fails), ('crashes', crashes)]:
            (self.dir / name).write_text(''.join(f'{"yes" if a else "no"}\n' for a in answers))
        env = {**os.environ, 'RUNS': str(self.dir / 'runs'), 'FAILS': str(self.dir / 'fails'),
               'CRASHES': str(self.dir / 'crashes'), 'VELKORA_RETRIES': str(self.retries)}
        done = subprocess.run([ONCE_MORE, 'web_webkit', 'bash', self.dir / 'suite.sh'], env=env,
                              capture_output=True, text=True)
        runs = len((self.dir / 'runs').read_text().splitlines())
        record = self.retries / 'web_webkit.txt'
        return done.returncode, runs, record.read_text() if record.exists() else None

    def test_only_a_failure_with_a_crash_runs_again(self):
        # (fails per run, crashes per run) -> status, runs, what is kept
        cases = [
            ('passes', [False], [False], 0, 1, None),
            ('a crash, but no failure', [False], [True], 0, 1, None),
            ('a failure without a crash', [True, False], [False, False], 1, 1, None),
            ('a crash and a failure, then green', [True, False], [True, False], 0, 2, 'passed on its second run'),
            ('a crash and a failure, twice', [True, True], [True, True], 1, 2, 'failed on its second run too'),
        ]
        for what, fails, crashes, status, runs, kept in cases:
            with self.subTest(what):
                shutil.rmtree(self.retries, ignore_errors=True)
                (self.dir / 'runs').write_text('')
                got_status, got_runs, record = self.run_suite(fails, crashes)
                self.assertEqual((got_status, got_runs), (status, runs))
                if kept is None:
                    self.assertIsNone(record)
                else:
                    self.assertTrue(record.startswith(f'web_webkit {kept}\n'), record)
                    # The first run's crash and failure, not the second's.
                    self.assertIn('driver-1-1.log: WebProcess CRASHED', record)
                    self.assertIn('not ok: the plot after ten steps\n         the plot differs', record)

    def test_the_runs_kept_are_listed_and_counted(self):
        self.retries.mkdir()
        (self.retries / 'web_webkit.txt').write_text('web_webkit passed on its second run\n   the first run\'s crash:\n')
        (self.retries / 'web_wpe.txt').write_text('web_wpe failed on its second run too\n')
        listed = subprocess.run(['bash', '-c', f'source {ROOT}/scripts/suites.sh; retried {self.retries}'],
                                capture_output=True, text=True, check=True).stdout
        self.assertIn("== Run once more after WebKit's web process crashed", listed)
        self.assertIn('web_webkit passed on its second run', listed)
        self.assertTrue(listed.endswith('1 test passed on its second run, 1 failed on it too\n'), listed)
        none = subprocess.run(['bash', '-c', f'source {ROOT}/scripts/suites.sh; retried {self.dir / "none"}'],
                              capture_output=True, text=True, check=True).stdout
        self.assertEqual(none, '')


if __name__ == '__main__':
    unittest.main()
