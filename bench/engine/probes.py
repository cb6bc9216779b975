#!/usr/bin/env python3
"""Probes of the engine's honesty and limits: unusual but valid problems, each run through the
real calvara-solver on two cores, with one table line per probe.

    bench/engine/probes.py [--build build/release] [--cores 0,1] [--only NAME ...]
    bench/engine/probes.py --write DIR [--only NAME ...]   # the problems as files, no run

Probes:
- pause-0: mz-medium with "Folga máxima para tempos seguidos" at 0 (its pauses are 5 min);
- teacher-max-2: mz-small with every teacher's own daily maximum at 2;
- hall-11-in-10, hall-16-in-15: one class whose one-period lessons have teachers free only in
  the first periods of each day (fewer such periods than lessons);
- large-x100, large-x390: mz-large copied 100 and 390 times into one school (14 and 56 MB),
  time limit 10 s, and again with the stop file created after 3 s (and, for the larger, 1 s
  and 3 s after the engine announced its search: while it builds its first timetable and once
  it has one);
- large-x50-30s: mz-large copied 50 times (3,000 classes), time limit 30 s;
- exact-memory-3000: 3,000 classes whose least unplaced periods (one per class) no counting
  bound sees, so that the exact phase must prove them; -joined: the same with every class's
  double in one special room of capacity 3,000, which makes the school one part;
- oversized-lesson: mz-small with one lesson of 100,000,000 periods;
- closed-pipe: mz-medium with the reader of the progress stream gone at once.

For the probes whose reasons carry advice, each distinct first advice is read back from the
reasons' text, applied alone to the problem as a school would change its data, and the problem
solved again ("after advice": how many of the lessons whose reason gave that advice then have
every period placed).
"""

import argparse
import copy
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def load(bench, name):
    with open(os.path.join(bench, name + ".problem.json"), encoding="utf-8") as f:
        return json.load(f)


def copies(problem, n):
    """The school n times over in one problem: days and shifts shared, everything else copied
    with its own ids and names."""
    out = {"days": problem["days"], "shifts": problem["shifts"], "subjects": [], "rooms": [],
           "classes": [], "teachers": [], "lessons": [], "fixed": [],
           "settings": dict(problem["settings"])}
    for k in range(n):
        tag = "#%d" % k
        out["rooms"] += [dict(r, id=r["id"] + tag, name=r["name"] + " " + tag)
                         for r in problem["rooms"]]
        out["subjects"] += [dict(s, id=s["id"] + tag, room=s["room"] and s["room"] + tag)
                            for s in problem["subjects"]]
        out["classes"] += [dict(c, id=c["id"] + tag, name=c["name"] + " " + tag)
                           for c in problem["classes"]]
        out["teachers"] += [dict(t, id=t["id"] + tag, name=t["name"] + " " + tag)
                            for t in problem["teachers"]]
        out["lessons"] += [dict(l, id=l["id"] + tag, **{"class": l["class"] + tag},
                                subject=l["subject"] + tag,
                                teacher=l["teacher"] and l["teacher"] + tag)
                           for l in problem["lessons"]]
        out["fixed"] += [dict(f, lesson=f["lesson"] + tag) for f in problem["fixed"]]
    return out


