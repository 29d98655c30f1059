#!/usr/bin/env python3
"""Checks that the folders of src/ include one another in one direction only.

Each folder may include itself and the folders it lists below; an include that
runs the other way, reaches outside src/ (tools/, tests/, data/) or names a
file that is not there fails. SDL, libpng and emscripten headers belong to
their hosts alone.
   include_direction.py SOURCE_DIR
"""
import os
import re
import sys

# Each folder and the folders it may include, bottom up.
ALLOWED = {
    'platform': [],
    'formats': ['platform'],
    'formats/png': ['formats', 'platform'],
    'assets': ['formats', 'platform'],
    'level': ['assets', 'formats', 'platform'],
    'game': ['level', 'assets', 'formats', 'platform'],
    'shell': ['game', 'level', 'assets', 'formats', 'platform'],
    'host/common': ['formats', 'platform'],
    'host/headless': ['host/common', 'formats/png', 'formats', 'platform'],
    'host/sdl': ['host/common', 'formats/png', 'formats', 'platform'],
    'host/web': ['host/common', 'formats', 'platform'],
    'app': ['host/headless', 'host/sdl', 'host/web', 'host/common', 'shell', 'game', 'level',
            'assets', 'formats/png', 'formats', 'platform'],
}
# System headers that only some folders may include.
SYSTEM_OWNERS = {'SDL': ['host/sdl'], 'png.h': ['formats/png'], 'emscripten': ['host/web']}

QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
ANGLED = re.compile(r'^\s*#\s*include\s*<([^>]+)>', re.M)


def folder_of(path):
    """The folder of ALLOWED that holds `path` (relative to src/), or None."""
    best = None
    for folder in ALLOWED:
        if path.startswith(folder + '/') and (best is None or len(folder) > len(best)):
            best = folder
    return best


def problems(source_dir):
    src = os.path.join(source_dir, 'src')
    found = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            file = os.path.relpath(os.path.join(root, name), src)
            here = folder_of(file)
            if here is None:
                found.append(f'src/{file}: in no known folder of src/')
                continue
            with open(os.path.join(src, file), encoding='utf-8') as f:
                text = f.read()
            for include in QUOTED.findall(text):
                target = os.path.normpath(include)
                if target.startswith('..') or not os.path.isfile(os.path.join(src, target)):
                    found.append(f'src/{file}: "{include}" is not a file of src/ '
                                 '(includes are written from src/, never from tools/, tests/ or data/)')
                    continue
                there = folder_of(target)
                if there != here and there not in ALLOWED[here]:
                    found.append(f'src/{file}: "{include}" runs against the direction '
                                 f'({here}/ may include {", ".join(ALLOWED[here]) or "only itself"})')
            for include in ANGLED.findall(text):
                for prefix, owners in SYSTEM_OWNERS.items():
                    if include.startswith(prefix) and here not in owners:
                        found.append(f'src/{file}: <{include}> belongs to {" and ".join(owners)}/ only')
    return found


def main():
    found = problems(sys.argv[1] if len(sys.argv) > 1 else '.')
    for line in found:
        print(line)
    if found:
        print(f'{len(found)} includes against the direction of src/')
        return 1
    print('every include of src/ points down')
    return 0


if __name__ == '__main__':
    sys.exit(main())
