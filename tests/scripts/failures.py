#!/usr/bin/env python3
"""Prints what each failed test of the last ctest run in BUILD_DIR said of
its failure, compactly, for the end of a long log: CI keeps a log's head
and tail, and a browser suite's TAP puts the one failing case's message in
the middle of several hundred lines.

For TAP output, each failing case (not the suites around it) with its
place among the subtests and its error; for GoogleTest, its failure lines;
otherwise the output's last lines.

Usage: failures.py BUILD_DIR
       failures.py --tap FILE   (the failing cases of one TAP output)
"""
import pathlib
import re
import sys

TAIL = 30          # lines of output without TAP or GoogleTest failures
ERROR_LINES = 40   # lines of one case's error


def tests(log):
    """(name, passed, output) of each test in ctest's LastTest.log."""
    for section in re.split(r'\n(?=\d+/\d+ Testing: )', log):
        head = re.match(r'\d+/\d+ Testing: (\S+)', section)
        output = re.search(r'\nOutput:\n-+\n(.*?)<end of output>', section, re.S)
        if head and output:
            yield head.group(1), '\nTest Passed.' in section, output.group(1)


def tap_failures(output):
    """Each failing TAP case: its subtests' path and its error's lines."""
    lines = output.splitlines()
    path = []  # (indent, name) of the subtests we are in
    for i, line in enumerate(lines):
        subtest = re.match(r'( *)# Subtest: (.*)', line)
        if subtest:
            indent = len(subtest.group(1))
            path = [p for p in path if p[0] < indent] + [(indent, subtest.group(2))]
            continue
        failed = re.match(r'( *)not ok \d+ - (.*)', line)
        if not failed:
            continue
        indent = len(failed.group(1))
        block = []
        for following in lines[i + 1:]:
            if following.strip() == '...':
                break
            block.append(following)
        yaml = '\n'.join(block)
        # A suite fails for its subtests, which are printed themselves.
        if "failureType: 'subtestsFailed'" not in yaml:
            yield ' > '.join([name for depth, name in path if depth < indent] + [failed.group(2)]), error_of(block)


def error_of(block):
    """The error of a TAP case's YAML block: a quoted line or a literal block."""
    for j, line in enumerate(block):
        field = re.match(r'( *)error: (.*)', line)
        if not field:
            continue
        if not field.group(2).startswith('|'):
            return [field.group(2).strip("'")]
        deeper = len(field.group(1)) + 1
        text = []
        for following in block[j + 1:]:
            if following.strip() and len(following) - len(following.lstrip()) < deeper:
                break
            text.append(following.strip())
        return text
    return ['(no error given)']


def gtest_failures(output):
    """GoogleTest's failure messages and its list of failed tests."""
    lines = output.splitlines()
    keep = [i for i, line in enumerate(lines) if re.search(r': Failure$|\[  FAILED  \]', line)]
    shown = sorted({j for i in keep for j in range(i, min(i + 6, len(lines)))})
    return [lines[j] for j in shown]


def print_cases(cases):
    for where, error in cases:
        print(f'   not ok: {where}')
        for line in error[:ERROR_LINES]:
            print(f'      {line}')
        if len(error) > ERROR_LINES:
            print(f'      ({len(error) - ERROR_LINES} more lines)')


def main():
    if sys.argv[1] == '--tap':
        print_cases(tap_failures(pathlib.Path(sys.argv[2]).read_text(errors='replace')))
        return
    log_file = pathlib.Path(sys.argv[1]) / 'Testing' / 'Temporary' / 'LastTest.log'
    if not log_file.exists():
        return
    failed = [(name, output) for name, passed, output in tests(log_file.read_text(errors='replace')) if not passed]
    if not failed:
        return
    print(f'\n== What the {len(failed)} failed test(s) said')
    for name, output in failed:
        print(f'-- {name}')
        cases = list(tap_failures(output))
        if cases:
            print_cases(cases)
            continue
        lines = gtest_failures(output) or output.rstrip().splitlines()[-TAIL:]
        for line in lines:
            print(f'   {line}')


if __name__ == '__main__':
    main()
