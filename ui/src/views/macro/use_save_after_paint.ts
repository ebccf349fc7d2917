import { useCallback, useEffect, useRef } from 'react';
import { flushSync } from 'react-dom';
import type { Block } from '../../bridge';
import { afterPaint } from './after_paint';

const NOTHING = () => {};

// A block shown at once as a preview and saved once that frame has been painted: a
// keyboard move's frame draws the timeline alone, and the stored plan, the Undo
// button and the checks follow right after. A move still waiting is saved first when
// another key or press comes, another move is asked for or the view goes away, so
// each move stays its own undoable change, in order. `saved` follows a save made after
// the paint: what depends on the stored plan may then follow at once, as the plan was
// drawn in that frame already.
export function useSaveAfterPaint(
  preview: (block: Block) => void,
  save: (block: Block) => void,
  saved: () => void = NOTHING,
): (block: Block) => void {
  const pending = useRef<Block | null>(null);
  const take = useCallback((): Block | null => {
    const block = pending.current;
    pending.current = null;
    return block;
  }, []);
  const flush = useCallback(() => {
    const block = take();
    // The stored change and the cleared preview in one render.
    if (block) flushSync(() => save(block));
  }, [take, save]);
  useEffect(() => {
    window.addEventListener('keydown', flush, true);
    window.addEventListener('pointerdown', flush, true);
    return () => {
      window.removeEventListener('keydown', flush, true);
      window.removeEventListener('pointerdown', flush, true);
      // Going away: saved without drawing (nothing may be flushed while React commits).
      const block = take();
      if (block) save(block);
    };
  }, [take, flush, save]);
  return useCallback(
    (block: Block) => {
      flush();
      preview(block);
      pending.current = block;
      void afterPaint().then(() => {
        if (pending.current !== block) return;
        flush();
        saved();
      });
    },
    [flush, preview, saved],
  );
}
