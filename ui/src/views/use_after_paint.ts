import { startTransition, useCallback, useEffect, useRef, useState } from 'react';

// `value`, taken over once the frame showing it has been painted: work that depends
// on it runs after that paint instead of delaying it. The latest value wins when it
// changes again in between; one that comes after the paint, before the take-over,
// joins it rather than waiting for another frame. The update is a transition, so a
// key press or pointer move that arrives while it is being drawn is handled first
// instead of waiting.
export function useAfterPaint<T>(value: T): T {
  return useAfterPaintOrNow(value)[0];
}

// The same, with a function that takes the latest value over at once (still as a
// transition), for a change whose look has already been painted: a saved move that
// was drawn as a preview in the frame before.
export function useAfterPaintOrNow<T>(value: T): [T, () => void] {
  const [settled, setSettled] = useState(value);
  const latest = useRef(value);
  const painted = useRef(false);
  const frame = useRef<number | undefined>(undefined);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const take = useCallback(() => {
    painted.current = false;
    startTransition(() => setSettled(() => latest.current));
  }, []);
  const now = useCallback(() => {
    if (frame.current !== undefined) cancelAnimationFrame(frame.current);
    clearTimeout(timer.current);
    frame.current = undefined;
    take();
  }, [take]);
  useEffect(() => {
    latest.current = value;
    if (Object.is(settled, value) || painted.current) return;
    frame.current = requestAnimationFrame(() => {
      frame.current = undefined;
      painted.current = true;
      timer.current = setTimeout(take, 0);
    });
    return () => {
      if (frame.current !== undefined) cancelAnimationFrame(frame.current);
      frame.current = undefined;
    };
  }, [value, settled, take]);
  useEffect(() => () => clearTimeout(timer.current), []);
  return [settled, now];
}
