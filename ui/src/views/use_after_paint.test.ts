import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAfterPaintOrNow } from './use_after_paint';

// Frames are run by hand: a value is taken over only after a frame, or when asked now.
let frames: FrameRequestCallback[] = [];
beforeEach(() => {
  frames = [];
  vi.useFakeTimers();
  vi.stubGlobal('requestAnimationFrame', (cb: FrameRequestCallback) => frames.push(cb));
  vi.stubGlobal('cancelAnimationFrame', (id: number) => {
    frames[id - 1] = () => {};
  });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});
const paint = () =>
  act(() => {
    const due = frames;
    frames = [];
    due.forEach((cb) => cb(0));
    vi.runAllTimers();
  });

function setUp() {
  return renderHook(({ value }) => useAfterPaintOrNow(value), { initialProps: { value: 'a' } });
}

describe('a value taken over after its frame, or at once', () => {
  it('follows a change only once its frame has been painted, the latest value winning', () => {
    const hook = setUp();
    hook.rerender({ value: 'b' });
    hook.rerender({ value: 'c' });
    act(() => vi.runAllTimers());
    expect(hook.result.current[0]).toBe('a');
    paint();
    expect(hook.result.current[0]).toBe('c');
  });

  it('takes the latest value over when asked, without a frame, and the frame asked for does nothing more', () => {
    const hook = setUp();
    hook.rerender({ value: 'b' });
    act(() => hook.result.current[1]());
    expect(hook.result.current[0]).toBe('b');
    paint();
    expect(hook.result.current[0]).toBe('b');
    // A later change waits for its own frame again.
    hook.rerender({ value: 'c' });
    expect(hook.result.current[0]).toBe('b');
    paint();
    expect(hook.result.current[0]).toBe('c');
  });
});
