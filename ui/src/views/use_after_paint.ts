import { startTransition, useEffect, useRef, useState } from 'react';

// `value`, taken over once the frame showing it has been painted: work that depends
// on it runs after that paint instead of delaying it. The latest value wins when it
// changes again in between; one that comes after the paint, before the take-over,
// joins it rather than waiting for another frame. The update is a transition, so a
// key press or pointer move that arrives while it is being drawn is handled first
// instead of waiting.
export function useAfterPaint<T>(value: T): T {
  const [settled, setSettled] = useState(value);
  const latest = useRef(value);
  const painted = useRef(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => {
    latest.current = value;
    if (Object.is(settled, value) || painted.current) return;
    const take = () => {
      painted.current = false;
      startTransition(() => setSettled(() => latest.current));
    };
    const frame = requestAnimationFrame(() => {
      painted.current = true;
      timer.current = setTimeout(take, 0);
    });
    return () => cancelAnimationFrame(frame);
  }, [value, settled]);
  useEffect(() => () => clearTimeout(timer.current), []);
  return settled;
}
