import type { Activity, FitnessTest, HealthDay, Plan, Settings, WeekEdits } from '../bridge';
import type { ViewId } from '../views/registry';
import type { ActivityMetrics } from './metrics_backlog';
import { keepUnchanged } from './plan_sharing';
import { initialUpdates, updatesReducer, type UpdatesAction, type UpdatesSlice } from './updates_state';
import type { ActivitySpan, UndoButton } from './workspace';

// The shell's state, in slices: what was loaded from the host (plan, activities,
// edits, settings), the change history, what the core derived from them, and what
// only the screen needs (the view, banners, the feedback draft).

export interface PlanSlice {
  plan: Plan | null;
  tests: FitnessTest[];
  ignoredFindings: string[];
}

export interface ActivitiesSlice {
  // null until the first load has answered.
  list: Activity[] | null;
  health: HealthDay[];
}

export interface EditsSlice {
  weekEdits: Record<string, WeekEdits>;
}

// The history itself is held by the workspace; the shell shows its Undo button.
export interface HistorySlice {
  undo: UndoButton;
}

export interface SettingsSlice {
  values: Settings | null;
}

export interface DerivedSlice {
  activitySpan: ActivitySpan | null;
}

// The activity-metrics cache as the backlog last published it: activity id to its
// metrics, and the runs still to read (null until the first publication).
// `filesStored` counts the times new activity files arrived without the activities
// changing (a Garmin file download), so the backlog reads them without a restart.
export interface MetricsSlice {
  byId: Record<string, ActivityMetrics>;
  pending: number | null;
  filesStored: number;
}

// The feedback form's draft. `area` is empty for "Not sure".
export interface Feedback {
  kind: 'bug' | 'idea';
  title: string;
  text: string;
  expected: string;
  area: string;
  contact: boolean;
  // Set by "Report this" until the Settings view has brought the form into view.
  reveal: boolean;
}

export type FeedbackFields = Partial<Omit<Feedback, 'reveal'>>;

export const EMPTY_FEEDBACK: Feedback = {
  kind: 'bug',
  title: '',
  text: '',
  expected: '',
  area: '',
  contact: false,
  reveal: false,
};

export interface UiSlice {
  view: ViewId;
  loading: boolean;
  info: string | null;
  error: string | null;
  syncing: boolean;
  // The draft of the feedback form: kept here so it survives leaving Settings.
  feedback: Feedback;
  shownWeek: string | null;
  macroBlock: string | null;
}

export interface ShellState {
  plan: PlanSlice;
  activities: ActivitiesSlice;
  edits: EditsSlice;
  history: HistorySlice;
  settings: SettingsSlice;
  derived: DerivedSlice;
  metrics: MetricsSlice;
  ui: UiSlice;
  updates: UpdatesSlice;
}

export const NOTHING_TO_UNDO: UndoButton = { text: 'Undo', tooltip: 'Nothing to undo', enabled: false };

export const initialShellState: ShellState = {
  plan: { plan: null, tests: [], ignoredFindings: [] },
  activities: { list: null, health: [] },
  edits: { weekEdits: {} },
  history: { undo: NOTHING_TO_UNDO },
  settings: { values: null },
  derived: { activitySpan: null },
  metrics: { byId: {}, pending: null, filesStored: 0 },
  ui: {
    view: 'standing',
    loading: false,
    info: null,
    error: null,
    syncing: false,
    feedback: EMPTY_FEEDBACK,
    shownWeek: null,
    macroBlock: null,
  },
  updates: initialUpdates,
};

export function reportText(error: string): string {
  return `Tarvolen showed this error:\n${error}\n\nWhat I was doing: `;
}

export interface Loaded {
  settings: Settings;
  plan: Plan;
  weekEdits: Record<string, WeekEdits>;
  tests: FitnessTest[];
  ignoredFindings: string[];
  activities: Activity[];
  health: HealthDay[];
  activitySpan: ActivitySpan | null;
  undo: UndoButton;
}

