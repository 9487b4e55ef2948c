#!/usr/bin/env python3
"""Keeps the documentation's code honest.

Every fenced block in README.md and docs/*.md that is preceded by the line
``<!-- snippet: NAME.EXT -->`` must equal docs/snippets/NAME.EXT byte for byte,
every file in docs/snippets/ must be shown by some page, and every snippet in
C, C++, Python or shell is compiled (where it needs it) and run, its standard
output compared with docs/snippets/NAME.out. Windows snippets (NAME.win.c) are
only matched against their pages here; the Windows stage runs them.

Prints one line per snippet (ok, SKIPPED with the reason, FAILED with the
details) and exits non-zero when anything failed.
"""

import argparse
import concurrent.futures
import difflib
import os
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

MARKER = re.compile(r"^<!-- snippet: (?P<name>[A-Za-z0-9_.-]+) -->$")
FENCE = re.compile(r"^(?P<fence>`{3,}|~{3,})[^`]*$")
RUNNABLE = (".c", ".cpp", ".py", ".sh")
TIMEOUT_SECONDS = 60


def snippet_kind(name):
    """The suffix that decides how a snippet runs, or None if it only shows."""
    if name.endswith(".win.c"):
        return None
    for suffix in RUNNABLE:
        if name.endswith(suffix):
            return suffix
    return None


def blocks_of_page(page, root):
    """Yields (name, content, line) for each marked block, raising ValueError
    for a marker without a fenced block right below it or an unclosed block."""
    lines = page.read_text(encoding="utf-8").split("\n")
    where = page.relative_to(root)
    index = 0
    while index < len(lines):
        marker = MARKER.match(lines[index].rstrip())
        index += 1
        if not marker:
            if "<!-- snippet:" in lines[index - 1] and not lines[index - 1].lstrip().startswith("`"):
                raise ValueError(f"{where}:{index}: malformed snippet marker (the whole line must be "
                                 "'<!-- snippet: NAME.EXT -->')")
            continue
        line = index
        opening = FENCE.match(lines[index]) if index < len(lines) else None
        if not opening:
            raise ValueError(f"{where}:{line}: snippet marker not followed by a fenced block")
        fence = opening.group("fence")
        index += 1
        body = []
        while index < len(lines) and not (
            lines[index].startswith(fence[0] * len(fence)) and lines[index].strip(fence[0]) == ""
        ):
            body.append(lines[index])
            index += 1
        if index == len(lines):
            raise ValueError(f"{where}:{line}: the fenced block is not closed")
        index += 1
        yield marker.group("name"), "\n".join(body) + "\n", f"{where}:{line}"


def check_pages(root, snippets_dir):
    """Matches the pages' blocks against the files; returns (errors, shown)."""
    errors = []
    shown = set()
    pages = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    for page in pages:
        if not page.exists():
            continue
        try:
            for name, content, where in blocks_of_page(page, root):
                shown.add(name)
                path = snippets_dir / name
                if not path.is_file():
                    errors.append(f"{where}: docs/snippets/{name} does not exist")
                    continue
                expected = path.read_text(encoding="utf-8")
                if content != expected:
                    diff = difflib.unified_diff(
                        expected.splitlines(True), content.splitlines(True),
                        f"docs/snippets/{name}", where)
                    errors.append(f"{where}: the block differs from docs/snippets/{name}:\n" + "".join(diff))
        except ValueError as error:
            errors.append(str(error))
    return errors, shown


def expected_output_file(snippets_dir, name):
    stem = name[: -len(snippet_kind(name) or ".win.c")]
    return snippets_dir / f"{stem}.out"


def check_files(snippets_dir, shown):
    """Every file is shown by a page; every runnable snippet has its .out and
    every .out belongs to a snippet."""
    errors = []
    files = sorted(p.name for p in snippets_dir.iterdir() if p.is_file()) if snippets_dir.is_dir() else []
    stems = set()
    for name in files:
        if name.endswith(".out"):
            continue
        if name not in shown:
            errors.append(f"docs/snippets/{name} is shown by no page (README.md or docs/*.md)")
        kind = snippet_kind(name)
        if kind or name.endswith(".win.c"):
            out = expected_output_file(snippets_dir, name)
            stems.add(out.name)
            if kind and not out.is_file():
                errors.append(f"docs/snippets/{name} has no expected output docs/snippets/{out.name}")
    for name in files:
        if name.endswith(".out") and name not in stems:
            errors.append(f"docs/snippets/{name} belongs to no snippet")
    return errors, [n for n in files if snippet_kind(n)]


def run(command, cwd, env, stdin=subprocess.DEVNULL):
    return subprocess.run(command, cwd=cwd, env=env, stdin=stdin, capture_output=True, text=True,
                          timeout=TIMEOUT_SECONDS)


