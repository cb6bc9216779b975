#!/usr/bin/env python3
"""Mid-year changes: each school is solved, then changed in four ways, and each changed school
solved twice on 2 cores, afresh and with the first timetable as its reference (fewest moves).

    bench/engine/fewest_moves.py --build build/release [--seconds 10] [--jobs 3] [--schools …]

The changes: the busiest teacher (most periods) unavailable on the first day; the teacher with
the second most periods removed and the lessons given to a new one, unavailable in the first
period of every day; the last class copied as a new class with the same lessons and teachers;
the special room that the most periods want removed (the subjects then want none, as the
document's cascade leaves them). For each: periods placed, the reference's periods moved by the
fresh solve and by the fewest-moves solve (counted here from the placements), the engine's lower
bound and whether it proved its count, moved/bound, the seconds to the fewest-moves run's final
count of moved periods, its wall time, and this script's re-check of the rules (run_bench.check).
"""

import argparse
import concurrent.futures
import copy
import json
import os
import queue
import tempfile

from run_bench import ROOT, check, run_solver

SCHOOLS = ["mz-medium", "mz-large", "fet-brazil-1", "fet-italy-ancona-hs", "fet-india-st-joseph"]


def solve(solver, problem, seconds, cpus, out_dir, tag):
    problem = copy.deepcopy(problem)
    problem["settings"]["timeLimit"] = seconds
    pout = os.path.join(out_dir, tag + ".result.json")
    lines, wall, _ = run_solver(solver, problem, cpus, pout)
    with open(pout, encoding="utf-8") as f:
        result = json.load(f)
    return problem, result, [rec for rec in lines if "phase" in rec], wall


def periods_of(result):
    held = set()
    for p in result.get("placements", []):
        for k in range(p["length"]):
            held.add((p["lesson"], p["day"], p["period"] + k))
    return held


def reference_of(result):
    return [{"lesson": l, "day": d, "period": q} for (l, d, q) in sorted(periods_of(result))]


def moved(reference, result):
    held = periods_of(result)
    return sum((r["lesson"], r["day"], r["period"]) not in held for r in reference)


def teacher_loads(problem):
    loads = {}
    for l in problem["lessons"]:
        if l["teacher"]:
            loads[l["teacher"]] = loads.get(l["teacher"], 0) + l["hours"]
    return sorted(loads, key=lambda t: (-loads[t], t))


def every_period(problem, day=None, period=None):
    days = range(len(problem["days"])) if day is None else [day]
    out = []
    for d in days:
        for s in problem["shifts"]:
            qs = range(len(s["periods"])) if period is None else [period]
            out += [[d, s["id"], q] for q in qs if q < len(s["periods"])]
    return out


def busiest_away(problem):
    p = copy.deepcopy(problem)
    tid = teacher_loads(p)[0]
    t = next(t for t in p["teachers"] if t["id"] == tid)
    t["unavailable"] += [u for u in every_period(p, day=0) if u not in t["unavailable"]]
    return p, "%s unavailable on %s" % (t["name"], p["days"][0])


def teacher_replaced(problem):
    p = copy.deepcopy(problem)
    tid = teacher_loads(p)[1]
    old = next(t for t in p["teachers"] if t["id"] == tid)
    p["teachers"] = [t for t in p["teachers"] if t["id"] != tid]
    new = dict(old, id="novo-professor", name="Novo professor",
               unavailable=every_period(p, period=0))
    p["teachers"].append(new)
    for l in p["lessons"]:
        if l["teacher"] == tid:
            l["teacher"] = new["id"]
    return p, "%s replaced by a teacher away in every first period" % old["name"]


def class_added(problem):
    p = copy.deepcopy(problem)
    c = p["classes"][-1]
    new = dict(c, id=c["id"] + "-nova", name=c["name"] + " (nova)")
    p["classes"].append(new)
    for l in [l for l in p["lessons"] if l["class"] == c["id"]]:
        p["lessons"].append(dict(l, id=l["id"] + "-nova", **{"class": new["id"]}))
    return p, "%s copied as a new class" % c["name"]


