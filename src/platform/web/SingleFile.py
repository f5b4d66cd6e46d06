#!/usr/bin/env python3
"""Writes the program as one page that needs no server: the template with the
start's watch, the style sheet, the icon, the script and the gzip-compressed
WebAssembly inside, and the licence file in a comment at its end (a copy cut
short loses the notice, not the watch that says it is damaged). Everything
is inline, so a server that sends it with a Content-Security-Policy must
allow its scripts and style by their hashes: that policy is printed, written
to OUT's folder as velkora.html.csp and named in the page's own text for a
page whose scripts were refused.
Usage: SingleFile.py TEMPLATE START INFLATE STYLE ICON SCRIPT WASM LICENCES OUT"""
import base64
import gzip
import hashlib
import os
import re
import sys

template, start, inflate, style, icon, script, wasm, licences, out = sys.argv[1:]


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def inside(path, element):
    # Nothing in the file may end the element it is put into; in a script's
    # strings and a style sheet's comments '<\/' reads as '</'.
    return re.sub('</(' + element + ')', r'<\\/\1', read(path).decode('utf-8'), flags=re.IGNORECASE)


def comment(path):
    text = read(path).decode('utf-8')
    for ending in ('-->', '--!>', '<!--'):
        if ending in text:
            sys.exit(f'error: {path} holds "{ending}", which would end the comment it goes into')
    return text


parts = {
    'LICENCES': comment(licences),
    'START': inside(start, 'script'),
    'INFLATE': inside(inflate, 'script'),
    'STYLE': inside(style, 'style'),
    'ICON': base64.b64encode(read(icon)).decode('ascii'),
    'SCRIPT': inside(script, 'script'),
    # mtime 0: the same build gives the same file.
    'WASM': base64.b64encode(gzip.compress(read(wasm), 9, mtime=0)).decode('ascii'),
}
page = re.sub(r'@([A-Z]+)@', lambda m: parts[m.group(1)] if m.group(1) != 'POLICY' else m.group(0),
              read(template).decode('utf-8'))


def hashes(element):
    # What a browser hashes: the element's text as it stands, in UTF-8 (the
    # licence comment, last in the file, holds none).
    found = re.findall(f'<{element}>(.*?)</{element}>', page[:page.rindex('<!--')], flags=re.DOTALL)
    return ' '.join("'sha256-" + base64.b64encode(hashlib.sha256(t.encode('utf-8')).digest()).decode() + "'"
                    for t in found)


policy = (f"default-src 'none'; script-src {hashes('script')} 'wasm-unsafe-eval'; style-src {hashes('style')}; "
          "img-src data:")
page = page.replace('@POLICY@', policy)
with open(os.path.join(os.path.dirname(out), 'velkora.html.csp'), 'w', encoding='utf-8') as f:
    f.write(policy + '\n')
print(f'velkora.html served over HTTP needs: Content-Security-Policy: {policy}')
with open(out + '.part', 'w', encoding='utf-8') as f:
    f.write(page)
os.replace(out + '.part', out)
