"""The sources and headers changed of late, for the checks that run the compiler over files one at a time and
need not look again at what an earlier CI run already saw (check-includes, and check-layers' compiled includes).

What changed in the commits of the six hours before HEAD is "of late": each submission is checked by the CI
run that follows it, and a submission's commits are a session's, made within three hours of its last; the
six hours also take in the session before it."""
import subprocess

WINDOW_SECONDS = 6 * 3600


def git(top, *args):
    return subprocess.run(['git', '-C', top, *args], check=True, capture_output=True, text=True).stdout


def changed_files(top, base=None):
    """The files added, changed or renamed between `base` (the last commit before the window when None) and
    HEAD; None for a history younger than the window (everything is new), 'shallow' for a clone too shallow
    to tell."""
    if base is None:
        stamp = int(git(top, 'log', '-1', '--format=%ct', 'HEAD').strip()) - WINDOW_SECONDS
        base = git(top, 'rev-list', '-1', f'--before={stamp}', 'HEAD').strip()
        if not base:
            if git(top, 'rev-parse', '--is-shallow-repository').strip() == 'true':
                return 'shallow'
            return None
    return git(top, 'diff', '--name-only', '--diff-filter=AMR', base, 'HEAD').split()
