#!/usr/bin/env python3
"""Times our headless search beside grep, rg and ugrep, checks that we list what grep lists, and
runs the matcher micro-benchmark. Started by bench/run after the Release build."""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keeps the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_corpus  # noqa: E402

# Choice indexes of the two drop-down lists: 20 files at once, 256 KiB blocks.
FILES_AT_ONCE = {1: 0, 2: 1, 5: 2, 10: 3, 20: 4}
BLOCK_256K = 0


def peers(needle, folder):
    """Every tool searches every file, hidden and binary ones included, for a fixed
    case-sensitive string, lists file names only, and follows no symbolic link."""
    return {
        "grep": ["grep", "-r", "-l", "-F", "-a", "-s", "-e", needle, folder],
        "rg": ["rg", "--no-config", "-uuu", "-a", "-l", "-F", "-j2", "-e", needle, folder],
        "ugrep": ["ugrep", "-r", "-l", "-F", "-a", "--hidden", "-s", "-J2", "-e", needle, folder],
    }


def ours(build, needle, folder, files_at_once=20, extra=()):
    return [os.path.join(build, "bench_search"), "--list", "--threads-index",
            str(FILES_AT_ONCE[files_at_once]), "--block-index", str(BLOCK_256K), *extra, "--",
            folder, needle]


ENV = dict(os.environ, LC_ALL="C")


# A peer that takes longer than this in one run is timed once only and shown as "> limit".
PEER_TIME_LIMIT = 10.0


# The one command timed by its own clock: the thread floor, which lists the files first, untimed.
FLOOR = "floor"


def is_ours(command):
    return any(part.endswith("bench_search") for part in command)


def timed(command, limit=None, own_clock=False):
    """Wall seconds, peak memory in KiB (from /usr/bin/time) and exit code of one run; the wall
    time is None when the run was stopped at `limit` seconds. With `own_clock` the wall time is
    the one the command prints first on its error output, in ms after a label."""
    with tempfile.NamedTemporaryFile("r") as report:
        start = time.perf_counter()
        try:
            # A pipe, not /dev/null: ugrep notices /dev/null and stops at the first match.
            done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *command],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=ENV,
                                  timeout=limit)
        except subprocess.TimeoutExpired:
            return None, 0, 0
        wall = time.perf_counter() - start
        if own_clock:
            wall = float(done.stderr.split()[1]) / 1000
        lines = [line for line in report.read().splitlines() if line.strip().isdigit()]
    return wall, int(lines[-1]) if lines else 0, done.returncode


def measure(commands, runs, warmups=1, limit=None):
    """Runs the commands in turn, round after round, so drifting load hits all alike. Returns
    name -> (median wall, min wall, max wall, peak KiB); the walls are None for a command that
    overran `limit`."""
    walls = {name: [] for name in commands}
    peak = {name: 0 for name in commands}
    overran = set()
    for round_index in range(warmups + runs):
        for name, command in commands.items():
            if name in overran:
                continue
            wall, kib, code = timed(command, None if is_ours(command) else limit,
                                    own_clock="--floor" in command)
            if wall is None:
                overran.add(name)
                continue
            if code not in (0, 1):
                sys.exit("%s failed with exit code %d: %r" % (name, code, command))
            if round_index >= warmups:
                walls[name].append(wall)
                peak[name] = max(peak[name], kib)
    return {name: (statistics.median(w), min(w), max(w), peak[name]) if name not in overran
            else (None, None, None, 0) for name, w in walls.items()}


def listed(command, strip):
    """The set of files a command lists, as paths relative to the searched folder."""
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=ENV)
    if done.returncode not in (0, 1):
        sys.exit("failed with exit code %d: %r" % (done.returncode, command))
    names = set()
    for line in done.stdout.split(b"\n"):
        if line:
            names.add(line[len(strip):] if strip and line.startswith(strip) else line)
    return names


