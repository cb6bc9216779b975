// Structural sharing between two answers of the core: the parts of `next` equal to the matching
// parts of `prev` are replaced by those of `prev`, so a component memoized on a row sees the same
// object when its row did not change. Lists of records with an `id` are matched by id, so a row
// inserted or deleted above does not make every row below look new.

type Json = null | boolean | number | string | Json[] | { [key: string]: Json };

const isObject = (v: unknown): v is Record<string, Json> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);
const idOf = (v: unknown): string | null => (isObject(v) && typeof v.id === 'string' ? v.id : null);

function shareArray(prev: Json[], next: Json[]): Json[] {
  const byId = new Map<string, Json>();
  for (const p of prev) {
    const id = idOf(p);
    if (id !== null) byId.set(id, p);
  }
  let same = prev.length === next.length;
  const out = next.map((n, i) => {
    const id = idOf(n);
    const match =
      id !== null && byId.has(id) ? byId.get(id)! : i < prev.length ? prev[i] : undefined;
    const shared = match === undefined ? n : shareValue(match, n);
    if (shared !== prev[i]) same = false;
    return shared;
  });
  return same ? prev : out;
}

function shareObject(prev: Record<string, Json>, next: Record<string, Json>): Record<string, Json> {
  const keys = Object.keys(next);
  let same = keys.length === Object.keys(prev).length;
  const out: Record<string, Json> = {};
  for (const k of keys) {
    const shared = k in prev ? shareValue(prev[k], next[k]) : next[k];
    if (shared !== prev[k]) same = false;
    out[k] = shared;
  }
  return same ? prev : out;
}

function shareValue(prev: Json, next: Json): Json {
  if (prev === next) return prev;
  if (Array.isArray(prev) && Array.isArray(next)) return shareArray(prev, next);
  if (isObject(prev) && isObject(next)) return shareObject(prev, next);
  return next;
}

/** `next`, with every part that equals its counterpart in `prev` taken from `prev`. */
export function shareEqual<T>(prev: T | undefined, next: T): T {
  return prev === undefined ? next : (shareValue(prev as Json, next as Json) as T);
}
