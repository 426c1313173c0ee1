#!/usr/bin/env python3
"""The documents made from the programs list everything their help lists.

Every option that `tavrim-cli --help` and `tavrim-cli COMMAND --help` print
must stand in the manual page's section of that command and be offered by
the bash completion after that command; every command likewise. The window's
manual page, made from `tavrim --help` without a display, must list every
option of it.

    documents_test.py --cli PATH --documents DIR [--window PATH]
"""
import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import unittest

ARGS = None

OPTION_LINE = re.compile(r"^ {2,4}(-[^ ]*)")
CHOICES = re.compile(r"^ {2,4}(--[a-z0-9-]+) TEXT:\{([^}]*)\}")


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=120, **kwargs)


def help_text(*command):
    result = run([ARGS.cli, *command, "--help"])
    assert result.returncode == 0, (command, result.stderr)
    return result.stdout


def options_in_help(text):
    """Option names of a CLI11 help, option groups included: -h, --help, ..."""
    names = []
    for line in text.splitlines():
        match = OPTION_LINE.match(line)
        if match:
            names += match.group(1).split(",")
    return names


def commands_in_help(text):
    lines = text.splitlines()
    start = lines.index("Subcommands:") + 1
    return [line.split()[0] for line in lines[start:] if line.startswith("  ") and line.strip()]


def man_sections(path):
    """{"": top-level OPTIONS, command: its .SS section}, roff hyphens unescaped."""
    sections, current = {}, None
    with open(path, encoding="utf-8") as page:
        for line in page:
            line = re.sub(r"\\f[BIRP]", "", line.rstrip("\n")).replace("\\-", "-")
            if line.startswith(".SH "):
                current = "" if line == ".SH OPTIONS" else None
            elif line.startswith(".SS "):
                current = line[4:]
            elif current is not None:
                sections.setdefault(current, "")
                sections[current] += line + "\n"
    return sections


def named(text, name):
    return re.search(r"(?<![\w-])" + re.escape(name) + r"(?![\w-])", text) is not None


def completions(cases):
    """For each list of words typed so far (the last one being completed),
    what the completion offers, in one bash process."""
    script = [f"source {shlex.quote(os.path.join(ARGS.documents, 'tavrim-cli.bash-completion'))} || exit 1"]
    for words in cases:
        script.append("COMP_WORDS=(" + " ".join(shlex.quote(w) for w in words) + ")")
        script.append(f"COMP_CWORD={len(words) - 1}")
        script.append("COMPREPLY=(); _tavrim_cli")
        script.append('echo "${COMPREPLY[*]}"')
    result = run(["bash", "--norc", "-c", "\n".join(script)], cwd=ARGS.documents)
    assert result.returncode == 0, result.stderr
    return [line.split() for line in result.stdout.splitlines()]


class ToolPages(unittest.TestCase):
    def setUp(self):
        self.top = help_text()
        self.commands = commands_in_help(self.top)
        self.helps = {c: help_text(c) for c in self.commands}

    def test_help_lists_the_commands_and_options_it_should(self):
        # The parsing below must see what a user sees, or the test proves nothing.
        self.assertIn("star", self.commands)
        self.assertIn("--digits", options_in_help(self.helps["star"]))
        self.assertIn("--jsonl", options_in_help(self.helps["export"]))  # inside an option group

    def test_man_page_has_every_command_and_option(self):
        sections = man_sections(os.path.join(ARGS.documents, "tavrim-cli.1"))
        for name in options_in_help(self.top):
            self.assertTrue(named(sections[""], name), f"tavrim-cli.1 lacks {name}")
        for command, text in self.helps.items():
            self.assertIn(command, sections, f"tavrim-cli.1 lacks the command {command}")
            for name in options_in_help(text):
                self.assertTrue(named(sections[command], name), f"tavrim-cli.1 lacks {command} {name}")

    def test_completion_offers_every_command_and_option(self):
        cases = [["tavrim-cli", ""]] + [["tavrim-cli", c, ""] for c in self.commands]
        offered = completions(cases)
        for name in self.commands + options_in_help(self.top):
            self.assertIn(name, offered[0], f"the completion does not offer {name}")
        for (command, text), words in zip(self.helps.items(), offered[1:]):
            for name in options_in_help(text):
                self.assertIn(name, words, f"the completion does not offer {command} {name}")

    def test_completion_offers_the_choices_and_files_a_value_takes(self):
        cases, expected = [], []
        for command, text in self.helps.items():
            for line in text.splitlines():
                match = CHOICES.match(line)
                if match:
                    cases.append(["tavrim-cli", command, match.group(1), ""])
                    expected.append(sorted(match.group(2).split(",")))
        self.assertTrue(cases, "no option with choices found in the help")
        cases.append(["tavrim-cli", "star", "--png", "tavrim-c"])
        expected.append(["tavrim-cli.1", "tavrim-cli.bash-completion"])
        for words, offered, wanted in zip(cases, completions(cases), expected):
            self.assertEqual(sorted(offered), wanted, words)

    @unittest.skipUnless(shutil.which("groff"), "groff is not installed")
    def test_pages_format_without_warnings(self):
        # The window's page exists only where the window is built.
        for page in ("tavrim-cli.1", "tavrim.1") if ARGS.window else ("tavrim-cli.1",):
            result = run(["groff", "-man", "-Tascii", "-ww", "-z", os.path.join(ARGS.documents, page)])
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr, "", page)


def window_help():
    """What `tavrim --help` prints without a display, or None when it cannot."""
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    result = run([ARGS.window, "--help"], env=environment)
    return result.stdout if result.returncode == 0 else None


def window_options(text):
    """Option names of help lines such as "  -h, --help   print ..." and "  --lang ru|en  ..."."""
    names = []
    for line in text.splitlines():
        match = re.match(r"^ {2,}(-\S.*?) {2,}\S", line)
        if match:
            names += match.group(1).replace(", ", ",").split(" ")[0].split(",")
    return names


class WindowPage(unittest.TestCase):
    def help_text(self):
        if not ARGS.window:
            self.skipTest("the window is not built")
        text = window_help()
        self.assertIsNotNone(text, "tavrim --help fails without a display")
        return text

    def test_man_page_has_every_option_of_the_help(self):
        names = window_options(self.help_text())
        for name in ("-h", "--help", "--version", "--explore", "--lang"):
            self.assertIn(name, names)
        sections = man_sections(os.path.join(ARGS.documents, "tavrim.1"))
        for name in names:
            self.assertTrue(named(sections[""], name), f"tavrim.1 lacks {name}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--documents", required=True)
    parser.add_argument("--window")
    ARGS, rest = parser.parse_known_args()
    ARGS.documents = os.path.abspath(ARGS.documents)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
