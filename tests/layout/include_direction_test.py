#!/usr/bin/env python3
"""The include check on small trees: each wrong include is found, a right one passes."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from include_direction import problems  # noqa: E402

# (file, its text, whether the check must object)
CASES = [
    ('src/game/loop.cpp', '#include "platform/machine.h"\n#include "level/store.h"\n', False),
    ('src/platform/machine.cpp', '#include "game/loop.h"\n', True),  # upwards
    ('src/level/store.cpp', '#include "shell/menu.h"\n', True),  # upwards, two folders
    ('src/host/web/page.cpp', '#include "host/headless/host.h"\n', True),  # a sibling host
    ('src/game/loop.cpp', '#include "tools/level/check.h"\n', True),  # outside src/
    ('src/game/loop.cpp', '#include "../../tests/support/host.h"\n', True),
    ('src/game/loop.cpp', '#include "game/missing.h"\n', True),
    ('src/shell/menu.cpp', '#include <SDL.h>\n', True),  # SDL outside its host
    ('src/host/sdl/window.cpp', '#include <SDL.h>\n#include "host/common/scaler.h"\n', False),
]
FILES = ['src/platform/machine.h', 'src/level/store.h', 'src/game/loop.h', 'src/shell/menu.h',
         'src/host/headless/host.h', 'src/host/common/scaler.h', 'tools/level/check.h',
         'tests/support/host.h']


def main():
    failures = 0
    for file, text, objects in CASES:
        with tempfile.TemporaryDirectory() as top:
            for other in FILES:
                os.makedirs(os.path.dirname(os.path.join(top, other)), exist_ok=True)
                open(os.path.join(top, other), 'w').close()
            os.makedirs(os.path.dirname(os.path.join(top, file)), exist_ok=True)
            with open(os.path.join(top, file), 'w') as f:
                f.write(text)
            found = problems(top)
        if bool(found) != objects:
            failures += 1
            print(f'FAIL: {file} with {text.strip()!r}: expected {"an objection" if objects else "none"}, got {found}')
    print(f'{len(CASES) - failures} passed, {failures} failed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