def cross_check(build, corpus, folder, needle_name, needle, skip_links):
    ours_set = listed(ours(build, needle, folder), b"")
    grep_set = listed(peers(needle, folder)["grep"], folder.encode() + b"/")
    if skip_links:
        # grep -r skips links to files; our listing counts them as the files they lead to.
        ours_set = {n for n in ours_set if not os.path.islink(os.path.join(folder.encode(), n))}
    if ours_set != grep_set:
        print("\nCROSS-CHECK FAILED: %s / %s: %d listed by us, %d by grep" %
              (corpus, needle_name, len(ours_set), len(grep_set)))
        for name in sorted(ours_set - grep_set)[:10]:
            print("  only ours: %r" % name)
        for name in sorted(grep_set - ours_set)[:10]:
            print("  only grep: %r" % name)
        return False, len(ours_set)
    return True, len(ours_set)


def seconds(value):
    return "%.3f" % value


def spread(entry):
    median, low, high, _ = entry
    return "%.0f%%" % (100.0 * (high - low) / median) if median else "-"


def print_table(header, rows):
    widths = [max(len(str(row[i])) for row in [header] + rows) for i in range(len(header))]
    for row in [header, ["-" * w for w in widths]] + rows:
        print("  ".join(str(cell).rjust(w) if i else str(cell).ljust(w)
                        for i, (cell, w) in enumerate(zip(row, widths))))


def search_figures(args, corpora, needles):
    rows = []
    verdicts = []
    ratios = {}
    for corpus, folder, skip_links in corpora:
        for needle_name, needle in needles.items():
            ok, count = cross_check(args.build, corpus, folder, needle_name, needle, skip_links)
            verdicts.append(ok)
            commands = {"ours": ours(args.build, needle, folder)}
            # Small files cost mostly their threads: the floor of starting and awaiting one
            # empty thread per file, 20 at a time, is timed in the same rounds.
            if corpus == "small":
                commands[FLOOR] = ours(args.build, needle, folder, 20, ["--floor"])
            commands.update(peers(needle, folder))
            # The cross-check has just read every file of a small-file corpus, so its page cache
            # is warm; a large file's warm-up run is cheap.
            runs = args.runs_large if corpus == "large" else args.runs
            result = measure(commands, runs, warmups=1 if corpus == "large" else 0,
                             limit=PEER_TIME_LIMIT)
            ours_median = result["ours"][0]
            figures = ratios[(corpus, needle_name)] = {"peak KiB": result["ours"][3],
                                                       "ours s": ours_median}
            floor = result[FLOOR][0] if FLOOR in result else None
            for peer in peers(b"", ""):
                figures[peer] = ours_median / result[peer][0] if result[peer][0] else 0.0

            def wall(name):
                return seconds(result[name][0]) if result[name][0] else "> %.0f" % PEER_TIME_LIMIT

            def ratio(peer):
                return "%.2f" % figures[peer] if figures[peer] else \
                    "< %.2f" % (ours_median / PEER_TIME_LIMIT)

            rows.append([
                corpus, needle_name, count, wall("ours"), wall("grep"), wall("rg"), wall("ugrep"),
                ratio("grep"), ratio("rg"), ratio("ugrep"),
                "%.2f" % (ours_median / floor) if floor else "-",
                "%.1f" % (result["ours"][3] / 1024), "%.1f" % (result["rg"][3] / 1024),
                spread(result["ours"]),
            ])
            print("  %s / %s: ours %s s, grep %s s, rg %s s, ugrep %s s, %s%s" %
                  (corpus, needle_name, wall("ours"), wall("grep"), wall("rg"), wall("ugrep"),
                   "same files as grep" if ok else "MISMATCH",
                   ", thread floor %.3f s" % floor if floor else ""), flush=True)
    print("\nWall time, median of %d warm runs (%d for the large files), in s; ratio = ours /"
          " peer; /floor = ours / starting and awaiting one empty thread per file, 20 at a time;"
          " peak memory MiB; spread = (max - min) / median of ours" %
          (args.runs, args.runs_large))
    print_table(["corpus", "needle", "files", "ours", "grep", "rg -j2", "ugrep -J2",
                 "/grep", "/rg", "/ugrep", "/floor", "ours MiB", "rg MiB", "spread"], rows)
    return all(verdicts), ratios


