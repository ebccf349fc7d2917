import type { RepeatGroup, Step, StepKind, Workout, WorkoutItem } from '../../../shell/session_calls';

// The session editor's step list as plain data: where a step sits (its item, and its
// place in a repeat group), and the changes the editor makes to it. Conversions and
// totals are the core's; this only rearranges the list.

export interface StepPath {
  item: number;
  inner: number | null; // the step's place in its repeat group
}

export const STEP_KINDS: { kind: StepKind; label: string }[] = [
  { kind: 'warmup', label: 'Warm-up' },
  { kind: 'work', label: 'Work' },
  { kind: 'recovery', label: 'Recovery' },
  { kind: 'cooldown', label: 'Cool-down' },
  { kind: 'steady', label: 'Steady' },
];

export const MAX_REPEAT = 30;

// "Add step": a steady 2 km easy step.
export const NEW_STEP: Step = { kind: 'steady', zone: 'E', distanceM: 2000 };
// "Add repeat": 4 × (1 km interval work, 400 m jog recovery).
export const NEW_REPEAT: RepeatGroup = {
  kind: 'repeat',
  times: 4,
  steps: [
    { kind: 'work', zone: 'I', distanceM: 1000 },
    { kind: 'recovery', zone: 'jog', distanceM: 400 },
  ],
};

export const isGroup = (item: WorkoutItem): item is RepeatGroup => item.kind === 'repeat';

export function stepAt(workout: Workout, path: StepPath): Step {
  const item = workout.steps[path.item];
  return isGroup(item) ? item.steps[path.inner ?? 0] : item;
}

export function replaceStep(workout: Workout, path: StepPath, step: Step): Workout {
  const steps = workout.steps.map((item, i) => {
    if (i !== path.item) return item;
    if (!isGroup(item)) return step;
    return { ...item, steps: item.steps.map((s, j) => (j === path.inner ? step : s)) };
  });
  return { steps };
}

// A group's last step stays: the group itself is removed with its own button.
export function canRemoveStep(workout: Workout, path: StepPath): boolean {
  const item = workout.steps[path.item];
  return !isGroup(item) || item.steps.length > 1;
}

export function removeStep(workout: Workout, path: StepPath): Workout {
  if (!canRemoveStep(workout, path)) return workout;
  const item = workout.steps[path.item];
  if (!isGroup(item)) return { steps: workout.steps.filter((_, i) => i !== path.item) };
  return replaceItem(workout, path.item, { ...item, steps: item.steps.filter((_, j) => j !== path.inner) });
}

export function removeItem(workout: Workout, index: number): Workout {
  return { steps: workout.steps.filter((_, i) => i !== index) };
}

export function replaceItem(workout: Workout, index: number, item: WorkoutItem): Workout {
  return { steps: workout.steps.map((it, i) => (i === index ? item : it)) };
}

export function setRepeatTimes(workout: Workout, index: number, typed: string): Workout {
  const item = workout.steps[index];
  if (!isGroup(item)) return workout;
  const n = Math.round(Number(typed));
  const times = Number.isFinite(n) ? Math.min(MAX_REPEAT, Math.max(1, n)) : 1;
  return replaceItem(workout, index, { ...item, times });
}

// A typed amount in the step's unit (km or minutes): blank, invalid or negative is 0.
export function withAmount(step: Step, typed: string): Step {
  const value = Number(typed);
  const amount = Number.isFinite(value) && value > 0 ? value : 0;
  if (step.durationS !== undefined) return { kind: step.kind, zone: step.zone, durationS: Math.round(amount * 60) };
  return { kind: step.kind, zone: step.zone, distanceM: Math.round(amount * 1000) };
}

// The amount shown in the field: km to 0.1 or whole minutes, as typed steps hold them.
export function amountValue(step: Step): number {
  if (step.durationS !== undefined) return Math.round((step.durationS / 60) * 100) / 100;
  return Math.round(((step.distanceM ?? 0) / 1000) * 1000) / 1000;
}
