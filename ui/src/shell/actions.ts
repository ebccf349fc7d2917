import type {
  Block,
  Bridge,
  FitnessTest,
  Goal,
  HostCommand,
  Plan,
  PlanChange,
  PlanPart,
  Race,
  Result,
  SnapshotReport,
  SyncReport,
  WeekEdits,
} from '../bridge';
import { fail, isCommandName, ok } from '../bridge';
import type { ViewId } from '../views/registry';
import { createGarminCalls, type GarminCalls } from './garmin_calls';
import { snapshotReportText, syncReportText } from './reports';
import { createSettingChanges } from './setting_changes';
import { runStartupSettingsStep } from './startup';
import type { FeedbackFields, ShellStore } from './state';
import { createUpdateActions, type UpdateActions } from './update_actions';
import { todayIso } from './today';
import type { Changed, Workspace } from './workspace';

export const ADD_GARMIN_KEY = 'Add your Garmin personal API key to sync your activities.';
const HEALTH_DAYS = 731;
const FILES_PER_SYNC = 25;
const SHARE_EXTENSION = '.tarvolen';
const SHARE_FILTER = { plan: 'Tarvolen plan', progress: 'Tarvolen progress' } as const;
const SHARE_SAVE_TITLE = { plan: 'Save the plan file', progress: 'Save the progress file' } as const;

// Everything a view may ask of the shell. Each action answers when it is done: the
// value, or the failure it has already shown in the error banner.
export interface ShellActions extends UpdateActions {
  reload(): Promise<Result<null>>;
  applyPlanChange(change: PlanChange): Promise<Result<null>>;
  undo(): Promise<Result<null>>;
  saveBlock(block: Block): Promise<Result<null>>;
  replaceBlocks(before: Block[], after: Block[], label: string): Promise<Result<null>>;
  replacePart(before: PlanPart, after: PlanPart, label: string): Promise<Result<null>>;
  deleteBlock(id: string): Promise<Result<null>>;
  setCommuteKm(km: number): Promise<Result<null>>;
  setCommuteException(weekStart: string, km: number | null): Promise<Result<null>>;
  saveRace(race: Race, goals?: Goal[]): Promise<Result<null>>;
  deleteRace(id: string): Promise<Result<null>>;
  saveGoal(goal: Goal): Promise<Result<null>>;
  deleteGoal(id: string): Promise<Result<null>>;
  saveWeekEdits(edits: WeekEdits): Promise<Result<null>>;
  saveTest(test: FitnessTest): Promise<Result<null>>;
  deleteTest(id: string): Promise<Result<null>>;
  setFindingIgnored(findingId: string, ignored: boolean): Promise<Result<null>>;
  // An activity's stored file as base64 text, and the ids of the activities that have one.
  readActivityFile(id: string): Promise<Result<string>>;
  activityFileIds(): Promise<Result<string[]>>;
  saveSetting(key: string, value: string, what: string): Promise<Result<null>>;
  navigate(view: ViewId): void;
  openWeek(date: string): void;
  openBlock(blockId: string): void;
  syncGarmin(options: { full: boolean; silent?: boolean }): Promise<Result<SyncReport>>;
  syncFromTopBar(): Promise<Result<SyncReport | null>>;
  importSnapshot(): Promise<Result<SnapshotReport | null>>;
  // The Garmin card's own commands (key, sync on start, activity files).
  garmin: GarminCalls;
  // Share files. Their failures are answered, not shown in the error banner: the share
  // panel shows every message of its own on one line.
  // Asks where to save a plan or progress file (proposing `fileName`) and writes
  // `contents` there, ".tarvolen" added when the chosen path does not end in it; the
  // path written, or null when the dialog was cancelled.
  saveShareFile(kind: 'plan' | 'progress', contents: string, fileName: string): Promise<Result<string | null>>;
  // Asks for one .tarvolen file and reads it: its text, or null when cancelled.
  openShareFile(): Promise<Result<string | null>>;
  startBackgroundTasks(): Promise<void>;
  dismissInfo(): void;
  dismissError(): void;
  reportError(): void;
  editFeedback(fields: FeedbackFields): void;
  // The Settings view has brought the feedback form into view after "Report this".
  feedbackRevealed(): void;
  // Marks the first-run setup to run again, reloads and opens it.
  runSetupAgain(): Promise<Result<null>>;
  // Deletes everything stored and restarts the process; the failure's text when
  // either step fails (shown by the caller, not in the banner).
  startOver(): Promise<Result<null>>;
  // System facilities the views use directly; their failures are answered, not shown.
  openUrl(url: string): Promise<Result<null>>;
  copyText(text: string): Promise<Result<null>>;
}