class Runner:
    def __init__(self, args, scratch):
        self.args = args
        self.scratch = scratch
        self.root = Path(args.source)
        self.snippets = self.root / "docs" / "snippets"
        self.library_dir = str(Path(args.library).parent)

    def environment(self, extra=()):
        env = dict(os.environ)
        for item in extra:
            key, _, value = item.partition("=")
            env[key] = value
        return env

    def compile(self, name, compiler, flags, libraries):
        binary = Path(self.scratch) / name.replace(".", "_")
        command = ([compiler] + flags + ["-I", self.args.include_dir, "-I", str(self.root),
                                         str(self.snippets / name), "-o", str(binary)]
                   + libraries + [f"-Wl,-rpath,{self.library_dir}"])
        result = run(command, self.root, self.environment())
        if result.returncode != 0:
            return None, "does not compile:\n  " + shlex.join(command) + "\n" + result.stdout + result.stderr
        return [str(binary)], None

    def command_for(self, name, kind):
        """(command, environment, reason to skip, error)."""
        args = self.args
        if kind == ".c":
            command, error = self.compile(name, args.cc, shlex.split(args.cflags) + ["-std=c99"],
                                          [args.library, "-lm"])
            return command, self.environment(), None, error
        if kind == ".cpp":
            # The toolkit holds the C functions too; the shared library would be a second copy.
            libraries = ["-Wl,--start-group"] + args.toolkit.split(",") + ["-Wl,--end-group"]
            command, error = self.compile(name, args.cxx, shlex.split(args.cxxflags) + ["-std=c++17"], libraries)
            return command, self.environment(), None, error
        if kind == ".py":
            env = self.environment(args.python_env)
            env["PYTHONPATH"] = args.python_path
            probe = run([args.python, "-c",
                         "import importlib.util, sys; sys.exit(0 if importlib.util.find_spec('vantrel') else 3)"],
                        self.root, env)
            if probe.returncode == 3:
                return None, None, f"no Python package vantrel in {args.python_path}", None
            if probe.returncode != 0:
                return None, None, None, f"{args.python} cannot look for the package:\n{probe.stderr}"
            return [args.python, str(self.snippets / name)], env, None, None
        if kind == ".sh":
            if not args.cli or not Path(args.cli).is_file():
                return None, None, "the vantrel tool is not built (it needs CLI11 and nlohmann-json)", None
            env = self.environment()
            env["PATH"] = str(Path(args.cli).parent) + os.pathsep + env.get("PATH", "")
            return ["bash", str(self.snippets / name)], env, None, None
        raise AssertionError(kind)

    def check(self, name):
        """Returns (status, text): status is ok, SKIPPED or FAILED."""
        kind = snippet_kind(name)
        try:
            command, env, skip, error = self.command_for(name, kind)
            if skip:
                return "SKIPPED", f"SKIPPED {name}: {skip}"
            if error:
                return "FAILED", f"FAILED {name}: {error}"
            result = run(command, self.root, env)
        except subprocess.TimeoutExpired:
            return "FAILED", f"FAILED {name}: still running after {TIMEOUT_SECONDS} s"
        expected = expected_output_file(self.snippets, name).read_text(encoding="utf-8")
        problems = []
        if result.returncode != 0:
            problems.append(f"exit status {result.returncode}")
        if result.stdout != expected:
            diff = difflib.unified_diff(expected.splitlines(True), result.stdout.splitlines(True),
                                        f"docs/snippets/{expected_output_file(self.snippets, name).name}",
                                        "standard output")
            problems.append("standard output differs:\n" + "".join(diff))
        if problems:
            stderr = f"\nstandard error:\n{result.stderr}" if result.stderr else ""
            return "FAILED", f"FAILED {name}: " + "\n".join(problems) + stderr
        return "ok", f"ok {name}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="the repository root")
    parser.add_argument("--scratch", required=True, help="a folder for the compiled snippets")
    parser.add_argument("--include-dir", required=True, help="holds vantrel/vantrel.h")
    parser.add_argument("--library", required=True, help="the built shared library")
    parser.add_argument("--toolkit", required=True, help="the toolkit's static libraries, comma-separated")
    parser.add_argument("--cc", required=True)
    parser.add_argument("--cxx", required=True)
    parser.add_argument("--cflags", default="")
    parser.add_argument("--cxxflags", default="")
    parser.add_argument("--cli", default="", help="the built vantrel tool, if any")
    parser.add_argument("--python", default="/usr/bin/python3")
    parser.add_argument("--python-path", required=True, help="the folder holding the built package vantrel")
    parser.add_argument("--python-env", action="append", default=[], help="KEY=VALUE for Python snippets")
    args = parser.parse_args()

    root = Path(args.source)
    snippets_dir = root / "docs" / "snippets"
    errors, shown = check_pages(root, snippets_dir)
    file_errors, runnable = check_files(snippets_dir, shown)
    errors += file_errors
    for error in errors:
        print(f"FAILED {error}")

    os.makedirs(args.scratch, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=args.scratch) as scratch:
        runner = Runner(args, scratch)
        checkable = [n for n in runnable if expected_output_file(snippets_dir, n).is_file()]
        with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
            results = list(pool.map(runner.check, checkable))
    for _, text in results:
        print(text)
    failed = len(errors) + sum(1 for status, _ in results if status == "FAILED")
    skipped = sum(1 for status, _ in results if status == "SKIPPED")
    passed = sum(1 for status, _ in results if status == "ok")
    print(f"snippets: {passed} ok, {skipped} skipped, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
