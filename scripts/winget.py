#!/usr/bin/python3
"""Writes the Windows package manager's manifests (schema 1.6.0) for a release
folder into its winget/ folder: the version, the default locale (en-US) and
the installer manifest, which offers the MSI (per machine), the NSIS installer
(per user) and the zip (a portable program), each with its SHA-256.

Usage: winget.py DIST VERSION PRODUCT_CODE UPGRADE_CODE
  VELKORA_RELEASE_URL: where the release's files are downloaded from, the
    folder the installers' URLs are in (default a placeholder that resolves
    nowhere: https://velkora.invalid/releases/VERSION).
SOURCE_DATE_EPOCH gives the release date."""
import datetime
import hashlib
import os
import sys

IDENTIFIER = 'Velkora.Velkora'
MANIFEST_VERSION = '1.6.0'
# The oldest Windows the program is made for: Windows 10 1607, 64-bit.
MINIMUM_OS = '10.0.14393.0'


def quoted(value):
    """A YAML string in single quotes: read back as a string whatever it looks
    like (versions and dates unquoted are read as numbers and dates)."""
    return "'" + str(value).replace("'", "''") + "'"


def sha256(path):
    with open(path, 'rb') as f:
        return hashlib.sha256(f.read()).hexdigest().upper()


def header(kind, version):
    return [f'# yaml-language-server: $schema=https://aka.ms/winget-manifest.{kind}.{MANIFEST_VERSION}.schema.json',
            '', f'PackageIdentifier: {IDENTIFIER}', f'PackageVersion: {quoted(version)}']


def footer(kind):
    return [f'ManifestType: {kind}', f'ManifestVersion: {MANIFEST_VERSION}', '']


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    dist, version, product_code, upgrade_code = argv
    base = os.environ.get('VELKORA_RELEASE_URL') or f'https://velkora.invalid/releases/{version}'
    base = base.rstrip('/')
    epoch = int(os.environ['SOURCE_DATE_EPOCH'])
    date = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).strftime('%Y-%m-%d')
    msi, setup, zip_ = f'Velkora-{version}-x64.msi', f'Velkora-{version}-setup.exe', f'Velkora-{version}-windows-x64.zip'
    parts = (version.split('.') + ['0', '0'])[:3]
    msi_version = '.'.join(parts)

    def installer(name, kind, lines):
        return ['- Architecture: x64', f'  InstallerType: {kind}', f'  InstallerUrl: {base}/{name}',
                f'  InstallerSha256: {sha256(os.path.join(dist, name))}'] + ['  ' + l for l in lines]

    manifests = {
        f'{IDENTIFIER}.yaml': header('version', version) + ['DefaultLocale: en-US'] + footer('version'),
        f'{IDENTIFIER}.locale.en-US.yaml': header('defaultLocale', version) + [
            'PackageLocale: en-US',
            'Publisher: Velkora developers',
            'PackageName: Velkora',
            'Moniker: velkora',
            'License: GPL-3.0-or-later',
            'ShortDescription: The orbit of z(n+1) = z(n)^2 + c, step by step',
            'Description: >-',
            '  Type a complex parameter c and a start value z, press "Iteriere" once per',
            '  step, and see each step of z(n+1) = z(n)^2 + c computed in 80-bit extended',
            '  precision, written as text and drawn into the complex plane.',
            'Tags:', '- mathematics', '- complex-numbers', '- iteration', '- education',
        ] + footer('defaultLocale'),
        f'{IDENTIFIER}.installer.yaml': header('installer', version) + [
            f'MinimumOSVersion: {MINIMUM_OS}',
            f'ReleaseDate: {quoted(date)}',
            'Installers:',
        ] + installer(msi, 'msi', [
            'Scope: machine',
            f'ProductCode: {quoted(product_code)}',
            # A newer MSI replaces the older itself (a major upgrade).
            'UpgradeBehavior: install',
            'AppsAndFeaturesEntries:',
            '- DisplayName: Velkora',
            '  Publisher: Velkora developers',
            f'  DisplayVersion: {quoted(msi_version)}',
            f'  ProductCode: {quoted(product_code)}',
            f'  UpgradeCode: {quoted(upgrade_code)}',
        ]) + installer(setup, 'nullsoft', [
            'Scope: user',
            # The key the installer writes its uninstall entry under.
            'ProductCode: Velkora',
            'UpgradeBehavior: install',
        ]) + installer(zip_, 'zip', [
            'NestedInstallerType: portable',
            'NestedInstallerFiles:',
            '- RelativeFilePath: Velkora.exe',
            '  PortableCommandAlias: velkora',
        ]) + footer('installer'),
    }
    folder = os.path.join(dist, 'winget')
    os.makedirs(folder, exist_ok=True)
    for name, lines in manifests.items():
        with open(os.path.join(folder, name), 'w', encoding='utf-8', newline='\n') as f:
            f.write('\n'.join(lines))


if __name__ == '__main__':
    main(sys.argv[1:])
