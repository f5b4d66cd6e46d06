#!/usr/bin/python3
"""Writes a release's buildinfo (deb822, after Debian's .buildinfo files): what
machine built it, with the Debian version of every package the builds used
(the packages named and everything they depend on, as installed), so that
anyone can set up the same machine and rebuild the same bytes.

Usage: buildinfo.py VERSION PACKAGE...   (to standard output)
SOURCE_DATE_EPOCH must be set: every time stamp of the release is it."""
import os
import re
import subprocess
import sys


def installed():
    """Every installed package: {name:arch: (version, [dependency groups])}, and
    which installed packages provide each virtual name."""
    fields = '${Package}\t${Architecture}\t${Version}\t${db:Status-Abbrev}\t${Pre-Depends}\t${Depends}\t${Provides}\n'
    out = subprocess.run(['dpkg-query', '-W', '-f=' + fields], check=True, capture_output=True, text=True).stdout
    packages, provides = {}, {}
    for line in out.splitlines():
        name, arch, version, status, pre, depends, provided = line.split('\t')
        if not status.startswith('ii'):
            continue
        key = f'{name}:{arch}'
        groups = [g.strip() for g in f'{pre},{depends}'.split(',') if g.strip()]
        packages[key] = (version, groups)
        for virtual in provided.split(','):
            virtual = virtual.strip().split(' ')[0]
            if virtual:
                provides.setdefault(virtual, []).append(key)
    return packages, provides


def resolve(name, arch_of_parent, packages, provides, native):
    """The installed packages a dependency name (name[:arch]) stands for."""
    name, _, arch = name.partition(':')
    if arch == 'any':
        arch = ''
    candidates = [f'{name}:{a}' for a in ([arch] if arch else [arch_of_parent, 'all', native])]
    found = [c for c in candidates if c in packages]
    if found:
        return found[:1]
    virtual = [p for p in provides.get(name, []) if not arch or p.endswith(':' + arch)]
    return virtual[:1]


def closure(roots, packages, provides, native):
    seen = set()
    todo = []
    for root in roots:
        found = resolve(root, native, packages, provides, native)
        if not found:
            sys.exit(f'error: {root} is not installed')
        todo += found
    while todo:
        key = todo.pop()
        if key in seen:
            continue
        seen.add(key)
        arch = key.rsplit(':', 1)[1]
        for group in packages[key][1]:
            # Of alternatives, those installed; a version constraint does not
            # change which package it is.
            for alternative in group.split('|'):
                name = re.sub(r'\s*\(.*?\)|\s*\[.*?\]|\s*<.*?>', '', alternative).strip()
                found = resolve(name, 'all' if arch == 'all' else arch, packages, provides, native)
                if found:
                    todo += found
                    break
    return seen


def main(argv):
    if len(argv) < 2 or 'SOURCE_DATE_EPOCH' not in os.environ:
        sys.exit(__doc__)
    version, roots = argv[0], argv[1:]
    native = subprocess.run(['dpkg', '--print-architecture'], check=True, capture_output=True, text=True).stdout.strip()
    foreign = subprocess.run(['dpkg', '--print-foreign-architectures'], check=True, capture_output=True,
                             text=True).stdout.split()
    packages, provides = installed()
    used = closure(roots, packages, provides, native)

    def shown(key):
        name, arch = key.rsplit(':', 1)
        # As Debian's buildinfo: the architecture only where it is not the build's own.
        return name if arch in (native, 'all') else key
    lines = sorted(f'{shown(key)} (= {packages[key][0]})' for key in used)
    with open('/etc/debian_version', encoding='utf-8') as f:
        debian = f.read().strip()
    print('Format: 1.0')
    print('Source: velkora')
    print(f'Version: {version}')
    print(f'Build-Architecture: {native}')
    print('Build-Origin: Debian')
    print(f'Build-Distribution: Debian {debian}')
    if foreign:
        print(f'Build-Foreign-Architectures: {" ".join(foreign)}')
    print('Build-Command: scripts/release.sh')
    print('Environment:')
    print(f' SOURCE_DATE_EPOCH="{os.environ["SOURCE_DATE_EPOCH"]}"')
    print('Installed-Build-Depends:')
    print(',\n'.join(' ' + line for line in lines))


if __name__ == '__main__':
    main(sys.argv[1:])
