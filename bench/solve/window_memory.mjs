// Peak memory of the window's processes, for the window benchmarks.
import { readFileSync, readdirSync } from 'node:fs';

const read = (file) => {
  try {
    return readFileSync(file, 'utf8');
  } catch {
    return '';
  }
};

// Peak resident memory (MB) of the program started with this home folder and of every process
// below it (the web view's), by program name.
export function peakMemory(home) {
  const pids = readdirSync('/proc').filter((e) => /^\d+$/.test(e));
  const parent = Object.fromEntries(
    pids.map((p) => {
      const stat = read(`/proc/${p}/stat`);
      return [p, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]];
    }),
  );
  const roots = new Set(
    pids.filter(
      (p) =>
        read(`/proc/${p}/status`).match(/^Name:\s+calvara$/m) &&
        read(`/proc/${p}/environ`).split('\0').includes(`HOME=${home}`),
    ),
  );
  const ours = (p) =>
    roots.has(p) || (parent[p] && parent[p] !== '0' && parent[p] !== p && ours(parent[p]));
  const peaks = {};
  for (const p of pids.filter(ours)) {
    const status = read(`/proc/${p}/status`);
    const name = status.match(/^Name:\s+(.*)$/m)?.[1] ?? '?';
    const hwm = Math.round(Number(status.match(/^VmHWM:\s+(\d+)/m)?.[1] ?? 0) / 1024);
    peaks[name] = Math.max(peaks[name] ?? 0, hwm);
  }
  return peaks;
}