export function createShellActions(bridge: Bridge, store: ShellStore, workspace: Workspace): ShellActions {
  const { host, platform } = bridge;
  const dispatch = store.dispatch;
  const state = () => store.getState();
  let firstLoadDone = false;

  const showError = <T>(text: string): Result<T> => {
    dispatch({ type: 'showError', text });
    return fail(text);
  };

  // Whether the first-run setup should open: asked again, or never set up and no
  // plan seeded.
  const needsSetup = (settings: Record<string, string>) =>
    settings.onboarded === 'again' || (settings.onboarded !== '1' && settings.plan_seeded !== '1');

  // Loads may overlap (a settings card reloads after each save, a failed write reloads
  // too). What a load read is shown only when no load begun after it has landed, and
  // settings changed on screen since its read began are kept over what it read.
  const settingChanges = createSettingChanges();
  let loadsBegun = 0;
  let newestLanded = 0;

  async function load(): Promise<Result<null>> {
    const number = ++loadsBegun;
    const overtaken = () => number < newestLanded;
    dispatch({ type: 'loading', loading: true });
    try {
      // A failed start-up step is reported; the stored data is still loaded.
      const stepMark = settingChanges.readBegins();
      const step = await runStartupSettingsStep(host, workspace);
      if (!step.ok) showError(step.error);
      else if (!overtaken()) dispatch({ type: 'settingsLoaded', settings: settingChanges.merge(stepMark, step.value) });
      const today = todayIso();
      const healthFrom = workspace.addDays(today, -HEALTH_DAYS);
      if (!healthFrom.ok) return showError(healthFrom.error);
      const readMark = settingChanges.readBegins();
      const [activities, storedSettings, plan, weekEdits, tests, ignored, health] = await Promise.all([
        host.call('list_activities', {}),
        host.call('get_settings', {}),
        host.call('get_plan', {}),
        host.call('list_week_edits', {}),
        host.call('list_fitness_tests', {}),
        host.call('list_ignored_findings', {}),
        host.call('list_health', { from: healthFrom.value }),
      ]);
      // The previous data stays on screen when a load fails.
      if (!activities.ok) return showError(activities.error);
      if (!storedSettings.ok) return showError(storedSettings.error);
      if (!plan.ok) return showError(plan.error);
      if (!weekEdits.ok) return showError(weekEdits.error);
      if (!tests.ok) return showError(tests.error);
      if (!ignored.ok) return showError(ignored.error);
      // A newer load has already shown newer data.
      if (overtaken()) return ok(null);
      const settings = settingChanges.merge(readMark, storedSettings.value);
      const healthDays = health.ok ? health.value : [];
      const loaded = workspace.load({
        today,
        settings,
        plan: plan.value,
        weekEdits: weekEdits.value,
        fitnessTests: tests.value,
        ignoredFindings: ignored.value,
        activities: activities.value,
        healthDays,
      });
      if (!loaded.ok) return showError(loaded.error);
      newestLanded = number;
      dispatch({
        type: 'loaded',
        data: {
          ...loaded.value,
          settings,
          ignoredFindings: ignored.value,
          health: healthDays,
        },
      });
      if (!firstLoadDone) {
        firstLoadDone = true;
        if (needsSetup(settings)) dispatch({ type: 'navigate', view: 'setup' });
      }
      return ok(null);
    } finally {
      dispatch({ type: 'loading', loading: false });
    }
  }

  // Commands are issued one at a time, in the order their changes were made, so an
  // undo never overtakes the change it undoes.
  let queue: Promise<unknown> = Promise.resolve();
  function issue(commands: HostCommand[]): Promise<Result<null>> {
    const run = async (): Promise<Result<null>> => {
      for (const command of commands) {
        const reply = isCommandName(command.command)
          ? await host.call(command.command, command.args as never)
          : fail<null>(`unknown command ${command.command}`);
        if (!reply.ok) {
          const shown = showError<null>(workspace.failureText(command.failure, reply.error));
          await load();
          return shown;
        }
      }
      return ok(null);
    };
    const done = queue.then(run);
    queue = done;
    return done;
  }

  // Shows the outcome of a change or an undo and stores it. A change the core could
  // not make leaves its copy in doubt (after a trap the core starts afresh, holding
  // nothing), so everything is loaded again.
  async function showAndIssue(outcome: Result<Changed>): Promise<Result<null>> {
    if (!outcome.ok) {
      const shown = showError<null>(outcome.error);
      await load();
      return shown;
    }
    if (!outcome.value.recorded) return ok(null);
    const { data, undo, commands } = outcome.value;
    dispatch({ type: 'planChanged', ...data });
    dispatch({ type: 'undoChanged', undo });
    return issue(commands);
  }

  const applyPlanChange = (change: PlanChange) => showAndIssue(workspace.change(change));
  const undo = () => showAndIssue(workspace.undo());

  const currentPlan = (): Plan | null => state().plan.plan;
  const byId = <T extends { id: string }>(items: T[] | undefined, id: string): T | null =>
    items?.find((item) => item.id === id) ?? null;

  async function syncGarmin({ full, silent = false }: { full: boolean; silent?: boolean }): Promise<Result<SyncReport>> {
    dispatch({ type: 'syncing', syncing: true });
    dispatch({ type: 'dismissError' });
    try {
      const today = todayIso();
      const report = await host.call('garmin_sync', { full, today });
      if (!report.ok) {
        // Starting without a key is the normal case for a silent sync, not a fault.
        if (silent && report.error.includes('No Garmin key')) return report;
        return showError(`Garmin sync: ${report.error}`);
      }
      dispatch({ type: 'showInfo', text: syncReportText(report.value) });
      await load();
      // Missing files are fetched again by the next sync; a failure here changes nothing.
      const fetched = await host.call('garmin_fetch_files', { today, max: FILES_PER_SYNC });
      if (fetched.ok && fetched.value.downloaded > 0) dispatch({ type: 'activityFilesStored' });
      return report;
    } finally {
      dispatch({ type: 'syncing', syncing: false });
    }
  }

  const updateActions = createUpdateActions(bridge, store);

  // Once per start, after the first load: the Garmin sync when a key is stored and
  // sync on start is on. Its own failures stay silent.
  async function syncOnStart(): Promise<void> {
    const status = await host.call('garmin_status', {});
    if (!status.ok || !status.value.hasKey || !status.value.syncOnStart) return;
    const settings = await host.call('get_settings', {});
    if (!settings.ok) return;
    await syncGarmin({ full: !settings.value.garmin_full_sync, silent: true });
  }

  return {
    ...updateActions,
    reload: load,
    applyPlanChange,
    undo,
    saveBlock: (block) =>
      applyPlanChange({ kind: 'block', before: byId(currentPlan()?.blocks, block.id), after: block }),
    replaceBlocks: (before, after, label) => applyPlanChange({ kind: 'blocks', before, after, label }),
    replacePart: (before, after, label) => applyPlanChange({ kind: 'planPart', before, after, label }),
    deleteBlock: (id) => applyPlanChange({ kind: 'block', before: byId(currentPlan()?.blocks, id), after: null }),
    setCommuteKm: (km) =>
      applyPlanChange({ kind: 'commuteKm', before: currentPlan()?.commute.kmPerWeek ?? 0, after: km }),
    setCommuteException: (weekStart, km) =>
      applyPlanChange({
        kind: 'commuteException',
        weekStart,
        before: currentPlan()?.commute.exceptions[weekStart] ?? null,
        after: km,
      }),
    saveRace: (race, goals = []) =>
      applyPlanChange({ kind: 'race', before: byId(currentPlan()?.races, race.id), after: race, goals }),
    async deleteRace(id) {
      const plan = currentPlan();
      if (!plan) return fail('The plan has not been loaded yet.');
      const change = workspace.raceDeletionChange(plan, id);
      if (!change.ok) return showError(change.error);
      return applyPlanChange(change.value);
    },
    saveGoal: (goal) => applyPlanChange({ kind: 'goal', before: byId(currentPlan()?.goals, goal.id), after: goal }),
    deleteGoal: (id) => applyPlanChange({ kind: 'goal', before: byId(currentPlan()?.goals, id), after: null }),
    saveWeekEdits: (edits) =>
      applyPlanChange({ kind: 'weekEdits', before: state().edits.weekEdits[edits.weekStart] ?? null, after: edits }),
    saveTest: (test) => applyPlanChange({ kind: 'test', before: byId(state().plan.tests, test.id), after: test }),
    deleteTest: (id) => applyPlanChange({ kind: 'test', before: byId(state().plan.tests, id), after: null }),

    // Not part of the change history: shown at once, stored, reloaded on failure.
    async setFindingIgnored(findingId, ignored) {
      const current = state().plan.ignoredFindings.filter((id) => id !== findingId);
      dispatch({ type: 'ignoredFindings', ids: ignored ? [...current, findingId].sort() : current });
      const held = workspace.setFindingIgnored(findingId, ignored);
      if (!held.ok) return showError(held.error);
      return issue([
        { command: 'set_finding_ignored', args: { findingId, ignored }, failure: 'Could not update the finding' },
      ]);
    },

    readActivityFile: (id) => host.call('read_activity_file', { id }),
    activityFileIds: () => host.call('list_activity_file_ids', {}),

    async saveSetting(key, value, what) {
      const change = settingChanges.begin(key, value);
      dispatch({ type: 'settingChanged', key, value });
      const reply = await host.call('set_setting', { key, value });
      if (reply.ok) {
        change.written();
        return reply;
      }
      change.failed();
      const shown = showError<null>(`Could not ${what}: ${reply.error}`);
      await load();
      return shown;
    },

    navigate: (view) => dispatch({ type: 'navigate', view }),
    openWeek(date) {
      const monday = workspace.weekStartOf(date);
      if (!monday.ok) {
        showError(monday.error);
        return;
      }
      dispatch({ type: 'navigate', view: 'week', week: monday.value });
    },
    openBlock: (blockId) => dispatch({ type: 'navigate', view: 'macro', block: blockId }),

    syncGarmin,
    garmin: createGarminCalls(host, {
      filesStored: () => dispatch({ type: 'activityFilesStored' }),
      settingSaved(key, value) {
        settingChanges.begin(key, value).written();
        dispatch({ type: 'settingChanged', key, value });
      },
    }),
    async syncFromTopBar() {
      const status = await host.call('garmin_status', {});
      if (!status.ok) return showError(`Garmin sync: ${status.error}`);
      if (!status.value.hasKey) {
        dispatch({ type: 'navigate', view: 'settings' });
        dispatch({ type: 'showInfo', text: ADD_GARMIN_KEY });
        return ok(null);
      }
      return syncGarmin({ full: false });
    },

    async importSnapshot() {
      const chosen = await platform.openDialog({
        mode: 'file',
        title: 'Import Strava snapshot',
        filters: [{ name: 'Strava snapshot (JSON Lines)', extensions: ['jsonl'] }],
      });
      if (!chosen.ok) return showError(chosen.error);
      const path = Array.isArray(chosen.value) ? chosen.value[0] : chosen.value;
      if (!path) return ok(null);
      const report = await host.call('import_strava_snapshot', { path });
      if (!report.ok) return showError(report.error);
      dispatch({ type: 'showInfo', text: snapshotReportText(report.value) });
      await load();
      return report;
    },

    async saveShareFile(kind, contents, fileName) {
      const chosen = await platform.saveDialog({
        title: SHARE_SAVE_TITLE[kind],
        defaultName: fileName,
        filters: [{ name: SHARE_FILTER[kind], extensions: ['tarvolen'] }],
      });
      if (!chosen.ok || chosen.value === null) return chosen;
      const path = chosen.value.endsWith(SHARE_EXTENSION) ? chosen.value : `${chosen.value}${SHARE_EXTENSION}`;
      const written = await host.call('write_share_file', { path, contents });
      return written.ok ? ok(path) : written;
    },

    async openShareFile() {
      const chosen = await platform.openDialog({
        mode: 'file',
        title: 'Open a plan file',
        filters: [{ name: SHARE_FILTER.plan, extensions: ['tarvolen'] }],
      });
      if (!chosen.ok) return chosen;
      const path = Array.isArray(chosen.value) ? chosen.value[0] : chosen.value;
      if (!path) return ok(null);
      return host.call('read_share_file', { path });
    },

    // Once per start, after the first load: the Garmin sync, the update check and the
    // release notes, side by side; each keeps its failures to itself.
    async startBackgroundTasks() {
      await Promise.all([syncOnStart(), updateActions.startUpdateTasks()]);
    },

    dismissInfo: () => dispatch({ type: 'dismissInfo' }),
    dismissError: () => dispatch({ type: 'dismissError' }),
    reportError: () => dispatch({ type: 'reportError' }),
    editFeedback: (fields) => dispatch({ type: 'feedbackEdited', fields }),
    feedbackRevealed: () => dispatch({ type: 'feedbackRevealed' }),

    async runSetupAgain() {
      dispatch({ type: 'settingChanged', key: 'onboarded', value: 'again' });
      const saved = await host.call('set_setting', { key: 'onboarded', value: 'again' });
      if (!saved.ok) {
        const shown = showError<null>(`Could not start the setup: ${saved.error}`);
        await load();
        return shown;
      }
      const loaded = await load();
      if (loaded.ok) dispatch({ type: 'navigate', view: 'setup' });
      return loaded;
    },

    async startOver() {
      const reset = await host.call('reset_all_data', {});
      if (!reset.ok) return reset;
      return platform.restart();
    },

    openUrl: (url) => platform.openUrl(url),
    copyText: (text) => platform.copyText(text),
  };
}
