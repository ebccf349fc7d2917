import { cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ok, type PlannedSession, type WeekEdits } from '../../../bridge';
import type { SessionCalls, SessionPanelData, Workout } from '../../../shell/session_calls';
import { SessionEditor } from './SessionEditor';

afterEach(cleanup);

// The editor's own behaviour, over a stand-in for the core: its summary titles a
// workout by its flattened step count, so a test sees when the title follows.
function fakeCalls(saved: { form: unknown }[]): SessionCalls {
  const count = (w: Workout) =>
    w.steps.reduce((n, item) => n + ('times' in item ? item.times * item.steps.length : 1), 0);
  return {
    editorSummary: (_type: string, w: Workout) =>
      ok({ totals: `${count(w)} steps`, approx: '≈ 1.0 km', title: `Run of ${count(w)} steps`, steps: count(w) }),
    zones: () =>
      ok([
        { zone: 'E', label: 'Easy', pace: '5:10–5:40/km' },
        { zone: 'I', label: 'Interval', pace: '3:58/km' },
        { zone: 'jog', label: 'Jog', pace: '5:40–6:10/km' },
      ]),
    stepUnit: vi.fn(),
    save: (_edits: WeekEdits, _session: PlannedSession, form: unknown) => {
      saved.push({ form });
      return ok({ weekStart: '2026-11-02', sessions: {}, added: [] });
    },
  } as unknown as SessionCalls;
}

const intervals: Workout = {
  steps: [
    { kind: 'warmup', zone: 'E', distanceM: 2000 },
    {
      kind: 'repeat',
      times: 4,
      steps: [
        { kind: 'work', zone: 'I', distanceM: 1000 },
        { kind: 'recovery', zone: 'jog', distanceM: 400 },
      ],
    },
  ],
};

function panel(workout: Workout | null): SessionPanelData {
  const session = {
    id: '2026-11-02:run:2:intervals',
    date: '2026-11-04',
    plannedDate: '2026-11-04',
    sport: 'run',
    type: 'intervals',
    title: 'Intervals 4×1 km @ I',
    km: 7.6,
    durationS: 2400,
    ...(workout ? { workout } : {}),
  } as PlannedSession;
  return {
    weekStart: '2026-11-02',
    session,
    edits: { weekStart: '2026-11-02', sessions: {}, added: [] },
    vdot: 50,
    lthr: null,
    alternatives: null,
    detail: {
      sessionId: session.id,
      head: { kind: 'Intervals', title: session.title, when: 'Wednesday 4 Nov 2026', editorWhen: 'Wednesday 4 Nov 2026' },
      moveTo: [],
      tiles: [],
      done: null,
      note: null,
      steps: null,
      pacesLine: null,
      noSteps: null,
      editor: { hasSteps: workout !== null, kmField: true, km: 7.6, minutes: 40, reset: null },
    },
  };
}

function renderEditor(workout: Workout | null = intervals) {
  const saved: { form: unknown }[] = [];
  const onSave = vi.fn();
  render(
    <SessionEditor
      calls={fakeCalls(saved)}
      data={panel(workout)}
      onSave={onSave}
      onDelete={vi.fn()}
      onReset={vi.fn()}
      onCancel={vi.fn()}
    />,
  );
  return { saved, onSave };
}

const title = () => screen.getByRole('textbox', { name: 'Title' }) as HTMLInputElement;
const saveButton = () => screen.getByRole('button', { name: 'Save' }) as HTMLButtonElement;
const removeButtons = () => screen.getAllByRole('button', { name: 'Remove step' }) as HTMLButtonElement[];

describe('the session editor', () => {
  it('gives the title of the steps after each change until the user types one', async () => {
    const user = userEvent.setup();
    renderEditor();
    expect(title().value).toBe('Intervals 4×1 km @ I');
    expect(saveButton().disabled).toBe(true);

    await user.click(screen.getByRole('button', { name: 'Add step' }));
    expect(title().value).toBe('Run of 10 steps');
    await user.click(screen.getByRole('button', { name: 'Add repeat' }));
    expect(title().value).toBe('Run of 18 steps');

    await user.clear(title());
    await user.type(title(), 'My session');
    await user.click(screen.getByRole('button', { name: 'Add step' }));
    expect(title().value).toBe('My session');
  });

  it('keeps the last step of a repeat group, and removes any other step', async () => {
    const user = userEvent.setup();
    renderEditor();
    const group = screen.getByRole('spinbutton', { name: 'Repeat count' }).closest('li')!;
    const inGroup = () => within(group).getAllByRole('button', { name: 'Remove step' }) as HTMLButtonElement[];
    expect(inGroup().map((b) => b.disabled)).toEqual([false, false]);
    await user.click(inGroup()[1]);
    expect(inGroup().map((b) => b.disabled)).toEqual([true]);
    await user.click(inGroup()[0]);
    expect(inGroup()).toHaveLength(1);
    // The warm-up outside the group goes.
    expect(removeButtons()[0].disabled).toBe(false);
    await user.click(removeButtons()[0]);
    expect(removeButtons()).toHaveLength(1);
  });

  it('cannot save without steps or with a blank title, and saves the typed form', async () => {
    const user = userEvent.setup();
    const { saved, onSave } = renderEditor();
    await user.click(removeButtons()[0]);
    await user.click(screen.getByRole('button', { name: 'Remove' }));
    expect(screen.queryAllByRole('button', { name: 'Remove step' })).toHaveLength(0);
    expect(saveButton().disabled).toBe(true);

    await user.click(screen.getByRole('button', { name: 'Add step' }));
    expect(saveButton().disabled).toBe(false);
    await user.clear(title());
    expect(saveButton().disabled).toBe(true);
    await user.type(title(), 'Easy 2 km');
    await user.click(saveButton());
    expect(saved).toEqual([
      {
        form: {
          title: 'Easy 2 km',
          workout: { steps: [{ kind: 'steady', zone: 'E', distanceM: 2000 }] },
          km: '7.6',
          minutes: '40',
        },
      },
    ]);
    expect(onSave).toHaveBeenCalledTimes(1);
  });

  it('keeps the repeat count within 1–30', async () => {
    const user = userEvent.setup();
    renderEditor();
    const count = screen.getByRole('spinbutton', { name: 'Repeat count' }) as HTMLInputElement;
    await user.clear(count);
    await user.type(count, '45');
    expect(count.value).toBe('30');
    await user.clear(count);
    expect(count.value).toBe('1');
  });
});
