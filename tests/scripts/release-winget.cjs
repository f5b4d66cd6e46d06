// Checks a release's winget manifests (DIST/winget/) as the package
// manager's repository would: each valid against its published 1.6.0 schema
// (tests/winget/), the three naming the same package and version; and, what
// no schema states, that each installer's SHA-256 is that of the file its
// URL names in DIST, the URLs lie under the release's folder, the MSI's
// product and upgrade codes are the package's own, and the three kinds
// (MSI per machine, NSIS per user, the zip's portable program) are offered.
// Usage: node release-winget.cjs DIST VERSION RELEASE_URL PRODUCT_CODE UPGRADE_CODE
'use strict';
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const Ajv = require('ajv');
const addFormats = require('ajv-formats');
const yaml = require('js-yaml');

const [dist, version, releaseUrl, productCode, upgradeCode] = process.argv.slice(2);
const schemas = path.join(__dirname, '../winget');
let failures = 0;
const check = (ok, what) => {
  if (!ok) { failures++; console.log(`FAILED: ${what}`); }
  return ok;
};

const folder = path.join(dist, 'winget');
const kinds = new Set(['version', 'defaultLocale', 'installer']);
const ajv = new Ajv({ strict: false, allErrors: true });
addFormats(ajv);
// The schemas' own format for return codes: a 64-bit integer.
ajv.addFormat('long', { type: 'number', validate: (n) => Number.isSafeInteger(n) });
const manifests = {};
for (const file of fs.readdirSync(folder).sort()) {
  // JSON_SCHEMA: a value is a string, number, bool or null as JSON has
  // them, so an unquoted version or date cannot pass as a string.
  const manifest = yaml.load(fs.readFileSync(path.join(folder, file), 'utf8'), { schema: yaml.JSON_SCHEMA });
  const kind = manifest.ManifestType;
  if (!check(kinds.has(kind) && !(kind in manifests), `${file}: ManifestType ${kind}`)) continue;
  manifests[kind] = manifest;
  const schema = JSON.parse(fs.readFileSync(path.join(schemas, `manifest.${kind}.1.6.0.json`), 'utf8'));
  const validate = ajv.compile(schema);
  check(validate(manifest), `${file} against manifest.${kind}.1.6.0.json: ${ajv.errorsText(validate.errors)}`);
  check(manifest.ManifestVersion === '1.6.0' && manifest.PackageVersion === version,
    `${file}: manifest ${manifest.ManifestVersion}, package version ${manifest.PackageVersion}`);
}
check(Object.keys(manifests).length === 3, `three manifests: ${Object.keys(manifests).join(', ')}`);
const ids = new Set(Object.values(manifests).map((m) => m.PackageIdentifier));
check(ids.size === 1, `one package identifier: ${[...ids].join(', ')}`);
if (manifests.version) {
  check(manifests.defaultLocale && manifests.version.DefaultLocale === manifests.defaultLocale.PackageLocale,
    'the version manifest names the default locale\'s manifest');
}

const installers = (manifests.installer || {}).Installers || [];
const byType = Object.fromEntries(installers.map((i) => [i.InstallerType, i]));
for (const installer of installers) {
  const url = installer.InstallerUrl;
  const name = decodeURIComponent(url.split('/').pop());
  const file = path.join(dist, name);
  check(url === `${releaseUrl.replace(/\/$/, '')}/${encodeURIComponent(name)}`, `${url} is not in ${releaseUrl}`);
  if (!check(fs.existsSync(file), `${url}: ${name} is not in the release`)) continue;
  const digest = crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');
  check(installer.InstallerSha256.toLowerCase() === digest, `${name}: InstallerSha256 is not the file's SHA-256`);
}
const msi = byType.msi || {};
check(msi.Scope === 'machine' && /-x64\.msi$/.test(msi.InstallerUrl || ''), 'the MSI, per machine');
check(msi.ProductCode === productCode, `the MSI's ProductCode ${msi.ProductCode}, the package's ${productCode}`);
const entry = (msi.AppsAndFeaturesEntries || [])[0] || {};
check(entry.ProductCode === productCode && entry.UpgradeCode === upgradeCode,
  `the MSI's Apps & Features entry names its codes: ${JSON.stringify(entry)}`);
check((byType.nullsoft || {}).Scope === 'user' && /-setup\.exe$/.test((byType.nullsoft || {}).InstallerUrl || ''),
  'the NSIS installer, per user');
const zip = byType.zip || {};
check(zip.NestedInstallerType === 'portable' && /\.zip$/.test(zip.InstallerUrl || '') &&
  (zip.NestedInstallerFiles || []).some((f) => f.RelativeFilePath === 'Velkora.exe'),
  'the zip, with Velkora.exe as its portable program');
check(installers.length === 3, `three installers: ${installers.map((i) => i.InstallerType).join(', ')}`);
if (failures) process.exit(1);
console.log(`ok: the winget manifests: valid 1.6.0, ${installers.length} installers, each SHA-256 its file's`);
