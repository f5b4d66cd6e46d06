#!/usr/bin/python3
"""Names what an artefact carries of other projects (resources/licences/components.json),
from the installed Debian packages: their versions, source packages and copyright files.

  licences.py notice KIND [OUT]      the licence file: each component, its copyright
                                     entries and the full texts of their licences
  licences.py bom KIND ARTEFACT      a CycloneDX 1.6 bill of materials of ARTEFACT

KIND is deb, windows, web or source. The program's version: VELKORA_VERSION (a
build passes CMake's PROJECT_VERSION), else what scripts/version.sh says.
SOURCE_DATE_EPOCH dates the bill (default: the commit's time).
"""
import datetime
import hashlib
import json
import os
import re
import subprocess
import sys
import uuid

from debian import copyright as debian_copyright

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COMMON_LICENCES = '/usr/share/common-licenses'


def table():
    with open(os.path.join(ROOT, 'resources/licences/components.json'), encoding='utf-8') as f:
        return json.load(f)


def components(kind):
    data = table()
    if kind not in data['artefacts']:
        sys.exit(f'error: unknown kind {kind} (one of {", ".join(data["artefacts"])})')
    return [installed(dict(data['components'][key], key=key)) for key in data['artefacts'][kind]]


def installed(component):
    """The component with the first of its package and the packages that
    hold its files in other Debian releases ("alternatives") that is installed
    here: Liberation Sans 2 is fonts-liberation2's up to Debian 12, and
    fonts-liberation's since Debian 13, where fonts-liberation2 is only a
    transitional package."""
    for package in [component['package']] + component.get('alternatives', []):
        if os.path.exists(copyright_file(package)):
            return dict(component, package=package)
    return component


def package_facts(package):
    """Version, source package and source version of an installed Debian package."""
    fields = ['${Version}', '${source:Package}', '${source:Version}']
    # The build machine's own where a foreign architecture's is installed too,
    # as the dependency builds ask.
    machine = subprocess.run(['dpkg', '--print-architecture'], check=True, capture_output=True, text=True).stdout.strip()
    for name in (f'{package}:{machine}', package):
        query = subprocess.run(['dpkg-query', '-W', '-f=' + '\t'.join(fields), name], capture_output=True, text=True)
        if query.returncode == 0:
            break
    else:
        sys.exit(f'error: the Debian package {package} is not installed')
    version, source, source_version = query.stdout.split('\t')
    return {'version': version, 'source': source, 'source_version': source_version}


def copyright_file(package):
    return f'/usr/share/doc/{package}/copyright'


def licence_names(synopsis):
    """The licence names in a Debian licence synopsis ("GPL-2+ or LGPL-3+", "FTL and MIT")."""
    names = [synopsis.strip()]
    for part in re.split(r'\s+(?:or|and)\s+|[(),]', synopsis):
        names += [n.strip() for n in (part, re.sub(r'\bwith\b.*\bexception\b', '', part)) if n.strip()]
    return names


def copyright_entries(component):
    """The copyright file's entries for the component's files and the licence
    paragraphs they name; the whole file where it is not machine-readable."""
    with open(copyright_file(component['package']), encoding='utf-8') as f:
        text = f.read()
    try:
        parsed = debian_copyright.Copyright(text.splitlines(), strict=False)
    except (debian_copyright.NotMachineReadableError, ValueError):
        return text.rstrip('\n')
    paragraphs = []
    for pattern in component.get('files', ['*']):
        found = [p for p in parsed.all_files_paragraphs() if pattern in p.files]
        if not found:
            sys.exit(f'error: {copyright_file(component["package"])} has no entry for the files {pattern}')
        paragraphs += [p for p in found if p not in paragraphs]
    names = []
    for paragraph in paragraphs:
        names += [n for n in licence_names(paragraph.license.synopsis) if n not in names]
    standalone = [p for p in parsed.all_license_paragraphs() if p.license.synopsis in names]
    return '\n\n'.join(p.dump().rstrip('\n') for p in paragraphs + standalone)


