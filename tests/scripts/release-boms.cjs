// Checks each bill of materials in a release folder: valid CycloneDX 1.6
// (the library's strict JSON validator), about the artefact beside it (its
// hash, the program's version), every licence a valid SPDX expression, every
// component from a Debian source package; and what it lists is exactly what
// the artefact's programs carry: a component's text (resources/licences/
// components.json, "linked") is in them when listed and absent when not.
// Where the artefact carries a licence file, it names every component the
// bill lists, with the same licence.
// Usage: node release-boms.cjs DIST PROGRAMS VERSION
//   PROGRAMS/<artefact>/ holds the programs unpacked from each artefact,
//   PROGRAMS/<artefact>.licences.txt the licence file it carries.
'use strict';
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const { Validation } = require('@cyclonedx/cyclonedx-library');
const parseSpdx = require('spdx-expression-parse');

const [dist, programs, version] = process.argv.slice(2);
const table = JSON.parse(fs.readFileSync(path.join(__dirname, '../../resources/licences/components.json'), 'utf8'));
let failures = 0;
const check = (ok, what) => {
  if (!ok) { failures++; console.log(`FAILED: ${what}`); }
};

function carries(folder, text) {
  const needles = [Buffer.from(text, 'latin1'), Buffer.from(text, 'utf16le').swap16()];
  return fs.readdirSync(folder).some((file) => {
    const bytes = fs.readFileSync(path.join(folder, file));
    return needles.some((needle) => bytes.includes(needle));
  });
}

async function main() {
  const validator = new Validation.JsonStrictValidator('1.6');
  const boms = fs.readdirSync(dist).filter((f) => f.endsWith('.cdx.json')).sort();
  // The buildinfo and the winget manifests describe the release, not a program.
  const artefacts = fs.readdirSync(dist).filter((f) => !f.endsWith('.cdx.json') && !f.startsWith('SHA256SUMS') &&
    !f.endsWith('.buildinfo') && fs.statSync(path.join(dist, f)).isFile());
  check(boms.length === artefacts.length && artefacts.every((a) => boms.includes(`${a}.cdx.json`)),
    `one bill per artefact: ${boms.join(', ')} for ${artefacts.join(', ')}`);
  for (const file of boms) {
    const artefact = file.slice(0, -'.cdx.json'.length);
    const failuresBefore = failures;
    const text = fs.readFileSync(path.join(dist, file), 'utf8');
    const invalid = await validator.validate(text);
    check(invalid === null, `${file} is not valid CycloneDX 1.6: ${JSON.stringify(invalid)}`);
    const bom = JSON.parse(text);
    const program = bom.metadata.component;
    const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(dist, artefact))).digest('hex');
    check(program.name === 'Velkora' && program.version === version, `${file}: program ${program.name} ${program.version}`);
    check(program.hashes[0].content === digest, `${file}: the hash is not ${artefact}'s`);
    const listed = new Set();
    for (const c of bom.components) {
      listed.add(c['bom-ref']);
      const expression = c.licenses[0].expression;
      let parsed = true;
      try { parseSpdx(expression); } catch (e) { parsed = false; }
      check(parsed, `${file}: ${c.name}: "${expression}" is no SPDX expression`);
      check(/^pkg:deb\/debian\/[a-z0-9.+-]+@[^?]+\?arch=source/.test(c.purl) && c.version,
        `${file}: ${c.name}: no Debian source package and version (${c.purl})`);
    }
    const licences = path.join(programs, `${artefact}.licences.txt`);
    if (fs.existsSync(licences)) {
      const named = fs.readFileSync(licences, 'utf8');
      for (const c of bom.components) {
        check(named.includes(`${c.name} ${c.version}\r\nLicence: ${c.licenses[0].expression}`) ||
              named.includes(`${c.name} ${c.version}\nLicence: ${c.licenses[0].expression}`),
          `${artefact}: its licence file does not name ${c.name} ${c.version} under ${c.licenses[0].expression}`);
      }
    }
    // The source archive carries nobody else's program.
    const folder = path.join(programs, artefact);
    for (const [key, component] of fs.existsSync(folder) ? Object.entries(table.components) : []) {
      const inside = carries(folder, component.linked);
      check(inside === listed.has(key), `${artefact}: ${component.name} is ${inside ? '' : 'not '}in its programs ` +
        `but ${listed.has(key) ? '' : 'not '}in its bill`);
    }
    if (failures === failuresBefore) console.log(`ok: ${file}: valid, ${bom.components.length} components, as its artefact carries`);
  }
  if (failures) process.exit(1);
}
main().catch((e) => { console.error(e); process.exit(1); });
