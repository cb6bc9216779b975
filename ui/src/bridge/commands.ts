// The typed facade over the desktop shell's command layer (QWebChannel). Nothing else in the UI
// touches the channel: the rest of the bridge calls `invoke` and `listen`.
import type { ArgsParam, CommandAnswer, CommandArgs, CommandName, EventName } from './catalogue';

/** The shell's object on the channel. */
export interface ShellBridge {
  invoke(callId: number, name: string, argsJson: string): void;
  finished: { connect(cb: (callId: number, ok: boolean, payload: string) => void): void };
  event: { connect(cb: (name: string, payload: string) => void): void };
}

declare global {
  interface Window {
    qt?: { webChannelTransport: unknown };
    QWebChannel?: new (
      transport: unknown,
      ready: (channel: { objects: { bridge: ShellBridge } }) => void,
    ) => unknown;
  }
}

/** A command that failed: `message` is the shell's Portuguese text, ready to show. */
export class CommandError extends Error {}

type Pending = { resolve: (value: unknown) => void; reject: (error: CommandError) => void };

const pending = new Map<number, Pending>();
const listeners = new Map<string, Set<(payload: string) => void>>();
let nextCallId = 1;
let bridgePromise: Promise<ShellBridge> | null = null;

// Routes the shell's answers and events to their callers and listeners.
function attach(bridge: ShellBridge): ShellBridge {
  bridge.finished.connect((callId, ok, payload) => {
    const call = pending.get(callId);
    if (!call) return;
    pending.delete(callId);
    if (ok) call.resolve(JSON.parse(payload));
    else call.reject(new CommandError(payload));
  });
  bridge.event.connect((name, payload) => {
    listeners.get(name)?.forEach((cb) => cb(payload));
  });
  return bridge;
}

function connect(): Promise<ShellBridge> {
  bridgePromise ??= new Promise((resolve, reject) => {
    if (!window.qt || !window.QWebChannel) {
      reject(new CommandError('O Calvara tem de ser aberto na sua própria janela.'));
      return;
    }
    new window.QWebChannel(window.qt.webChannelTransport, (channel) =>
      resolve(attach(channel.objects.bridge)),
    );
  });
  return bridgePromise;
}

/** Tests hand in a stand-in for the shell, before the first command. */
export function setShell(bridge: ShellBridge): void {
  bridgePromise = Promise.resolve(attach(bridge));
}

/** Runs a shell command; resolves with its JSON result or rejects with a CommandError. */
export async function invoke<N extends CommandName>(
  name: N,
  ...[args]: ArgsParam<CommandArgs<N>>
): Promise<CommandAnswer<N>> {
  const bridge = await connect();
  const callId = nextCallId++;
  return new Promise<CommandAnswer<N>>((resolve, reject) => {
    pending.set(callId, { resolve: resolve as (v: unknown) => void, reject });
    bridge.invoke(callId, name, JSON.stringify(args ?? {}));
  });
}

/** Listens to a shell event; returns the function that stops listening. */
export function listen(name: EventName, cb: (payload: string) => void): () => void {
  void connect().catch(() => undefined);
  let set = listeners.get(name);
  if (!set) listeners.set(name, (set = new Set()));
  set.add(cb);
  return () => set!.delete(cb);
}
