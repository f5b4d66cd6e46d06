#!/usr/bin/python3
"""Checks a release's buildinfo against the machine the release was built on:
its architecture, the commit's SOURCE_DATE_EPOCH, each listed package at the
version installed here; the toolchains of every artefact listed; and every
Debian package a bill of materials names listed at the version it names.
Usage: release-buildinfo.py BUILDINFO DIST COMMIT"""
import glob
import json
import re
import subprocess
import sys


def run(*args):
    return subprocess.run(args, capture_output=True, text=True)


# The compilers, libraries and tools the artefacts come from.
TOOLCHAINS = ['g++', 'cmake', 'libc6-dev', 'qt6-base-dev', 'libfreetype-dev', 'libmpfr-dev', 'nlohmann-json3-dev',
              'g++-aarch64-linux-gnu', 'qt6-base-dev:arm64', 'libc6-dev:arm64', 'libmpfr-dev:arm64',
              'g++-mingw-w64-x86-64-posix', 'mingw-w64-x86-64-dev', 'nsis', 'wixl', 'msitools', 'zip',
              'emscripten', 'libgmp-dev', 'fonts-liberation2', 'dpkg-dev', 'gzip', 'tar', 'git']


def main(buildinfo, dist, commit):
    failures = []
    with open(buildinfo, encoding='utf-8') as f:
        text = f.read()
    fields = dict(re.findall(r'^([A-Za-z-]+):[ ]?(.*)$', text, re.M))
    native = run('dpkg', '--print-architecture').stdout.strip()
    if fields.get('Build-Architecture') != native:
        failures.append(f'Build-Architecture {fields.get("Build-Architecture")}, this machine {native}')
    epoch = run('git', 'log', '-1', '--format=%ct', commit).stdout.strip()
    if f' SOURCE_DATE_EPOCH="{epoch}"' not in text.splitlines():
        failures.append(f'no SOURCE_DATE_EPOCH="{epoch}" (the commit\'s time) in its Environment')
    listed = dict(re.findall(r'^ (\S+) \(= ([^)]+)\),?$', text, re.M))
    query = run('dpkg-query', '-W', '-f=${Package}:${Architecture}\t${Version}\t${db:Status-Abbrev}\n').stdout
    installed = {}
    for line in query.splitlines():
        key, version, status = line.split('\t')
        if status.startswith('ii'):
            installed[key] = version
    for package, version in listed.items():
        names = [package] if ':' in package else [f'{package}:{native}', f'{package}:all']
        here = next((installed[n] for n in names if n in installed), None)
        if here != version:
            failures.append(f'{package} {version}, installed here: {here}')
    for package in TOOLCHAINS:
        if package not in listed:
            failures.append(f'{package} is not listed')
    for bom in sorted(glob.glob(f'{dist}/*.cdx.json')):
        with open(bom, encoding='utf-8') as f:
            for component in json.load(f)['components']:
                package = next(p['value'] for p in component['properties'] if p['name'] == 'debian:package')
                if listed.get(package) != component['version']:
                    failures.append(f'{bom}: {package} {component["version"]}, the buildinfo: {listed.get(package)}')
    for failure in failures:
        print(f'FAILED: buildinfo: {failure}')
    if not failures:
        print(f'ok: the buildinfo: {native}, SOURCE_DATE_EPOCH {epoch}, {len(listed)} packages as installed here')
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
