import { useCallback, useEffect, useRef } from 'react';
import { flushSync } from 'react-dom';
import type { Block } from '../../bridge';
import { afterPaint } from './after_paint';

// A block shown at once as a preview and saved once that frame has been painted: a
// keyboard move's frame draws the timeline alone, and the stored plan, the Undo
// button and the checks follow right after. A move still waiting is saved first when
// another key or press comes, another move is asked for or the view goes away, so
// each move stays its own undoable change, in order.
export function useSaveAfterPaint(
  preview: (block: Block) => void,
  save: (block: Block) => void,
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
        if (pending.current === block) flush();
      });
    },
    [flush, preview],
  );
}
