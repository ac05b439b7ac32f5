#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The bash completion of qel-cli and qel: every command, every option of each command as
its --help lists them, and the values of options in both forms (--opt VALUE, --opt=VALUE).

usage: completion.py CLI COMPLETION_DIR WORKDIR
"""
import os
import re
import shutil
import subprocess
import sys

problems = []


def complete(script, function, words, cwd):
    """COMPREPLY of `function` for the command line `words`, the last one being typed."""
    line = " ".join("'" + w.replace("'", "'\\''") + "'" for w in words)
    program = (f"source '{script}'\nCOMP_WORDS=({line})\nCOMP_CWORD={len(words) - 1}\n"
               f"{function}\nprintf '%s\\n' \"${{COMPREPLY[@]}}\"\n")
    done = subprocess.run(["bash", "--norc", "--noprofile", "-c", program], cwd=cwd,
                          capture_output=True, text=True)
    if done.returncode != 0 or done.stderr:
        problems.append(f"{words}: bash: {done.returncode} {done.stderr}")
    return sorted(w for w in done.stdout.split("\n") if w)


def main():
    cli, folder, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "plans"))
    for name in ("a.qel", "b.qel", "prices.prc", "notes.txt", "model.ifc", "book.xlsx"):
        open(os.path.join(work, name), "w").close()
    folder = os.path.abspath(folder)
    script = os.path.join(folder, "qel-cli")

    listing = subprocess.run([cli, "--help"], capture_output=True, text=True).stdout
    commands = re.findall(r"^  ([a-z-]+(?: [a-z]+)?)(?= |$)",
                          listing.split("\ncommands:\n")[1].split("\n\n")[0], re.M)
    firsts = sorted({c.split()[0] for c in commands} | {"--help", "--version"})
    got = complete(script, "_qel_cli", ["qel-cli", ""], work)
    if got != firsts:
        problems.append(f"commands: {got}, --help lists {firsts}")
    for command in commands:
        words = command.split()
        if len(words) == 2:
            got = complete(script, "_qel_cli", ["qel-cli", words[0], words[1][:1]], work)
            if words[1] not in got:
                problems.append(f"'{words[0]} {words[1][:1]}' gives {got}, not {words[1]}")
        text = subprocess.run([cli, *words, "--help"], capture_output=True, text=True).stdout
        options = sorted(set(re.findall(r"^  (--[a-z-]+)", text, re.M)))
        got = complete(script, "_qel_cli", ["qel-cli", *words, "--"], work)
        if got != options:
            problems.append(f"{command} --: {got}, --help lists {options}")

    cases = [
        (["qel-cli", "prices", ""], ["--help", "check", "update"]),
        (["qel-cli", "run", ""], ["a.qel", "b.qel", "plans"]),
        (["qel-cli", "run", "a.qel", "--prices", ""], ["plans", "prices.prc"]),
        (["qel-cli", "run", "a.qel", "--language", ""], ["en", "fr", "nl", "pl"]),
        (["qel-cli", "run", "a.qel", "--language", "=", ""], ["en", "fr", "nl", "pl"]),
        (["qel-cli", "run", "a.qel", "--rank-by", "=", "c"], ["carbon", "cost"]),
        (["qel-cli", "run", "--language=fr", "a.qel", "--qu"], ["--quiet"]),
        (["qel-cli", "run", "a.qel", "--detailed", ""], []),
        (["qel-cli", "run", "a.qel", "--de"], ["--detailed", "--detailed-report"]),
        (["qel-cli", "hall", "--snow", ""], ["0.5", "1.0"]),
        (["qel-cli", "hall", "--fire", "r"], ["r30", "r60"]),
        (["qel-cli", "export", "a.qel", "--beam", "A1-B1", "n"], ["notes.txt"]),
        (["qel-cli", "ifc", ""], ["a.qel", "b.qel", "plans"]),
        (["qel-cli", "ifc", "a.qel", "--case", "2", ""], ["model.ifc", "plans"]),
        (["qel-cli", "run", "a.qel", "--xlsx", ""], ["book.xlsx", "plans"]),
        (["qel-cli", "tables", "generate", ""], ["plans"]),
        (["qel-cli", "startup-check", "--profile", ""], ["plans"]),
        (["qel-cli", "prices", "check", "p"], ["plans", "prices.prc"]),
        (["qel-cli", "prices", "update", "--take", "France", "--h"], ["--help", "--host"]),
    ]
    for words, expected in cases:
        got = complete(script, "_qel_cli", words, work)
        if got != expected:
            problems.append(f"{words}: {got}, expected {expected}")
    for words, expected in ((["qel", ""], ["a.qel", "b.qel", "plans"]),
                            (["qel", "--v"], ["--version"])):
        got = complete(os.path.join(folder, "qel"), "_qel", words, work)
        if got != expected:
            problems.append(f"{words}: {got}, expected {expected}")

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
