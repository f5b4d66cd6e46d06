#!/usr/bin/env python3
"""Writes the site's build-dependent files into SITE: the program's script and
WebAssembly under names that carry their content's hash (the script naming
its WebAssembly so) and the start's watch likewise, the page naming them, and the service worker with every
file's SHA-256 (as Subresource Integrity) and a cache name that changes
whenever any file does. Files of earlier builds are removed from SITE.
Usage: Site.py SCRIPT WASM PAGE START WORKER SITE"""
import base64
import hashlib
import os
import re
import sys

script, wasm, page, start, worker, site = sys.argv[1:]


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def write(name, data):
    path = os.path.join(site, name)
    with open(path + '.part', 'wb') as f:
        f.write(data)
    os.replace(path + '.part', path)


def lean(text):
    # Our own scripts as sent: without their comments and indentation (each
    # first visit fetches them; the sources keep both). Lines stay lines, so
    # no statement runs into the next.
    return '\n'.join(line.strip() for line in text.split('\n')
                     if line.strip() and not line.strip().startswith('//'))


def named(stem, data, ending):
    return f'{stem}.{hashlib.sha256(data).hexdigest()[:12]}.{ending}'


wasm_data = read(wasm)
wasm_name = named('velkora', wasm_data, 'wasm')
script_data = read(script)
if script_data.count(b'"velkora.wasm"') != 1:
    sys.exit(f'error: {script} does not name velkora.wasm once')
script_data = script_data.replace(b'"velkora.wasm"', f'"{wasm_name}"'.encode())
script_name = named('velkora', script_data, 'js')
write(wasm_name, wasm_data)
write(script_name, script_data)

# The start's watch, a file of its own (a school's policy may forbid inline
# scripts), named by its content as the program's script is.
watch = lean(read(start).decode('utf-8')).encode('utf-8')
start_name = named('start', watch, 'js')
write(start_name, watch)
parts = {'SCRIPT': script_name, 'WASM': wasm_name, 'START': start_name}
write('index.html', re.sub(r'@([A-Z]+)@', lambda m: parts[m.group(1)], read(page).decode('utf-8')).encode('utf-8'))

built = {wasm_name, script_name, start_name}
for name in os.listdir(site):
    if re.fullmatch(r'(velkora|start)(\.[0-9a-f]{12})?\.(js|wasm)', name) and name not in built:
        os.remove(os.path.join(site, name))

# Every file but the worker itself and the licences (fetched when asked
# for: kept for offline use they would add a ninth to every first visit).
files = sorted(f for f in os.listdir(site)
               if os.path.isfile(os.path.join(site, f)) and f not in ('sw.js', 'LICENCES.txt') and not f.endswith('.part'))
digests = {f: hashlib.sha256(read(os.path.join(site, f))).digest() for f in files}
integrity = {f: 'sha256-' + base64.b64encode(d).decode('ascii') for f, d in digests.items()}
listed = [('./', integrity['index.html'])] + [('./' + f, integrity[f]) for f in files]
version = hashlib.sha256(b''.join(f.encode() + digests[f] for f in files)).hexdigest()[:16]
table = ',\n'.join(f"'{f}': '{i}'" for f, i in listed)
text = lean(read(worker).decode('utf-8')).replace('@SITE_VERSION@', version).replace('@SITE_FILES@', '\n' + table + ',\n')
write('sw.js', text.encode('utf-8'))
