// The one place the shell asks the core for derived data. It holds what the shell
// loaded and the undo history, fills in efforts, records and applies plan changes
// (answering the host commands that store them), and builds the texts shown from
// loaded data. Views and actions take numbers and texts from here and never compute
// them themselves.
//
// Two implementations share this interface: one over the core's stateless
// functions (each call sends what it needs), and one over the core's workspace,
// which keeps the loaded data inside core.wasm and caches what is derived from it.
// `createWorkspace` picks the core's workspace when the loaded core offers it.
import type {
  Activity,
  ActivityRow,
  Core,
  FitnessTest,
  HealthDay,
  HostCommand,
  Plan,
  PlanChange,
  Result,
  Settings,
  WeekEdits,
} from '../bridge';
import { createCoreWorkspace } from './core_workspace';
import type { MacroCalls } from './macro_calls';
import type { ShareCalls } from './share_calls';
import type { SessionCalls } from './session_calls';
import type { SettingsCalls } from './settings_calls';
import { createStatelessWorkspace } from './stateless_workspace';
import type { WeekCalls } from './week_calls';

export interface UndoButton {
  text: string;
  tooltip: string;
  enabled: boolean;
}

// What the top bar says about the loaded activities.
export interface ActivitySpan {
  count: number;
  firstDate: string;
  lastDate: string;
  fromGarmin: boolean;
}

export interface LoadInput {
  today: string;
  settings: Settings;
  plan: Plan;
  weekEdits: WeekEdits[];
  fitnessTests: FitnessTest[];
  ignoredFindings: string[];
  activities: ActivityRow[];
  healthDays: HealthDay[];
}

// The plan, edits and tests as the workspace holds them after a load or a change.
export interface PlanData {
  plan: Plan;
  weekEdits: Record<string, WeekEdits>;
  tests: FitnessTest[];
}

export interface Loaded extends PlanData {
  activities: Activity[];
  activitySpan: ActivitySpan | null;
  undo: UndoButton;
}

export interface Changed {
  // False for a change that changes nothing: nothing to show, nothing to issue.
  recorded: boolean;
  data: PlanData;
  commands: HostCommand[];
  undo: UndoButton;
}

export interface Workspace {
  startupSettingWrites(settings: Settings): Result<{ key: string; value: string }[]>;
  // Replaces everything held (a reload); the undo history is kept.
  load(input: LoadInput): Result<Loaded>;
  change(change: PlanChange): Result<Changed>;
  // The newest change's inverse, applied; `recorded` is false when nothing was left.
  undo(): Result<Changed>;
  setFindingIgnored(findingId: string, ignored: boolean): Result<null>;
  raceDeletionChange(plan: Plan, raceId: string): Result<PlanChange>;
  failureText(failure: string, error: string): string;
  addDays(date: string, days: number): Result<string>;
  weekStartOf(date: string): Result<string>;
  weekHeading(date: string): Result<string>;
  // The macro view's questions (lane weeks, findings, the block library, dates).
  macro: MacroCalls;
  // The share panel's files: making, reading, previewing.
  share: ShareCalls;
  // The week view's page and its edits.
  week: WeekCalls;
  // The week view's session panel, editor, week checks and activity card.
  session: SessionCalls;
  // The Settings view's cards: times, strength, the Athlete save, the feedback report.
  settings: SettingsCalls;
}

// The core's workspace when this core.wasm has one, else the stateless functions.
export function createWorkspace(core: Core): Workspace {
  const names = core.call('coreFunctions', {});
  if (names.ok && names.value.includes('workspaceLoad')) return createCoreWorkspace(core);
  return createStatelessWorkspace(core);
}
