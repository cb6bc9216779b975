// What the UI asks for by name: the core's actions (edits, one undo step each) and queries, and
// the shell's commands, each with its arguments and its answer. The tables are the core's and
// the shell's (generated/catalogue.ts is written from them at build time), so a renamed,
// removed or retyped call fails the type check rather than a click. `perform`, `query`,
// `docQuery`, `useDocQuery` and `invoke` take only these names.
import type { Actions, Commands, Queries } from './generated/catalogue';

/**
 * The shell's events, each with a text payload: "solver-progress" (one progress line of the
 * engine), "print-progress" ({done, total}: the pages sent to the printer so far),
 * "close-requested" (the window's close was asked for; close_window lets it go) and "open-file"
 * (a second start named a file, which take_file_to_open gives).
 */
export type EventName = 'solver-progress' | 'print-progress' | 'close-requested' | 'open-file';

/** The arguments of a call, which may be left out when the entry takes none. */
export type ArgsParam<Args> = Record<string, never> extends Args ? [args?: Args] : [args: Args];

export type ActionName = keyof Actions;
export type ActionArgs<N extends ActionName> = Actions[N]['args'];
export type ActionAnswer<N extends ActionName> = Actions[N]['answer'];

export type QueryName = keyof Queries;
export type QueryArgs<N extends QueryName> = Queries[N]['args'];
export type QueryAnswer<N extends QueryName> = Queries[N]['answer'];

export type CommandName = keyof Commands;
export type CommandArgs<N extends CommandName> = Commands[N]['args'];
export type CommandAnswer<N extends CommandName> = Commands[N]['answer'];
