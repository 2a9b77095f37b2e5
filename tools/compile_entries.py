"""The compile command a configured build gives each source and header of a tree, for the tools that run the
compiler over files one at a time (check-includes, compiled-includes)."""
import json
import os
import re
import shlex

UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def command_for(entry, path, top, extra):
    """The entry's compile command for the tree file `path` alone, without an object file or a dependency
    file: what `extra` makes of the file's full path (the action and the file) stands in place of -c and the
    entry's own source."""
    words = shlex.split(entry['command']) if 'command' in entry else list(entry['arguments'])
    if os.path.basename(words[0]) in ('ccache', 'sccache'):
        words = words[1:]
    out = []
    skip = False
    for word in words:
        if skip:
            skip = False
            continue
        if word in ('-o', '-MF', '-MT', '-MQ'):
            skip = True
            continue
        if word in ('-c', '-MD', '-MMD') or word == entry['file']:
            continue
        out.append(word)
    return out + extra(os.path.join(top, path))


def commands_by_source(build, top):
    """Each source of the tree with the entry it is compiled by; a unity batch lends its entry to each of its
    sources."""
    with open(os.path.join(build, 'compile_commands.json')) as f:
        entries = json.load(f)
    result = {}
    for entry in entries:
        file = entry['file']
        if not os.path.isabs(file):
            file = os.path.join(entry['directory'], file)
        sources = [file]
        if '/Unity/' in file and os.path.isfile(file):
            with open(file) as batch:
                sources = UNITY_INCLUDE.findall(batch.read())
        for source in sources:
            rel = os.path.relpath(os.path.realpath(source), top)
            result.setdefault(rel, entry)
    return result


def compiled_alone(build, top):
    """The sources of the tree that the build compiles as they would be compiled without batches: on their own,
    or first in their unity batch, where no neighbour has lent them an include yet."""
    with open(os.path.join(build, 'compile_commands.json')) as f:
        entries = json.load(f)
    result = set()
    for entry in entries:
        # A target out of the default build (a test left to the sanitized build) is listed but not compiled.
        output = entry.get('output')
        if output is not None and not os.path.isfile(os.path.join(entry['directory'], output)):
            continue
        file = entry['file']
        if not os.path.isabs(file):
            file = os.path.join(entry['directory'], file)
        if '/Unity/' in file:
            if not os.path.isfile(file):
                continue
            with open(file) as batch:
                sources = UNITY_INCLUDE.findall(batch.read())
            if not sources:
                continue
            file = sources[0]
        result.add(os.path.relpath(os.path.realpath(file), top))
    return result


def includers(by_source, top):
    """Each header of the tree with the sources of the build that include it by name."""
    result = {}
    for source in sorted(by_source):
        try:
            with open(os.path.join(top, source), errors='replace') as f:
                text = f.read()
        except OSError:
            continue
        for header in QUOTED_INCLUDE.findall(text):
            result.setdefault(header, []).append(source)
    return result


def entry_for_header(header, by_source, users_of):
    """The entry of a source that includes the header (its flags are the ones the header's users compile it
    with: Qt's include folders for a Qt header, say), else of a source in the header's folder or the nearest
    folder above."""
    users = users_of.get(header)
    if users:
        return by_source[users[0]]
    folder = os.path.dirname(header)
    while True:
        for source, entry in by_source.items():
            if os.path.dirname(source) == folder:
                return entry
        if not folder:
            return None
        folder = os.path.dirname(folder)


def entry_for(path, by_source, users_of):
    """The entry `path` is compiled with: its own for a source of the build, a user's for a header."""
    return by_source.get(path) if path.endswith('.cpp') else entry_for_header(path, by_source, users_of)
