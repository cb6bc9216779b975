#!/usr/bin/env python3
"""Runs calvara-solver on every benchmark school, on 2 cores and on all cores (at most 8), and
FET beside it in the same run, and prints one side-by-side table.

    bench/engine/run_bench.py [--build build-rel] [--seconds 60] [--fet-seconds 120] [--no-fet]
                              [--baseline OTHER/calvara-solver] [--two-cores-only]

For each school and core count: seconds to the first timetable with the least unplaced periods
and no class gaps, placed/total periods, class and teacher gaps at 10 s and at the end of the run
(time limit --seconds), the least teacher gaps the engine proved (and whether it reached them),
the subjects' preferences and the spread, whether the least number of unplaced periods is
proven, and peak memory.
Every result is re-checked by this script (the checker's rules and the gap counts) and, when
calvara-cli is built beside calvara-solver, by the core's checker (`calvara-cli verify`).
Results (JSON lines and the engine's result files) go to --out. With --baseline, a previous
build's calvara-solver runs beside this one in the same run (each 2-core run of one build next to
the same school's run of the other), and the table has one line per build.
"""

import argparse
import concurrent.futures
import json
import os
import queue
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCHOOLS = ["mz-small", "mz-medium", "mz-large", "fet-argentina-isj", "fet-brazil-1",
           "fet-brazil-achiles-manha", "fet-spain-primaria", "fet-greece-pireus-8th-hs",
           "fet-italy-ancona-hs", "fet-namibia-rehoboth-hs", "fet-india-st-joseph"]


