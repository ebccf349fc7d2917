import type { Activity, Block, Core, CoreResult, FitnessTest, Plan, Result, Settings } from '../bridge';
import { ok } from '../bridge';
import type { ActivityMetrics } from './metrics_backlog';

// What the share panel asks the core: a plan file made from the user's plan or from
// the library, a progress file, what an opened file is, the preview of accepting a
// plan file and the report of a progress file. The core writes every text shown.

// A file made to be saved: its text, the proposed file name and the message to show
// once it is saved.
export type MadeShareFile = Pick<CoreResult<'planFileFromPlan'>, 'text' | 'fileName' | 'message'>;
export type PlanFilePreview = CoreResult<'workspacePreviewPlanFile'>;

// The coach's report of a progress file, as the core writes it.
export interface ProgressReport {
  athlete: string;
  from: string;
  to: string;
  exportedAt: string;
  // Over the weeks with planned km: km planned and done, "<pct> %" or "no plan", and
  // how many of those weeks reached 80 % of their plan.
  plannedKm: number;
  doneKm: number;
  done: string;
  weeksPlanned: number;
  weeksReached: number;
  weeks: {
    weekStart: string;
    block: string | null;
    plannedKm: number;
    doneKm: number;
    donePct: number | null;
    runs: number;
    longestRunKm: number;
    // Whole minutes per intensity; `unknown` for runs without heart rate.
    mix: { easy: number; moderate: number; hard: number; unknown: number };
  }[];
  tests: { date: string; distanceM: number; durationS: number; lthr: number | null; vdot: number }[];
  races: {
    name: string;
    date: string;
    distanceM: number | null;
    resultTimeS: number | null;
    targetTimeS: number | null;
  }[];
  fitness: { vdot: number; basis: string; fiveKS: number; marathonS: number };
  ahead: Block[];
}

// An opened file: a plan file's preview or a progress file's report.
export type OpenedShareFile = { kind: 'plan'; preview: PlanFilePreview } | { kind: 'progress'; report: ProgressReport };

export interface FromPlanInputs {
  from: string;
  title: string;
  firstWeek: string;
  lastWeek: string;
}

export interface FromLibraryInputs {
  from: string;
  raceName: string;
  raceDate: string;
  distance: string;
  targetTime: string;
  currentKm?: number;
  weeks?: number;
  peakKm?: number;
}

export interface ProgressInputs {
  athlete: string;
  weeks: number;
  activities: Activity[] | null;
  metrics: Record<string, ActivityMetrics>;
  fitnessTests: FitnessTest[];
  settings: Settings;
}

export interface ShareCalls {
  planFileFromPlan(plan: Plan, inputs: FromPlanInputs, today: string): Result<MadeShareFile>;
  planFileFromLibrary(inputs: FromLibraryInputs, today: string, nowMs: number): Result<MadeShareFile>;
  progressFile(plan: Plan, inputs: ProgressInputs, today: string): Result<MadeShareFile>;
  // The file's text read as a progress file when it says it is one, else as a plan
  // file previewed against the workspace's plan: its checks now and after are fed
  // with the held actual km and long runs, so they count as the Checks panel does.
  open(text: string, nowMs: number): Result<OpenedShareFile>;
}

export function shareCalls(core: Core): ShareCalls {
  return {
    planFileFromPlan: (plan, inputs, today) => core.call('planFileFromPlan', { plan, ...inputs, today }),
    planFileFromLibrary: (inputs, today, nowMs) =>
      core.call('planFileFromLibrary', { ...inputs, today, nowMs, random: Math.random() }),
    progressFile: (plan, { activities, ...inputs }, today) =>
      core.call('progressFile', {
        ...inputs,
        plan,
        today,
        activitiesLoaded: activities !== null,
        activities: activities ?? [],
      }),
    open(text, nowMs) {
      const read = core.call('readShareFile', { text });
      if (!read.ok) return read;
      if (read.value.kind === 'progress') {
        const report = core.call('progressReport', { file: read.value.file });
        return report.ok ? ok({ kind: 'progress', report: report.value as unknown as ProgressReport }) : report;
      }
      const preview = core.call('workspacePreviewPlanFile', { file: read.value.file, nowMs, random: Math.random() });
      return preview.ok ? ok({ kind: 'plan', preview: preview.value }) : preview;
    },
  };
}