def room_removed(problem):
    p = copy.deepcopy(problem)
    subjects = {s["id"]: s for s in p["subjects"]}
    want = {}
    for l in p["lessons"]:
        room = subjects[l["subject"]]["room"]
        if room:
            want[room] = want.get(room, 0) + (l["hours"] if l["roomHours"] is None
                                               else l["roomHours"])
    if not want:
        return None, "no special room"
    rid = max(sorted(want), key=lambda r: want[r])
    name = next(r["name"] for r in p["rooms"] if r["id"] == rid)
    p["rooms"] = [r for r in p["rooms"] if r["id"] != rid]
    for s in p["subjects"]:
        if s["room"] == rid:
            s["room"] = None
    for l in p["lessons"]:
        if subjects[l["subject"]]["room"] is None:
            l["roomHours"] = None
    return p, "room %s removed" % name


CHANGES = [("teacher away a day", busiest_away), ("teacher replaced", teacher_replaced),
           ("class added", class_added), ("room removed", room_removed)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    ap.add_argument("--bench-dir", default="/work/shared/bench")
    ap.add_argument("--seconds", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=3, help="2-core runs at once")
    ap.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "calvara_bench_moves"))
    ap.add_argument("--schools", nargs="*", default=SCHOOLS)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    solver = os.path.join(a.build, "calvara-solver")
    cpus = sorted(os.sched_getaffinity(0))
    pairs = queue.Queue()
    for i in range(a.jobs):
        pairs.put(cpus[2 * i:2 * i + 2])

    def on_pair(problem, tag):
        pair = pairs.get()
        try:
            return solve(solver, problem, a.seconds, pair, a.out, tag)
        finally:
            pairs.put(pair)

    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        bases = {}
        for s in a.schools:
            with open(os.path.join(a.bench_dir, s + ".problem.json"), encoding="utf-8") as f:
                bases[s] = pool.submit(on_pair, json.load(f), s + ".base")
        jobs = []
        for s in a.schools:
            base_problem, base, _, _ = bases[s].result()
            reference = reference_of(base)
            for name, change in CHANGES:
                changed, what = change(base_problem)
                if changed is None:
                    continue
                with_ref = dict(changed, reference=reference)
                tag = s + "." + name.replace(" ", "-")
                jobs.append((s, name, what, reference,
                             pool.submit(on_pair, changed, tag + ".fresh"),
                             pool.submit(on_pair, with_ref, tag + ".moves")))
        rows = []
        for s, name, what, reference, fresh, moves in jobs:
            _, fr, _, _ = fresh.result()
            problem, mr, progress, wall = moves.result()
            stats = mr.get("stats", {})
            n = moved(reference, mr)
            final_at = next((p["seconds"] for p in progress if p.get("moved") == n), None)
            findings = check(problem, mr) + check(problem, fr)
            if stats.get("moved") != n:
                findings.append("engine says %s moved" % stats.get("moved"))
            placed = lambda r: sum(p["length"] for p in r.get("placements", []))
            total = sum(l["hours"] for l in problem["lessons"] if l["teacher"])
            bound = stats.get("moves_lower_bound")
            rows.append({
                "school": s, "change": name, "what": what, "total": total,
                "placed_fresh": placed(fr), "placed_moves": placed(mr),
                "moved_fresh": moved(reference, fr), "moved": n, "bound": bound,
                "proven": stats.get("moves_proven"), "final_at": final_at, "wall": round(wall, 2),
                "ratio": "–" if n == 0 else "∞" if not bound else round(n / bound, 2),
                "findings": findings})
    with open(os.path.join(a.out, "moves_runs.jsonl"), "w", encoding="utf-8") as f:
        for r in rows:
            f.write(json.dumps(r, ensure_ascii=False) + "\n")
    print("| school | change | placed fresh/moves/total | moved fresh | moved | bound | proven | "
          "moved/bound | final count at (s) | run (s) | checker |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        print("| %s | %s | %d/%d/%d | %d | %d | %s | %s | %s | %s | %.1f | %s |" % (
            r["school"], r["change"], r["placed_fresh"], r["placed_moves"], r["total"],
            r["moved_fresh"], r["moved"], r["bound"], "yes" if r["proven"] else "no",
            r["ratio"], r["final_at"], r["wall"],
            "ok" if not r["findings"] else "; ".join(sorted(set(r["findings"])))))
    print()
    for r in rows:
        print("- %s, %s: %s" % (r["school"], r["change"], r["what"]))


if __name__ == "__main__":
    main()