def check(problem, result):
    """The timetable checker's rules, written again here so the benchmark does not trust the
    engine's own final check: returns the list of findings (empty = accepted)."""
    days = len(problem["days"])
    st = problem["settings"]
    lessons = {l["id"]: l for l in problem["lessons"]}
    classes = {c["id"]: c for c in problem["classes"]}
    shifts = {s["id"]: s for s in problem["shifts"]}
    subjects = {s["id"]: s for s in problem["subjects"]}
    teachers = {t["id"]: t for t in problem["teachers"]}
    rooms = {r["id"]: r for r in problem["rooms"]}
    found, cls_cells, t_cells, room_cnt = [], set(), set(), {}
    lesson_day, teacher_day, total, in_room = {}, {}, {}, {}
    for p in result.get("placements", []):
        l = lessons.get(p["lesson"])
        if not l or l["class"] not in classes or classes[l["class"]]["shift"] not in shifts:
            found.append("unknown")
            continue
        sh = shifts[classes[l["class"]]["shift"]]
        sub = subjects.get(l["subject"])
        d, q0, n = p["day"], p["period"], p["length"]
        if not 0 <= d < days:
            found.append("day")
        if q0 < 0 or q0 + n > len(sh["periods"]):
            found.append("period")
            continue
        if n == 2 and sh["periods"][q0 + 1]["start"] - sh["periods"][q0]["end"] > st["maxGapConsecutive"]:
            found.append("double")
        has_room = bool(sub and sub["room"])
        if p.get("room") and not has_room:
            found.append("room_flag")
        special = has_room and bool(p.get("room", True))
        if special:
            in_room[l["id"]] = in_room.get(l["id"], 0) + n
        t = teachers.get(l["teacher"])
        for q in range(q0, q0 + n):
            if (l["class"], d, q) in cls_cells:
                found.append("class")
            cls_cells.add((l["class"], d, q))
            if t:
                if (t["id"], d, sh["id"], q) in t_cells:
                    found.append("teacher")
                t_cells.add((t["id"], d, sh["id"], q))
                if [d, sh["id"], q] in t["unavailable"]:
                    found.append("unavailable")
            if special:
                key = (sub["room"], d, sh["id"], q)
                room_cnt[key] = room_cnt.get(key, 0) + 1
        lesson_day[(l["id"], d)] = lesson_day.get((l["id"], d), 0) + n
        if t:
            teacher_day[(t["id"], d)] = teacher_day.get((t["id"], d), 0) + n
        total[l["id"]] = total.get(l["id"], 0) + n
    for (r, *_), c in room_cnt.items():
        if r in rooms and c > rooms[r]["capacity"]:
            found.append("room")
    for (lid, d), c in lesson_day.items():
        l = lessons[lid]
        sub = subjects.get(l["subject"])
        base = sub["maxPerDay"] if sub and sub["maxPerDay"] is not None else st["maxPerDayDefault"]
        if c > max(base, -(-l["hours"] // max(1, days))):
            found.append("daymax")
    for (tid, d), c in teacher_day.items():
        t = teachers[tid]
        if c > (t["maxPerDay"] if t["maxPerDay"] is not None else st["teacherMaxPerDay"]):
            found.append("teacherday")
    for l in problem["lessons"]:
        if total.get(l["id"], 0) > l["hours"]:
            found.append("excess")
        sub = subjects.get(l["subject"])
        need = 0
        if sub and sub["room"]:
            need = l["hours"] if l["roomHours"] is None else min(max(l["roomHours"], 0), l["hours"])
        if in_room.get(l["id"], 0) > need:
            found.append("room_excess")
    return found


def gaps(problem, result):
    """Class gaps and teacher gaps (within one shift) of a result, counted independently."""
    lessons = {l["id"]: l for l in problem["lessons"]}
    shift_of = {c["id"]: c["shift"] for c in problem["classes"]}
    rows = {}
    for p in result.get("placements", []):
        l = lessons[p["lesson"]]
        for q in range(p["period"], p["period"] + p["length"]):
            rows.setdefault(("c", l["class"], p["day"]), set()).add(q)
            if l["teacher"]:
                rows.setdefault(("t", l["teacher"], p["day"], shift_of[l["class"]]), set()).add(q)
    count = {"c": 0, "t": 0}
    for key, qs in rows.items():
        count[key[0]] += max(qs) - min(qs) + 1 - len(qs)
    return count["c"], count["t"]


def run_solver(solver, problem, cpus, pout):
    """Runs the engine on `problem` pinned to `cpus`, its result in `pout`: returns the JSON lines
    it wrote on standard error, the wall time and the resource usage."""
    work = tempfile.mkdtemp(prefix="calvara_bench_")
    pin = os.path.join(work, "p.json")
    with open(pin, "w", encoding="utf-8") as f:
        json.dump(problem, f, ensure_ascii=False)
    cmd = ["taskset", "-c", ",".join(map(str, cpus)), solver, "--input", pin, "--output", pout,
           "--stop-file", os.path.join(work, "stop")]
    t0 = time.monotonic()
    proc = subprocess.Popen(cmd, stderr=subprocess.PIPE, text=True)
    lines = []
    for line in proc.stderr:
        try:
            lines.append(json.loads(line))
        except ValueError:
            pass
    _, _, usage = os.wait4(proc.pid, 0)
    return lines, time.monotonic() - t0, usage


def run_engine(solver, problem_path, seconds, cpus, out_dir, tag, build="this"):
    with open(problem_path, encoding="utf-8") as f:
        problem = json.load(f)
    problem["settings"]["timeLimit"] = seconds
    total = sum(l["hours"] for l in problem["lessons"] if l["teacher"])
    pout = os.path.join(out_dir, tag + ".result.json")
    lines, wall, usage = run_solver(solver, problem, cpus, pout)
    with open(pout, encoding="utf-8") as f:
        result = json.load(f)
    findings = check(problem, result)
    # The core's own checker too, through calvara-cli when it was built beside the engine.
    cli = os.path.join(os.path.dirname(solver), "calvara-cli")
    horario = problem_path.replace(".problem.json", ".horario")
    if os.path.exists(cli) and os.path.exists(horario):
        v = subprocess.run([cli, "verify", horario, pout], capture_output=True, text=True)
        last = (v.stdout.strip().splitlines() or [""])[-1]
        if v.returncode != 0 or " 0 conflito(s)" not in last:
            findings.append("calvara-cli verify: " + (last or v.stderr.strip()))
    cg, tg = gaps(problem, result)
    stats = result.get("stats", {})
    if (cg, tg) != (stats.get("class_gaps"), stats.get("teacher_gaps")):
        findings.append("gap counts differ: %d/%d" % (cg, tg))
    # The progress lines; the stage lines around them carry only a stage and its time.
    progress = [rec for rec in lines if "phase" in rec]
    at10 = None
    for rec in progress:
        if rec.get("seconds", 0) <= 10:
            at10 = rec
    final = progress[-1] if progress else {}
    placed = sum(p["length"] for p in result.get("placements", []))
    stats = result.get("stats", {})
    return {
        "school": tag.split(".")[0], "build": build, "cores": len(cpus), "wall": round(wall, 2),
        "first_good": final.get("first_good_seconds"), "placed": placed, "total": total,
        "status": result["status"],
        "unplaced_periods": sum(u["length"] for u in result.get("unplaced", [])),
        "class_gaps_10": at10 and at10["class_gaps"], "teacher_gaps_10": at10 and at10["teacher_gaps"],
        "unplaced_10": at10 and at10["unplaced_periods"],
        "class_gaps_end": stats.get("class_gaps"), "teacher_gaps_end": stats.get("teacher_gaps"),
        "proven": stats.get("minimum_unplaced_proven"), "peak_mb": round(usage.ru_maxrss / 1024, 1),
        "tg_bound": stats.get("teacher_gaps_lower_bound"),
        "tg_proven": stats.get("teacher_gaps_proven"),
        "pref": final.get("pref"), "spread": final.get("spread"),
        "messages": [u["message"] for u in result.get("unplaced", [])],
        "findings": findings,
    }


def run_fet(bench_dir, seconds, jobs, out_dir):
    script = os.path.join(bench_dir, "run_fet.py")
    files = [os.path.join(bench_dir, "fet", s + ".fet") for s in SCHOOLS]
    cmd = [sys.executable, script, *files, "--seconds", str(seconds), "--gaps", "--jobs", str(jobs),
           "--seed", "1", "--results-dir", os.path.join(out_dir, "fet")]
    os.makedirs(os.path.join(out_dir, "fet"), exist_ok=True)
    out = subprocess.run(cmd, capture_output=True, text=True).stdout
    runs = {}
    for line in out.splitlines():
        rec = json.loads(line)
        runs[(rec["instance"], rec["run"])] = rec
    return runs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build-rel"))
    default_bench = os.path.join(ROOT, "..", "shared", "bench")
    if not os.path.isdir(default_bench):
        default_bench = "/work/shared/bench"
    ap.add_argument("--bench-dir", default=default_bench)
    ap.add_argument("--seconds", type=int, default=60, help="engine time limit")
    ap.add_argument("--fet-seconds", type=int, default=120)
    ap.add_argument("--no-fet", action="store_true")
    ap.add_argument("--jobs", type=int, default=3, help="2-core engine runs at once")
    ap.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "calvara_bench_engine"))
    ap.add_argument("--schools", nargs="*", default=SCHOOLS)
    ap.add_argument("--baseline", help="a previous build's calvara-solver, run beside this one")
    ap.add_argument("--two-cores-only", action="store_true", help="no runs on all cores")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    builds = [("this", os.path.join(a.build, "calvara-solver"))]
    if a.baseline:
        builds.insert(0, ("baseline", a.baseline))
    cpus = sorted(os.sched_getaffinity(0))
    many = cpus[-min(8, len(cpus)):]

    fet = {} if a.no_fet else run_fet(a.bench_dir, a.fet_seconds, 4, a.out)

    rows = []
    problem = lambda s: os.path.join(a.bench_dir, s + ".problem.json")
    # Each 2-core run takes a pair of cores of its own.
    pairs = queue.Queue()
    for i in range(a.jobs):
        pairs.put(cpus[2 * i:2 * i + 2])

    def on_pair(job):
        (build, solver), s = job
        pair = pairs.get()
        try:
            return run_engine(solver, problem(s), a.seconds, pair, a.out,
                              s + "." + build + ".2cores", build)
        finally:
            pairs.put(pair)

    jobs = [(b, s) for s in a.schools for b in builds]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        rows += list(pool.map(on_pair, jobs))
    for s in ([] if a.two_cores_only else a.schools):
        for build, solver in builds:
            rows.append(run_engine(solver, problem(s), a.seconds, many, a.out,
                                   s + "." + build + ".allcores", build))

    with open(os.path.join(a.out, "engine_runs.jsonl"), "w", encoding="utf-8") as f:
        for r in rows:
            f.write(json.dumps(r, ensure_ascii=False) + "\n")

    def fetcell(s, run):
        r = fet.get((s, run))
        if not r:
            return "–"
        if r["status"] != "complete":
            return "not complete: %d/%d" % (r["periods_placed"], r["periods_total"])
        return "%.2f s; %d cg, %d tg" % (r["seconds"], r["class_gaps"], r["teacher_gaps"])

    print("| school | build | cores | first good (s) | placed/total | cg/tg at 10 s | cg/tg at end | "
          "tg least proven | pref/spread | proven | run (s) | peak MB | checker | FET no class gaps | "
          "FET + ≤3 tg/week |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    ratios = {}
    names = [b for b, _ in builds]
    for r in sorted(rows, key=lambda r: (a.schools.index(r["school"]), r["cores"],
                                         names.index(r["build"]))):
        s = r["school"]
        least = r.get("tg_bound")
        least = "–" if least is None else ("%d (optimal)" % least if r.get("tg_proven") else
                                           str(least))
        print("| %s | %s | %d | %s | %d/%d | %s/%s | %s/%s | %s | %s/%s | %s | %.1f | %.0f | %s | %s | "
              "%s |" % (
            s, r["build"], r["cores"], r["first_good"], r["placed"], r["total"], r["class_gaps_10"],
            r["teacher_gaps_10"], r["class_gaps_end"], r["teacher_gaps_end"], least,
            r.get("pref"), r.get("spread"), "yes" if r["proven"] else "no", r["wall"], r["peak_mb"],
            "ok" if not r["findings"] else ",".join(sorted(set(r["findings"]))),
            fetcell(s, "sgaps0"), fetcell(s, "sgaps0+tgaps3")))
        f = fet.get((s, "sgaps0"))
        if r["cores"] == 2 and f and f["status"] == "complete" and r["first_good"] is not None:
            ratios.setdefault(r["build"], []).append(r["first_good"] / max(f["seconds"], 1e-3))
    for build, rs in ratios.items():
        rs.sort()
        print("\nmedian ratio of time to first good timetable, %s engine on 2 cores / FET: %.3f"
              % (build, rs[len(rs) // 2]))
    for build in names:
        for cores in sorted({r["cores"] for r in rows}):
            runs = [r for r in rows if r["build"] == build and r["cores"] == cores]
            print("%s engine on %d cores: teacher gaps %d in all, at their proven least in %d of %d "
                  "schools" % (build, cores, sum(r["teacher_gaps_end"] or 0 for r in runs),
                               sum(bool(r.get("tg_proven")) for r in runs), len(runs)))
    print("\nunplaced blocks (2 cores, this build):")
    for r in rows:
        if r["cores"] == 2 and r["build"] == "this":
            for m in sorted(set(r["messages"])):
                print("- %s: %s" % (r["school"], m))


if __name__ == "__main__":
    main()
