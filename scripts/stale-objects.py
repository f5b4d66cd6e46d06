#!/usr/bin/python3
"""Removes from build folders the objects compiled before one of the files they
were compiled from was installed or changed, so that the next build compiles
them again. make compares modification times, and dpkg gives the files it
installs their package's times: a header an upgrade brings (libc6-dev, say,
when the arm64 cross compiler's packages pull a newer one) never looks newer
than an object. The time a file came to be there (its ctime) does.
The tests' and benchmarks' objects stay: no release carries them.
Usage: stale-objects.py BUILD-FOLDER..."""
import os
import re
import sys


def dependencies(depfile):
    """The files a compiler's make-style dependency file lists after its target."""
    with open(depfile, encoding='utf-8', errors='surrogateescape') as f:
        text = f.read().replace('\\\n', ' ')
    _, _, files = text.partition(': ')
    # A space inside a name is written "\ ".
    return [name.replace('\\ ', ' ') for name in re.findall(r'(?:\\ |\S)+', files)]


def stale(obj, depfile):
    built = os.stat(obj).st_mtime
    # The compiler ran in the folder that holds the target's CMakeFiles.
    compiled_in = depfile[:depfile.rindex(os.sep + 'CMakeFiles' + os.sep)]
    for name in dependencies(depfile):
        path = os.path.join(compiled_in, name)
        try:
            if os.stat(path).st_ctime > built:
                return True
        except FileNotFoundError:
            return True
    return False


def main(folders):
    removed = 0
    for folder in folders:
        for root, dirs, files in os.walk(folder):
            dirs[:] = [d for d in dirs if d not in ('tests', 'bench')]
            for name in files:
                if not re.search(r'\.(o|obj)\.d$', name):
                    continue
                depfile = os.path.join(root, name)
                obj = depfile[:-2]
                if os.path.exists(obj) and stale(obj, depfile):
                    os.remove(obj)
                    removed += 1
    if removed:
        print(f'{removed} objects older than what they were compiled from: compiled again')


if __name__ == '__main__':
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