def common_licences_named(text):
    return sorted(set(re.findall(r'/usr/share/common-licenses/([A-Za-z0-9.+-]+[A-Za-z0-9+])', text)))


def version():
    if os.environ.get('VELKORA_VERSION'):
        return os.environ['VELKORA_VERSION']
    return subprocess.run([os.path.join(ROOT, 'scripts/version.sh')], check=True, capture_output=True,
                          text=True).stdout.split('\n')[0]


def notice(kind):
    rule = '=' * 78
    parts = [f'Velkora {version()}: the other projects it carries and their licences',
             '',
             'Velkora itself is free software under the GNU General Public License,',
             'version 3 or (at your option) any later version (GPL-3.0-or-later), whose',
             'full text ends this file.',
             '']
    texts = ['GPL-3']
    for c in components(kind):
        facts = package_facts(c['package'])
        entries = copyright_entries(c)
        parts += [rule, f'{c["name"]} {facts["version"]}', f'Licence: {c["licence"]}',
                  f'From Debian\'s source package {facts["source"]} {facts["source_version"]}', '']
        if 'note' in c:
            parts += [c['note'], '']
        parts += [entries, '']
        texts += [t for t in common_licences_named(entries) if t not in texts]
    for name in texts:
        path = os.path.join(COMMON_LICENCES, name)
        if not os.path.isfile(path):
            continue
        with open(path, encoding='utf-8') as f:
            parts += [rule, f'The full text of {path} (Debian):', '', f.read().rstrip('\n'), '']
    return '\n'.join(parts)


def purl(facts):
    quoted = facts['source_version'].replace('%', '%25').replace('+', '%2B').replace(':', '%3A')
    return f'pkg:deb/debian/{facts["source"]}@{quoted}?arch=source&distro=debian-12'


def bom(kind, artefact):
    with open(artefact, 'rb') as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    epoch = int(os.environ.get('SOURCE_DATE_EPOCH') or subprocess.run(
        ['git', '-C', ROOT, 'log', '-1', '--format=%ct'], check=True, capture_output=True, text=True).stdout)
    stamp = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).strftime('%Y-%m-%dT%H:%M:%SZ')
    program = {
        'type': 'application', 'bom-ref': 'velkora', 'name': 'Velkora', 'version': version(),
        'licenses': [{'expression': 'GPL-3.0-or-later'}],
        'hashes': [{'alg': 'SHA-256', 'content': digest}],
        'properties': [{'name': 'velkora:artefact', 'value': os.path.basename(artefact)}],
    }
    listed = []
    for c in components(kind):
        facts = package_facts(c['package'])
        listed.append({
            'type': c['type'], 'bom-ref': c['key'], 'name': c['name'], 'version': facts['version'],
            'licenses': [{'expression': c['licence']}],
            'purl': purl(facts),
            'properties': [{'name': 'debian:package', 'value': c['package']},
                           {'name': 'debian:source-package', 'value': facts['source']},
                           {'name': 'debian:source-version', 'value': facts['source_version']}],
        })
    document = {
        'bomFormat': 'CycloneDX', 'specVersion': '1.6',
        # The same artefact gives the same bill: its number comes from the artefact's bytes.
        'serialNumber': 'urn:uuid:' + str(uuid.uuid5(uuid.NAMESPACE_URL, 'velkora-artefact:' + digest)),
        'version': 1,
        'metadata': {'timestamp': stamp, 'component': program},
        'components': listed,
        'dependencies': [{'ref': 'velkora', 'dependsOn': [c['bom-ref'] for c in listed]}],
    }
    return json.dumps(document, indent=2, ensure_ascii=False)


def main(argv):
    if len(argv) == 2 and argv[0] == 'notice':
        sys.stdout.write(notice(argv[1]) + '\n')
    elif len(argv) == 3 and argv[0] == 'notice':
        with open(argv[2] + '.part', 'w', encoding='utf-8') as f:
            f.write(notice(argv[1]) + '\n')
        os.replace(argv[2] + '.part', argv[2])
    elif len(argv) == 3 and argv[0] == 'bom':
        sys.stdout.write(bom(argv[1], argv[2]) + '\n')
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main(sys.argv[1:])