def hall(lessons, free_periods, days=5, periods=6):
    """One class with `lessons` one-period lessons, each with its own teacher, free only in the
    first `free_periods` periods of each day."""
    shift = {"id": "M", "name": "Manhã",
             "periods": [{"start": 420 + 50 * p, "end": 465 + 50 * p} for p in range(periods)]}
    busy = [[d, "M", p] for d in range(days) for p in range(free_periods, periods)]
    return {
        "days": ["Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"][:days],
        "shifts": [shift],
        "subjects": [{"id": "S%d" % i, "name": "Disciplina %d" % (i + 1), "maxPerDay": None,
                      "double": False, "room": None, "pref": "none"} for i in range(lessons)],
        "rooms": [],
        "classes": [{"id": "A", "name": "7.ª A", "shift": "M"}],
        "teachers": [{"id": "T%d" % i, "name": "Professor %d" % (i + 1), "maxPerWeek": None,
                      "maxPerDay": None, "unavailable": busy} for i in range(lessons)],
        "lessons": [{"id": "L%d" % i, "class": "A", "subject": "S%d" % i, "teacher": "T%d" % i,
                     "hours": 1, "roomHours": None} for i in range(lessons)],
        "fixed": [],
        "settings": {"maxPerDayDefault": 2, "teacherMaxPerDay": 6, "teacherMaxPerWeek": 30,
                     "maxGapConsecutive": 10, "timeLimit": 60, "seed": 1},
    }


def exact_memory(classes, joined=False):
    """`classes` classes, each with three teachers of its own: a double lesson whose teacher is
    free only in the 1.st–2.nd and 4.th–5.th periods of Monday, and two one-period lessons whose
    teachers are free only in the 2.nd and in the 4.th period: in every class one period must
    stay out, which no counting bound sees (they count the double's periods as two singles).
    `joined`: every double held in one special room that takes all the classes at once, so that
    the school is one part for the exact phase."""
    shift = {"id": "M", "name": "Manhã",
             "periods": [{"start": 420 + 50 * p, "end": 465 + 50 * p} for p in range(6)]}
    free_only = lambda periods: [[d, "M", p] for d in range(5) for p in range(6)
                                 if not (d == 0 and p in periods)]
    out = {"days": ["Segunda", "Terça", "Quarta", "Quinta", "Sexta"], "shifts": [shift],
           "subjects": [{"id": "D", "name": "Educação Física", "maxPerDay": 2, "double": True,
                         "room": "P" if joined else None, "pref": "none"},
                        {"id": "S1", "name": "Português", "maxPerDay": None, "double": False,
                         "room": None, "pref": "none"},
                        {"id": "S2", "name": "Matemática", "maxPerDay": None, "double": False,
                         "room": None, "pref": "none"}],
           "rooms": [{"id": "P", "name": "Pavilhão", "capacity": classes}] if joined else [],
           "classes": [], "teachers": [], "lessons": [], "fixed": [],
           "settings": {"maxPerDayDefault": 2, "teacherMaxPerDay": 6, "teacherMaxPerWeek": 30,
                        "maxGapConsecutive": 10, "timeLimit": 60, "seed": 1}}
    for c in range(classes):
        cid = "C%d" % c
        out["classes"].append({"id": cid, "name": "%d.ª %s" % (c % 12 + 1, c), "shift": "M"})
        for sub, periods in (("D", (0, 1, 3, 4)), ("S1", (1,)), ("S2", (3,))):
            tid = "%s-%s" % (sub, cid)
            out["teachers"].append({"id": tid, "name": "Professor %s %d" % (sub, c),
                                    "maxPerWeek": None, "maxPerDay": None,
                                    "unavailable": free_only(periods)})
            out["lessons"].append({"id": "L-%s-%s" % (sub, cid), "class": cid, "subject": sub,
                                   "teacher": tid, "hours": 2 if sub == "D" else 1,
                                   "roomHours": None})
    return out