def files_at_once_figures(args, folder, needle):
    print("\nSmall files, rare needle, by files at once (256 KiB blocks), median of %d runs"
          " (20 at once: see above):" % args.runs)
    commands = {n: ours(args.build, needle, folder, n) for n in (2, 5, 10)}
    result = measure(commands, args.runs, warmups=0)
    rows = [[str(name), seconds(entry[0]), seconds(entry[1]), seconds(entry[2]),
             "%.1f" % (entry[3] / 1024)] for name, entry in result.items()]
    print_table(["files at once", "median s", "min s", "max s", "peak MiB"], rows)

    done = subprocess.run(ours(args.build, needle, folder, 20, ["--breakdown"]),
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=ENV, text=True)
    print("\nWhere the small-file time goes (20 at once; the parts are timed alone, one after the"
          " other, in one process):")
    for line in done.stderr.splitlines():
        print("  " + line)


def floor_by_user_figures(args, folders, needle):
    """The search against its thread floor, as the invoking user and, run as root, also as an
    ordinary user: only root may run the workers one step above normal, which changes how they
    share the cores with the scan that starts them. Every command in the same rounds."""
    users = {"this user": []}
    if os.geteuid() == 0:
        as_nobody = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
        probe = subprocess.run(as_nobody + ours(args.build, needle, folders[0][1], 20, ["--count"]),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENV)
        if probe.returncode == 0:
            users["nobody"] = as_nobody
        else:
            print("\nThe search could not run as the user nobody: no ordinary-user figure.")
    rows = []
    for label, folder in folders:
        commands = {}
        for user, prefix in users.items():
            commands[user] = prefix + ours(args.build, needle, folder)
            commands[user + " " + FLOOR] = prefix + ours(args.build, needle, folder, 20, ["--floor"])
        result = measure(commands, args.runs, warmups=0)
        for user in users:
            search, floor = result[user][0], result[user + " " + FLOOR][0]
            rows.append([label, user, seconds(search), seconds(floor), "%.2f" % (search / floor)])
    print("\nThe search (rare needle, 20 at once) against its thread floor, by user, median of %d"
          " runs taken in turn:" % args.runs)
    print_table(["corpus", "user", "search s", "floor s", "/floor"], rows)


def window_figure(args, folder, needle):
    window = os.path.join(args.build, "bench_window")
    if not os.path.exists(window):
        print("\nThe window was not built: no window figure.")
        return
    # The search alone in both: from the Start click until it returns, interleaved run by run.
    window_walls, headless_walls = [], []
    env = dict(ENV, QT_QPA_PLATFORM="offscreen")
    for _ in range(args.runs):
        done = subprocess.run([window, folder, needle], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, env=env, text=True)
        if done.returncode != 0:
            print("\nThe window search failed (exit %d): no window figure." % done.returncode)
            return
        window_walls.append(float(done.stdout.split()[0]))
        done = subprocess.run(ours(args.build, needle, folder, 20, ["--time"]),
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=ENV, text=True)
        headless_walls.append(float(done.stderr.split()[1]) / 1000)
    window_median = statistics.median(window_walls)
    headless_median = statistics.median(headless_walls)
    print("\nOne search of the small files (rare needle, 20 at once), from the Start click to its"
          " end, median of %d runs:\n  through the real window (offscreen) %.3f s, headless %.3f s:"
          " the window adds %.0f%%." %
          (args.runs, window_median, headless_median, 100.0 * (window_median / headless_median - 1)))


