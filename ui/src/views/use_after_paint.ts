import { startTransition, useEffect, useState } from 'react';

// `value`, taken over once the frame showing it has been painted: work that depends
// on it runs after that paint instead of delaying it. The latest value wins when it
// changes again in between. The update is a transition, so a key press or pointer
// move that arrives while it is being drawn is handled first instead of waiting.
export function useAfterPaint<T>(value: T): T {
  const [settled, setSettled] = useState(value);
  useEffect(() => {
    if (Object.is(settled, value)) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(() => startTransition(() => setSettled(() => value)), 0);
    });
    return () => {
      cancelAnimationFrame(frame);
      if (timer !== undefined) clearTimeout(timer);
    };
  }, [value, settled]);
  return settled;
}
