// How the board changes the timetable: a named edit of the core (move, place, remove, lock),
// handed to the run panel, which stores it as one undo step and tells the user when the core
// refuses it. True when it was stored.
import type { ActionArgs } from '../bridge';

export type BoardAction = 'movePlacement' | 'placeBlock' | 'removePlacement' | 'toggleLock';
export type BoardChange = <N extends BoardAction>(action: N, args: ActionArgs<N>) => boolean;