def hwm_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def cpu_seconds(pid):
    """User and system time of a process so far (still readable once it has exited, until it is
    reaped)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError, ValueError):
        return None


def exited(pid):
    """Whether the process has ended, without reaping it."""
    return os.waitid(os.P_PID, pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is not None


def run(solver, problem, cores, work, stop_after=None, close_pipe=False, in_search=False):
    """One run of the engine; returns wall time, stop delay, exit status, result and progress.
    The stop file is created `stop_after` seconds after the start, or with `in_search` that long
    after the engine announced its search."""
    pin, pout, stop = (os.path.join(work, n) for n in ("p.json", "r.json", "stop"))
    for path in (pout, stop):
        if os.path.exists(path):
            os.remove(path)
    with open(pin, "w", encoding="utf-8") as f:
        json.dump(problem, f, ensure_ascii=False)
    cmd = ["taskset", "-c", cores, solver, "--input", pin, "--output", pout, "--stop-file", stop]
    t0 = time.monotonic()
    proc = subprocess.Popen(cmd, stderr=subprocess.PIPE, text=True)
    lines = []
    if close_pipe:
        proc.stderr.close()
    else:
        reader = threading.Thread(target=lambda: lines.extend(proc.stderr))
        reader.start()
    stopped_at = cpu_at_stop = None
    peak_kb = 0
    searching = lambda: any('"stage":"search"' in line for line in lines)
    if stop_after is not None:
        while in_search and not exited(proc.pid) and not searching():
            peak_kb = max(peak_kb, hwm_kb(proc.pid))
            time.sleep(0.01)
        t_from = time.monotonic() if in_search else t0
        while not exited(proc.pid) and time.monotonic() - t_from < stop_after:
            peak_kb = max(peak_kb, hwm_kb(proc.pid))
            time.sleep(0.01)
        if not exited(proc.pid):
            with open(stop, "w") as f:
                f.write("parar")
            stopped_at = time.monotonic()
            cpu_at_stop = cpu_seconds(proc.pid)
    # Peak memory from the engine's own VmHWM: the rusage of a child forked from this (large)
    # process would count this process's pages too.
    while not exited(proc.pid):
        peak_kb = max(peak_kb, hwm_kb(proc.pid))
        time.sleep(0.005)
    end = time.monotonic()
    cpu_at_end = cpu_seconds(proc.pid)
    status = proc.wait()
    if not close_pipe:
        reader.join()
    result = None
    if os.path.exists(pout):
        with open(pout, encoding="utf-8") as f:
            result = json.load(f)
    attempts = set()
    for line in lines:
        try:
            rec = json.loads(line)
        except ValueError:
            continue
        if rec.get("phase") == "heuristic" and "attempts" in rec:
            attempts.add(rec["attempts"])
    # The processor time the engine used after the stop: what the delay would be on two cores of
    # its own if that work kept both busy, and at most on one.
    cpu_after = (cpu_at_end - cpu_at_stop
                 if cpu_at_stop is not None and cpu_at_end is not None else None)
    return {"wall": end - t0, "stop_delay": stopped_at and end - stopped_at, "cpu_after": cpu_after,
            "exit": status, "result": result, "peak_mb": peak_kb / 1024,
            "totals": sorted(attempts)}


def placed(problem, result):
    total = sum(l["hours"] for l in problem["lessons"])
    done = sum(p["length"] for p in (result or {}).get("placements", []))
    return "%d/%d" % (done, total)


def with_settings(problem, **values):
    out = copy.deepcopy(problem)
    out["settings"].update(values)
    return out


def each_teacher(problem, **values):
    out = copy.deepcopy(problem)
    for t in out["teachers"]:
        t.update(values)
    return out


def oversized(small):
    out = copy.deepcopy(small)
    out["lessons"][0]["hours"] = 100_000_000
    return out


def large(bench, n):
    out = copies(load(bench, "mz-large"), n)
    out["settings"]["timeLimit"] = 10
    return out


def by_name(items, name):
    return [x for x in items if x["name"] == name]


def extend_shift(shift, periods):
    ps = shift["periods"]
    while len(ps) < periods:
        pause = ps[-1]["start"] - ps[-2]["end"] if len(ps) > 1 else 5
        start = ps[-1]["end"] + pause
        ps.append({"start": start, "end": start + ps[-1]["end"] - ps[-1]["start"]})


# The advice the engine gives, as the change a school makes to its data.
ADVICE = [
    (r"aumente a «Folga máxima para tempos seguidos» para (\d+) min",
     lambda p, v: p["settings"].update(maxGapConsecutive=int(v))),
    (r"desligue «Tempos duplos» da disciplina (.+?) \(Disciplinas\)",
     lambda p, n: [s.update({"double": False}) for s in by_name(p["subjects"], n)]),
    (r"aumente o máximo por dia da disciplina (.+?) para (\d+) \(Disciplinas\)",
     lambda p, n, v: [s.update(maxPerDay=int(v)) for s in by_name(p["subjects"], n)]),
    (r"aumente o máximo por dia de (.+?) para (\d+) \(Professores\)",
     lambda p, n, v: [t.update(maxPerDay=int(v)) for t in by_name(p["teachers"], n)]),
    (r"aumente o máximo por semana de (.+?) para (\d+) \(Professores\)",
     lambda p, n, v: [t.update(maxPerWeek=int(v)) for t in by_name(p["teachers"], n)]),
    (r"torne (.+?) disponível em mais tempos \(Professores\)",
     lambda p, n: [t.update(unavailable=[]) for t in by_name(p["teachers"], n)]),
    (r"dê (\d+) tempos ao turno (.+?) \(Calendário e turnos\)",
     lambda p, v, n: [extend_shift(s, int(v)) for s in by_name(p["shifts"], n)]),
    (r"retire ou mude os tempos fixos", lambda p: p.update(fixed=[])),
]


def first_advice(reason):
    """The first advice of a reason (the changes before any " ou "), as (text, [(apply,
    arguments)]), or None."""
    start = min((m.start() for p, _ in ADVICE for m in [re.search(p, reason, re.I)] if m),
                default=None)
    if start is None:
        return None
    sentence = reason[start:].split(".")[0].split(" ou ")[0]
    changes = [(apply, m.groups()) for p, apply in ADVICE
               for m in [re.search(p, sentence, re.I)] if m]
    return sentence.lower(), changes


def prove_advice(solver, problem, result, cores, work):
    """Each distinct advice applied alone to the problem, which is solved again: how many of the
    reasons' lessons it leaves with every period placed."""
    by_advice = {}
    for u in result.get("unplaced", []):
        advice = first_advice(u["message"])
        if advice:
            by_advice.setdefault(advice[0], (advice, set()))[1].add(u["lesson"])
    helped = lessons = 0
    for (_, changes), concerned in by_advice.values():
        changed = copy.deepcopy(problem)
        for apply, args in changes:
            apply(changed, *args)
        again = run(solver, changed, cores, work)["result"] or {}
        still = {u["lesson"] for u in again.get("unplaced", [])}
        helped += len(concerned - still)
        lessons += len(concerned)
    return len(by_advice), helped, lessons