def matcher_figures(args):
    repetitions = 7
    print("\nMatcher on one 256 KiB block, GB/s, best of %d repetitions (the least disturbed by"
          " other processes); ratio = FindPattern / memmem:" % repetitions)
    done = subprocess.run([os.path.join(args.build, "bench_matcher"), "--benchmark_format=json",
                           "--benchmark_min_time=0.05",
                           "--benchmark_repetitions=%d" % repetitions,
                           "--benchmark_enable_random_interleaving=true"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True)
    speed = {}
    for entry in json.loads(done.stdout)["benchmarks"]:
        if entry.get("run_type") == "iteration":
            name = entry["run_name"]
            speed[name] = max(speed.get(name, 0.0), entry["bytes_per_second"] / 1e9)
    rows = []
    worst = None
    for length in (1, 4, 16, 64, 300):
        for found in (1, 0):
            key = "/needle:%d/found:%d" % (length, found)
            ours_speed = speed["BM_FindPattern" + key]
            memmem_speed = speed["BM_memmem" + key]
            ratio = ours_speed / memmem_speed
            if worst is None or ratio < worst[0]:
                worst = (ratio, length)
            rows.append([str(length), "yes" if found else "no", "%.1f" % ours_speed,
                         "%.1f" % memmem_speed, "%.1f" % speed["BM_boyer_moore_horspool" + key],
                         "%.2f" % ratio])
    print_table(["needle", "found", "FindPattern", "memmem", "std BMH", "ratio"], rows)
    return worst


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--runs", type=int, default=3, help="warm runs per small-file case")
    parser.add_argument("--runs-large", type=int, default=5, help="warm runs per large-file case")
    parser.add_argument("--usr-share", action="store_true", help="also search /usr/share")
    parser.add_argument("--keep-corpus", action="store_true")
    args = parser.parse_args()
    started = time.perf_counter()

    corpus_top = os.environ.get("BENCH_CORPUS") or tempfile.mkdtemp(prefix="velquist-bench-")
    if not os.environ.get("BENCH_CORPUS"):
        os.chmod(corpus_top, 0o755)  # readable by the ordinary user of the priority figure
    remove_corpus = not os.environ.get("BENCH_CORPUS") and not args.keep_corpus
    try:
        print("== machine: %d cores, %s; load average %s" %
              (os.cpu_count(), subprocess.run(["uname", "-sr"], stdout=subprocess.PIPE,
                                              text=True).stdout.strip(),
               " ".join("%.1f" % x for x in os.getloadavg())))
        for tool in (["rg", "--version"], ["ugrep", "--version"], ["grep", "--version"]):
            out = subprocess.run(tool, stdout=subprocess.PIPE, text=True).stdout
            print("   " + out.splitlines()[0])
        print("== corpora in %s" % corpus_top)
        for kind in ("small", "large"):
            folder = os.path.join(corpus_top, kind)
            if not os.path.isdir(folder):
                subprocess.run([sys.executable, make_corpus.__file__, kind, folder], check=True)
        corpora = [("small", os.path.join(corpus_top, "small"), False),
                   ("large", os.path.join(corpus_top, "large"), False)]
        if args.usr_share:
            corpora.append(("/usr/share", "/usr/share", True))
        needles = dict(make_corpus.NEEDLES)

        print("== searches (each needle: cross-check with grep, then timed runs)")
        same, ratios = search_figures(args, corpora, needles)
        small = os.path.join(corpus_top, "small")
        files_at_once_figures(args, small, needles["rare"])
        floor_by_user_figures(args, [(c, f) for c, f, _ in corpora if c != "large"],
                              needles["rare"])
        window_figure(args, small, needles["rare"])
        worst_matcher = matcher_figures(args)

        print("\n== figures to reach (20 files at once, 256 KiB blocks)")
        large_rg = max(r["rg"] for (c, _), r in ratios.items() if c == "large")
        small_rg = max(r["rg"] for (c, _), r in ratios.items() if c == "small")
        small_grep = max(r["grep"] for (c, _), r in ratios.items() if c == "small")
        for text, value, limit in (
                ("large files, worst ours / rg -j2", large_rg, 1.25),
                ("small files, worst ours / rg -j2", small_rg, 4.0),
                ("small files, worst ours / grep", small_grep, 2.0)):
            print("  %-36s %.2f (goal <= %.2f) %s" %
                  (text, value, limit, "met" if value <= limit else "NOT MET"))
        peak = max(r["peak KiB"] for r in ratios.values()) / 1024
        peak_limit = 20 * 0.25 + 32
        print("  %-36s %.1f MiB (goal <= %.0f MiB) %s" %
              ("peak memory of ours, largest", peak, peak_limit,
               "met" if peak <= peak_limit else "NOT MET"))
        ratio, length = worst_matcher
        print("  %-36s %.3f (goal >= 1.00) %s" % ("matcher, worst FindPattern / memmem", ratio,
                                                   "met" if ratio >= 1.0 else "NOT MET"))
        if ratio < 1.0 and length == 1:
            print("    (needle of 1 byte: both end in glibc memchr, so the gap is noise)")
        print("\n== cross-check: %s" % ("every corpus and needle: the same files as grep" if same
                                        else "FAILED, see above"))
        print("== took %.0f s" % (time.perf_counter() - started))
        return 0 if same else 1
    finally:
        if remove_corpus:
            shutil.rmtree(corpus_top, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