export type ShellAction =
  | { type: 'navigate'; view: ViewId; week?: string; block?: string | null }
  | { type: 'loading'; loading: boolean }
  | { type: 'loaded'; data: Loaded }
  | { type: 'settingsLoaded'; settings: Settings }
  | { type: 'settingChanged'; key: string; value: string }
  | { type: 'planChanged'; plan: Plan; weekEdits: Record<string, WeekEdits>; tests: FitnessTest[] }
  | { type: 'undoChanged'; undo: UndoButton }
  | { type: 'metricsPublished'; byId: Record<string, ActivityMetrics>; pending: number }
  | { type: 'activityFilesStored' }
  | { type: 'ignoredFindings'; ids: string[] }
  | { type: 'syncing'; syncing: boolean }
  | { type: 'showInfo'; text: string }
  | { type: 'dismissInfo' }
  | { type: 'showError'; text: string }
  | { type: 'dismissError' }
  | { type: 'reportError' }
  | { type: 'feedbackEdited'; fields: FeedbackFields }
  | { type: 'feedbackRevealed' }
  | UpdatesAction;

const withUi = (state: ShellState, ui: Partial<UiSlice>): ShellState => ({ ...state, ui: { ...state.ui, ...ui } });

const sameUndo = (a: UndoButton, b: UndoButton) =>
  a.text === b.text && a.tooltip === b.tooltip && a.enabled === b.enabled;

export function shellReducer(state: ShellState, action: ShellAction): ShellState {
  switch (action.type) {
    case 'navigate':
      return withUi(state, {
        view: action.view,
        shownWeek: action.week ?? state.ui.shownWeek,
        // Choosing Macro plan from the sidebar clears the pre-selected block.
        macroBlock: action.view === 'macro' ? (action.block ?? null) : state.ui.macroBlock,
      });
    case 'loading':
      return withUi(state, { loading: action.loading });
    case 'loaded': {
      const d = action.data;
      return {
        ...state,
        plan: { plan: keepUnchanged(state.plan.plan, d.plan), tests: d.tests, ignoredFindings: d.ignoredFindings },
        activities: { list: d.activities, health: d.health },
        edits: { weekEdits: d.weekEdits },
        settings: { values: d.settings },
        history: { undo: d.undo },
        derived: { ...state.derived, activitySpan: d.activitySpan },
      };
    }
    case 'settingsLoaded':
      return { ...state, settings: { values: action.settings } };
    case 'settingChanged':
      return { ...state, settings: { values: { ...(state.settings.values ?? {}), [action.key]: action.value } } };
    case 'planChanged':
      return {
        ...state,
        plan: { ...state.plan, plan: keepUnchanged(state.plan.plan, action.plan), tests: action.tests },
        edits: { weekEdits: action.weekEdits },
      };
    case 'undoChanged':
      // An Undo button that reads the same keeps the state as it is: nothing redraws for it.
      return sameUndo(state.history.undo, action.undo) ? state : { ...state, history: { undo: action.undo } };
    case 'metricsPublished':
      return { ...state, metrics: { ...state.metrics, byId: action.byId, pending: action.pending } };
    case 'activityFilesStored':
      return { ...state, metrics: { ...state.metrics, filesStored: state.metrics.filesStored + 1 } };
    case 'ignoredFindings':
      return { ...state, plan: { ...state.plan, ignoredFindings: action.ids } };
    case 'syncing':
      return withUi(state, { syncing: action.syncing });
    case 'showInfo':
      return withUi(state, { info: action.text });
    case 'dismissInfo':
      return withUi(state, { info: null });
    case 'showError':
      return withUi(state, { error: action.text });
    case 'dismissError':
      return withUi(state, { error: null });
    case 'reportError':
      if (state.ui.error === null) return state;
      // The report replaces whatever the form held: it is about this error.
      return withUi(state, {
        error: null,
        view: 'settings',
        feedback: { ...state.ui.feedback, kind: 'bug', text: reportText(state.ui.error), reveal: true },
      });
    case 'feedbackEdited':
      return withUi(state, { feedback: { ...state.ui.feedback, ...action.fields } });
    case 'feedbackRevealed':
      if (!state.ui.feedback.reveal) return state;
      return withUi(state, { feedback: { ...state.ui.feedback, reveal: false } });
    default:
      return { ...state, updates: updatesReducer(state.updates, action) };
  }
}

// A small store the actions and React share: actions read the current state and
// dispatch outside React; components subscribe.
export interface ShellStore {
  getState(): ShellState;
  dispatch(action: ShellAction): void;
  subscribe(listener: () => void): () => void;
}

export function createShellStore(initial: ShellState = initialShellState): ShellStore {
  let state = initial;
  const listeners = new Set<() => void>();
  return {
    getState: () => state,
    dispatch(action) {
      const next = shellReducer(state, action);
      if (next === state) return;
      state = next;
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
