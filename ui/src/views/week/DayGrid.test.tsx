import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { WeekDay } from '../../bridge';
import { DayGrid } from './DayGrid';

// Two days, one card on Monday. The layout is stood in for by elementFromPoint: x
// below 100 is Monday's column, from 100 on Tuesday's.
const day = (date: string, weekday: string, sessions: WeekDay['sessions']): WeekDay => ({
  date,
  weekday,
  dateLabel: date.slice(8),
  today: false,
  rest: sessions.length === 0,
  sessions,
  done: [],
});
const days = [
  day('2026-11-02', 'Mon', [
    { id: 'run-1', kind: 'Easy', marked: false, title: 'Easy 8 km', line: '8 km · 45′ · load 35', accent: 'aerobic' },
  ]),
  day('2026-11-03', 'Tue', []),
];

function setup() {
  const onMove = vi.fn();
  const onOpenSession = vi.fn();
  render(
    <DayGrid
      days={days}
      openSessionId={null}
      addKinds={[]}
      onOpenSession={onOpenSession}
      onOpenActivity={vi.fn()}
      onMove={onMove}
      onAdd={vi.fn()}
    />,
  );
  const card = screen.getByRole('button', { name: /Easy 8 km/ });
  return { onMove, onOpenSession, card };
}

// A press at (10, 10), moves to each point, a release at the last; then the click a
// browser fires on the card.
function gesture(card: HTMLElement, points: [number, number][]) {
  fireEvent.pointerDown(card, { button: 0, pointerId: 1, clientX: 10, clientY: 10 });
  for (const [x, y] of points) fireEvent.pointerMove(window, { pointerId: 1, clientX: x, clientY: y });
  const [x, y] = points.at(-1) ?? [10, 10];
  fireEvent.pointerUp(window, { pointerId: 1, clientX: x, clientY: y });
  fireEvent.click(card);
}

beforeEach(() => {
  document.elementFromPoint = (x: number) =>
    document.querySelector(`[data-day="${x < 100 ? '2026-11-02' : '2026-11-03'}"]`);
});
afterEach(cleanup);

describe('dragging a session card', () => {
  it.each([
    ['a press without travel', [] as [number, number][]],
    ['travel under the 6 px threshold', [[14, 13]] as [number, number][]],
  ])('%s opens the session and moves nothing', (_, points) => {
    const { onMove, onOpenSession, card } = setup();
    gesture(card, points);
    expect(onOpenSession).toHaveBeenCalledWith('run-1');
    expect(onMove).not.toHaveBeenCalled();
  });

  it('a drag onto another day moves the session there, highlighting the column on the way', () => {
    const { onMove, onOpenSession, card } = setup();
    fireEvent.pointerDown(card, { button: 0, pointerId: 1, clientX: 10, clientY: 10 });
    fireEvent.pointerMove(window, { pointerId: 1, clientX: 150, clientY: 20 });
    expect(document.querySelector('[data-day="2026-11-03"]')?.classList.contains('drop-target')).toBe(true);
    fireEvent.pointerUp(window, { pointerId: 1, clientX: 150, clientY: 20 });
    fireEvent.click(card);
    expect(onMove).toHaveBeenCalledExactlyOnceWith('run-1', '2026-11-03');
    expect(onOpenSession).not.toHaveBeenCalled();
    expect(document.querySelector('.drop-target')).toBeNull();
  });

  it('a drag dropped back on its own day changes nothing and opens nothing', () => {
    const { onMove, onOpenSession, card } = setup();
    gesture(card, [
      [150, 20],
      [40, 30],
    ]);
    expect(onMove).not.toHaveBeenCalled();
    expect(onOpenSession).not.toHaveBeenCalled();
  });

  it('after a drag released elsewhere (no click on the card), Enter on the card still opens it', async () => {
    const { onOpenSession, card } = setup();
    fireEvent.pointerDown(card, { button: 0, pointerId: 1, clientX: 10, clientY: 10 });
    fireEvent.pointerMove(window, { pointerId: 1, clientX: 150, clientY: 20 });
    fireEvent.pointerUp(window, { pointerId: 1, clientX: 150, clientY: 20 });
    await new Promise((r) => setTimeout(r, 0));
    // A button's Enter reaches React as a click without any pointer press.
    fireEvent.click(card);
    expect(onOpenSession).toHaveBeenCalledWith('run-1');
  });
});
