// What the core computes about the open school for the frame: the data verification and the
// header texts.
import { docQuery } from './store';
import type { FrameTexts } from './views';

export function frameTexts(): FrameTexts {
  return docQuery('frameTexts');
}
