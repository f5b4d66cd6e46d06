#!/usr/bin/env python3
"""Writes a form description's JSON as C++ data (FormValue, FormDescription.h),
so that a build can carry the description without reading JSON at run time.
Usage: FormDescriptionData.py INPUT.json OUTPUT.cpp FUNCTION"""
import json
import os
import sys


class Members(list):
    """An object's (key, value) pairs in the order written."""


def literal(text):
    """A C++ string_view literal of the text's UTF-8 bytes."""
    out = []
    for byte in text.encode('utf-8'):
        char = chr(byte)
        out.append(char if 0x20 <= byte < 0x7f and char not in '"\\?' else '\\%03o' % byte)
    return '"' + ''.join(out) + '"sv'


def main():
    source, output, function = sys.argv[1:4]

    def pairs(items):
        # The reader would see only one of two members of the same key.
        if len({k for k, _ in items}) != len(items):
            sys.exit(f'{source}: a key appears twice in one object')
        return Members(items)

    with open(source, encoding='utf-8') as f:
        root = json.load(f, object_pairs_hook=pairs)

    arrays = []  # definitions, each after those it points into

    def node(v):
        if isinstance(v, Members):
            if not v:
                return '{V::kObject}'
            parts = ['{%s, %s}' % (literal(k), node(m)) for k, m in v]
            name = 'object%d' % len(arrays)
            arrays.append('constexpr FormMember %s[] = {\n    %s};' % (name, ',\n    '.join(parts)))
            return '{V::kObject, {}, 0, nullptr, %s, %d}' % (name, len(v))
        if isinstance(v, list):
            if not v:
                return '{V::kList}'
            parts = [node(item) for item in v]
            name = 'list%d' % len(arrays)
            arrays.append('constexpr FormValue %s[] = {\n    %s};' % (name, ',\n    '.join(parts)))
            return '{V::kList, {}, 0, %s, nullptr, %d}' % (name, len(v))
        if isinstance(v, str):
            return '{V::kText, %s}' % literal(v)
        if isinstance(v, int) and not isinstance(v, bool):
            return '{V::kNumber, {}, %d}' % v
        return '{}'  # true, false, null, fractions: nothing the reader takes

    top = node(root)
    name = source.replace('\\', '/').rsplit('/', 1)[-1]
    text = (f'// Generated from {name}; do not edit.\n'
            '#include "FormDescription.h"\n\n'
            'using namespace std::string_view_literals;\n\n'
            'namespace {\n\nusing V = FormValue;\n\n' + '\n\n'.join(arrays) + '\n\n}  // namespace\n\n'
            f'const FormValue& {function}()\n{{\n    static constexpr FormValue root{top};\n    return root;\n}}\n')
    try:
        with open(output, encoding='utf-8') as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
