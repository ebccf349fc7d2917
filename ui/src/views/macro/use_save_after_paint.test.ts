import { act, renderHook, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { Block } from '../../bridge';
import { useSaveAfterPaint } from './use_save_after_paint';

const at = (id: string, startWeek: string) => ({ id, startWeek }) as Block;

function setUp() {
  const preview = vi.fn();
  const save = vi.fn();
  const saved = vi.fn();
  const hook = renderHook(() => useSaveAfterPaint(preview, save, saved));
  const move = (block: Block) => act(() => hook.result.current(block));
  return { preview, save, saved, hook, move };
}

describe('a keyboard move saved after its frame', () => {
  it('is previewed at once and saved once, after the paint, and then says so', async () => {
    const { preview, save, saved, move } = setUp();
    move(at('a', '2027-01-04'));
    expect(preview).toHaveBeenCalledWith(at('a', '2027-01-04'));
    expect(save).not.toHaveBeenCalled();
    await waitFor(() => expect(saved).toHaveBeenCalledTimes(1));
    expect(save).toHaveBeenCalledWith(at('a', '2027-01-04'));
    expect(save.mock.invocationCallOrder[0]).toBeLessThan(saved.mock.invocationCallOrder[0]);
    await new Promise((r) => setTimeout(r, 150));
    expect(save).toHaveBeenCalledTimes(1);
    expect(saved).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['another key', () => window.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true }))],
    ['a press', () => window.dispatchEvent(new Event('pointerdown'))],
  ])('is saved before %s is handled, and each move stays its own save, in order', async (_what, press) => {
    const { save, saved, move } = setUp();
    move(at('a', '2027-01-04'));
    act(press);
    expect(save.mock.calls).toEqual([[at('a', '2027-01-04')]]);
    // Saved ahead of the key or press, not after a painted frame.
    expect(saved).not.toHaveBeenCalled();
    move(at('a', '2027-01-11'));
    move(at('a', '2027-01-18'));
    expect(save.mock.calls.length).toBe(2);
    await waitFor(() => expect(save).toHaveBeenCalledTimes(3));
    expect(save.mock.calls.map(([b]) => b.startWeek)).toEqual(['2027-01-04', '2027-01-11', '2027-01-18']);
  });

  it('is saved when the view goes away before the paint', () => {
    const { save, hook, move } = setUp();
    move(at('a', '2027-01-04'));
    hook.unmount();
    expect(save.mock.calls).toEqual([[at('a', '2027-01-04')]]);
  });
});
