import { useCallback, useLayoutEffect, useRef } from 'react';

// A function that keeps its identity for the life of the component and always calls
// the latest `fn`: handlers handed to memoised children do not make them draw again.
// Meant for event handlers, not for calls made while rendering.
export function useLatestCallback<A extends unknown[], R>(fn: (...args: A) => R): (...args: A) => R {
  const latest = useRef(fn);
  useLayoutEffect(() => {
    latest.current = fn;
  });
  return useCallback((...args: A) => latest.current(...args), []);
}