def probes(bench):
    """name, problem builder, run options, the words every reason must hold (None: no reasons
    expected)."""
    medium = lambda: load(bench, "mz-medium")
    small = lambda: load(bench, "mz-small")
    pause0 = lambda: with_settings(medium(), maxGapConsecutive=0)
    return [
        ("pause-0", pause0, {}, "Folga máxima para tempos seguidos"),
        ("teacher-max-2", lambda: each_teacher(small(), maxPerDay=2), {},
         "2 tempos por dia"),
        ("hall-11-in-10", lambda: hall(11, 2), {}, "livres ao mesmo tempo em 10 tempos"),
        ("hall-16-in-15", lambda: hall(16, 3), {}, "livres ao mesmo tempo em 15 tempos"),
        ("large-x100", lambda: large(bench, 100), {}, None),
        ("large-x100-stop", lambda: large(bench, 100), {"stop_after": 3}, None),
        ("large-x390", lambda: large(bench, 390), {}, None),
        ("large-x390-stop", lambda: large(bench, 390), {"stop_after": 3}, None),
        # While the search builds its first timetable, and once it has one to improve.
        ("large-x390-stop-search-1", lambda: large(bench, 390),
         {"stop_after": 1, "in_search": True}, None),
        ("large-x390-stop-search-3", lambda: large(bench, 390),
         {"stop_after": 3, "in_search": True}, None),
        # Large schools that use their time: 3,000 classes with 30 s.
        ("large-x50-30s", lambda: with_settings(large(bench, 50), timeLimit=30), {}, None),
        # The exact phase within its memory budget and the time limit (3,000 classes).
        ("exact-memory-3000", lambda: exact_memory(3000), {}, None),
        ("exact-memory-3000-joined", lambda: exact_memory(3000, joined=True), {}, None),
        ("oversized-lesson", lambda: oversized(small()), {}, None),
        ("closed-pipe", medium, {"close_pipe": True}, None),
    ]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    ap.add_argument("--solver", help="calvara-solver to run (default: in --build)")
    default_bench = os.path.join(ROOT, "..", "shared", "bench")
    if not os.path.isdir(default_bench):
        default_bench = "/work/shared/bench"
    ap.add_argument("--bench-dir", default=default_bench)
    ap.add_argument("--cores", default="0,1", help="the two cores to pin each run to")
    ap.add_argument("--only", nargs="*")
    ap.add_argument("--write", metavar="DIR", help="write the probes' problems there, run none")
    a = ap.parse_args()
    if a.write:
        os.makedirs(a.write, exist_ok=True)
        for name, build, _, _ in probes(a.bench_dir):
            if not a.only or name in a.only:
                with open(os.path.join(a.write, name + ".problem.json"), "w", encoding="utf-8") as f:
                    json.dump(build(), f, ensure_ascii=False)
        return
    solver = a.solver or os.path.join(a.build, "calvara-solver")
    work = tempfile.mkdtemp(prefix="calvara_probes_")

    print("| probe | MB | limit (s) | wall (s) | stop delay (s) | CPU after stop (s) | exit | status | "
          "placed/total | proven | cg/tg | peak MB | progress totals | reasons | after advice |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for name, build, opts, words in probes(a.bench_dir):
        if a.only and name not in a.only:
            continue
        problem = build()
        size = len(json.dumps(problem, ensure_ascii=False).encode()) / 1e6
        r = run(solver, problem, a.cores, work, **opts)
        res = r["result"]
        if res is None:
            status, proven, reasons = "no result file", "–", []
        else:
            status = res.get("status")
            if status == "error":
                status += ": " + "; ".join(i["message"] for i in res.get("issues", [])
                                           if i.get("level") == "error")
            proven = "yes" if res.get("stats", {}).get("minimum_unplaced_proven") else "no"
            reasons = sorted({u["message"] for u in res.get("unplaced", [])})
        after = []
        if words:
            after.append("%d/%d reasons say \"%s\"" % (sum(words in m for m in reasons),
                                                       len(reasons), words))
            changes, helped, lessons = prove_advice(solver, problem, res, a.cores, work)
            after.append("%d changes advised, each applied alone: %d/%d lessons then fully placed"
                         % (changes, helped, lessons))
        shown = "<br>".join(m[:300] for m in reasons[:3])
        if len(reasons) > 3:
            shown += "<br>… %d distinct" % len(reasons)
        stats = (res or {}).get("stats", {})
        gaps = "%s/%s" % (stats.get("class_gaps", "–"), stats.get("teacher_gaps", "–"))
        print("| %s | %.1f | %s | %.2f | %s | %s | %s | %s | %s | %s | %s | %.0f | %s | %s | %s |" % (
            name, size, problem["settings"]["timeLimit"], r["wall"],
            "%.2f" % r["stop_delay"] if r["stop_delay"] is not None else "–",
            "%.2f" % r["cpu_after"] if r["cpu_after"] is not None else "–", r["exit"], status,
            placed(problem, res), proven, gaps, r["peak_mb"],
            ", ".join(map(str, r["totals"][:4])) + (" …" if len(r["totals"]) > 4 else ""),
            shown or "–", "; ".join(after) or "–"), flush=True)


if __name__ == "__main__":
    main()
