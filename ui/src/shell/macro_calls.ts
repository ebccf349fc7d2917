import type { Block, Core, Finding, Plan, Result } from '../bridge';
import { ok } from '../bridge';

// What the macro view asks the core for: the weeks of a lane for a plan (the held
// plan, or one with a block being dragged or edited in place), the plan's findings
// for such a plan, the vocabulary and the block library, and the dates it shows.
// Every number and text shown comes from these; the view only lays them out.

export type Lane = 'run' | 'ride';

export interface LaneWeek {
  weekStart: string;
  lane: string;
  km: number;
  blockKm: number;
  baselineKm: number;
  blockId: string | null;
  kind: string | null;
  weekIndex: number | null;
  overridden: boolean;
}

export interface BlockKind {
  key: string;
  lane: Lane;
  label: string;
  colourGroup: string;
}

export interface Vocabulary {
  blockKinds: BlockKind[];
  colourGroups: { key: string; legend: string }[];
  phases: { key: string; label: string }[];
}

export interface BlockTemplate {
  id: string;
  lane: Lane;
  kind: string;
  name: string;
  description: string;
  weeks: number;
  startKm: number;
  peakKm: number;
}

export interface WeekActual {
  weekStart: string;
  runKm: number;
  rideKm: number;
}

export interface LibraryInputs {
  distance: string;
  weeks?: number;
  peakKm?: number;
  raceDate?: string;
  startWeek?: string;
  emphasis?: string;
  currentKm?: number;
  goalTimeS?: number;
  nowMs: number;
  addRecovery: boolean;
}

export interface LibraryFit {
  weeks: number;
  startWeek: string;
  preview: Block[];
  added: Block[];
  change: { kind: 'blocks'; before: Block[]; after: Block[]; label: string };
}

export interface LibraryPanelText {
  planLabel: string;
  blockLines: string[];
  levelLine: string;
  changeText: string | null;
  warnings: string[];
  canApply: boolean;
  banner: string;
  strip: { weekStart: string; km: number; kind: string }[];
}

export interface LibraryRace {
  raceId: string;
  name: string;
  date: string;
  distance: string | null;
  weeks?: number;
}

export interface TypicalWeek {
  // 1-based week of the block, its km, and each day (Monday first) with its runs and gym.
  week: number;
  km: number;
  runs: number;
  days: { name: string; sessions: { title: string; durationS: number | null }[] }[];
}

export interface MacroCalls {
  vocabulary(): Result<Vocabulary>;
  blockTemplates(): Result<BlockTemplate[]>;
  weekStarts(from: string, to: string): Result<string[]>;
  addWeeks(date: string, weeks: number): Result<string>;
  formatDate(date: string): Result<string>;
  blockEnd(block: Block): Result<string>;
  blockWeekKm(block: Block): Result<number[]>;
  trimBlock(block: Block): Result<Block>;
  laneWeeks(plan: Plan, lane: Lane, from: string, to: string): Result<LaneWeek[]>;
  // The checks of the held plan, or of the held plan with `previewBlocks` in place of
  // its blocks (a drag, an edit, the library's fitted plan).
  planFindings(previewBlocks: Block[] | null): Result<{ findings: Finding[]; subtitle: string }>;
  // The held activities' weeks.
  weeklyActuals(): Result<WeekActual[]>;
  freeSlot(plan: Plan, lane: Lane, date: string, weeks: number): Result<{ startWeek: string; weeks: number } | null>;
  newBlock(templateId: string, startWeek: string, weeks: number, nowMs: number): Result<Block>;
  validateBlock(plan: Plan, block: Block): Result<string[]>;
  // The VDOT of a performance, or null when it cannot be computed.
  vdotOf(distanceM: number, seconds: number): number | null;
  // The VDOT of a performance, or null when it is not a number within 20–90.
  usableVdot(distanceM: number, seconds: number): number | null;
  // Seconds for `distanceM` at that VDOT.
  raceTime(vdot: number, distanceM: number): Result<number>;
  newId(prefix: 'r' | 'g', nowMs: number): Result<string>;
  blockPhase(block: Block): Result<string>;
  // The block's typical week generated with the block in the held plan, or null when
  // the core cannot say what the weeks are generated with.
  typicalWeek(block: Block): Result<TypicalWeek | null>;
  // The library's defaults for a block of its kind where it stands, the block with them
  // applied, and whether it already has them; null when the kind has no template.
  libraryDefaults(plan: Plan, block: Block): Result<{ line: string; applied: Block; using: boolean } | null>;
  phaseChoice(phase: string, distance: string): Result<{ kind: string; stage: string }>;
  blockWeeks(block: Block): Result<{ km: number; overridden: boolean; cutback: boolean }[]>;
  setOverride(block: Block, i: number, km: number | null): Result<Block>;
  resetOverrides(block: Block): Result<Block>;
  replaceFromLibrary(plan: Plan, block: Block, kind: string): Result<Block>;
  libraryRaces(plan: Plan, today: string): Result<{ races: LibraryRace[]; defaultRaceId: string | null }>;
  currentVolume(actuals: WeekActual[], today: string): Result<number | null>;
  suggestPeak(distance: string, currentKm?: number, goalTimeS?: number): Result<{ km: number; hint: string }>;
  fitPlan(plan: Plan, inputs: LibraryInputs): Result<LibraryFit>;
  libraryPanel(plan: Plan, inputs: LibraryInputs, today: string): Result<LibraryPanelText>;
}

export function macroCalls(core: Core): MacroCalls {
  // Fixed for the life of the core: asked once (the function list and the weekday
  // names too).
  let vocabulary: Vocabulary | null = null;
  let templates: BlockTemplate[] | null = null;
  let hasContext: boolean | null = null;
  let dayNames: string[] | null = null;
  return {
    vocabulary() {
      if (vocabulary) return ok(vocabulary);
      const v = core.call('planVocabulary', {});
      if (!v.ok) return v;
      vocabulary = v.value as unknown as Vocabulary;
      return ok(vocabulary);
    },
    blockTemplates() {
      if (templates) return ok(templates);
      const t = core.call('blockLibrary', {});
      if (!t.ok) return t;
      templates = t.value as unknown as BlockTemplate[];
      return ok(templates);
    },
    weekStarts: (from, to) => core.call('weekStarts', { from, to }),
    addWeeks: (date, weeks) => core.call('addWeeks', { date, weeks }),
    formatDate: (date) => core.call('formatDate', { date }),
    blockEnd: (block) => core.call('blockEnd', { block }),
    blockWeekKm: (block) => core.call('blockWeekKm', { block }),
    trimBlock: (block) => core.call('trimBlock', { block }),
    laneWeeks: (plan, lane, from, to) => core.call('laneWeeks', { plan, lane, from, to }) as Result<LaneWeek[]>,
    planFindings(previewBlocks) {
      const found = core.call('workspacePlanFindings', previewBlocks ? { previewBlocks } : {});
      return found.ok ? ok({ findings: found.value.findings, subtitle: found.value.subtitle }) : found;
    },
    weeklyActuals() {
      const actuals = core.call('weeklyActuals', {});
      return actuals.ok ? ok(actuals.value.weeks) : actuals;
    },
    freeSlot: (plan, lane, date, weeks) => core.call('freeSlot', { plan, lane, date, weeks }),
    newBlock(templateId, startWeek, weeks, nowMs) {
      const id = core.call('generatedId', { prefix: 'b', nowMs, random: Math.random() });
      if (!id.ok) return id;
      return core.call('newBlockFromTemplate', { templateId, id: id.value, startWeek, fields: { weeks } });
    },
    validateBlock: (plan, block) => core.call('validateBlock', { plan, block }),
    vdotOf(distanceM, seconds) {
      const vdot = core.call('vdotOfPerformance', { distanceM, seconds });
      return vdot.ok ? vdot.value : null;
    },
    usableVdot(distanceM, seconds) {
      if (!(distanceM > 0) || !(seconds > 0)) return null;
      const vdot = core.call('vdotOfPerformance', { distanceM, seconds });
      if (!vdot.ok) return null;
      const usable = core.call('isUsableVdot', { vdot: vdot.value });
      return usable.ok && usable.value ? vdot.value : null;
    },
    raceTime: (vdot, distanceM) => core.call('raceTime', { vdot, distanceM }),
    newId: (prefix, nowMs) => core.call('generatedId', { prefix, nowMs, random: Math.random() }),
    blockWeeks: (block) => core.call('blockWeeks', { block }),
    blockPhase: (block) => core.call('blockPhase', { block }),
    typicalWeek(block) {
      // The weeks come from the core's workspace (the athlete's fitness, the held plan).
      if (hasContext === null) {
        const names = core.call('coreFunctions', {});
        if (!names.ok) return ok(null);
        hasContext = names.value.includes('workspaceGeneratedWeek');
      }
      if (!hasContext) return ok(null);
      const weeks = core.call('blockWeeks', { block });
      if (!weeks.ok) return weeks;
      if (weeks.value.length === 0) return ok(null);
      // The middle week, moved forward past lighter weeks.
      let index = Math.floor((block.weeks - 1) / 2);
      while (index < weeks.value.length - 1 && weeks.value[index].cutback) index += 1;
      const date = core.call('addWeeks', { date: block.startWeek, weeks: index });
      if (!date.ok) return date;
      // The held plan with the block as drafted in place of its stored form.
      const sessions = core.call('workspaceGeneratedWeek', { date: date.value, block });
      if (!sessions.ok) return ok(null);
      if (!dayNames) {
        const named = core.call('weekdayNames', {});
        if (!named.ok) return named;
        dayNames = named.value.short;
      }
      const shown = sessions.value.filter((s) => s.sport === 'run' || s.sport === 'gym');
      const days = dayNames.map((name, i) => {
        const day = core.call('addDays', { date: date.value, days: i });
        const iso = day.ok ? day.value : '';
        return {
          name,
          sessions: shown
            .filter((s) => s.date === iso)
            .map((s) => ({ title: s.title, durationS: s.durationS ?? null })),
        };
      });
      return ok({
        week: index + 1,
        km: weeks.value[index].km,
        runs: shown.filter((s) => s.sport === 'run').length,
        days,
      });
    },
    libraryDefaults(plan, block) {
      const lane = block.lane as Lane;
      const defaults = core.call('suggestedDefaults', {
        plan,
        lane,
        kind: block.kind,
        startWeek: block.startWeek,
        blockId: block.id,
      });
      if (!defaults.ok || defaults.value === null) return defaults.ok ? ok(null) : defaults;
      const applied = core.call('applyDefaults', { block, defaults: defaults.value });
      if (!applied.ok) return applied;
      const using = core.call('usingDefaults', { block, defaults: defaults.value });
      if (!using.ok) return using;
      return ok({ line: defaults.value.line, applied: applied.value, using: using.value });
    },
    phaseChoice: (phase, distance) => core.call('phaseChoice', { phase, distance }),
    setOverride: (block, i, km) => core.call('setOverride', { block, i, km, wholeKm: true }),
    resetOverrides: (block) => core.call('resetOverrides', { block }),
    replaceFromLibrary: (plan, block, kind) => core.call('replaceFromLibrary', { plan, block, kind }),
    libraryRaces: (plan, today) =>
      core.call('libraryRaces', { plan, today }) as Result<{ races: LibraryRace[]; defaultRaceId: string | null }>,
    currentVolume(actuals, today) {
      const actualKm: Record<string, number> = {};
      for (const week of actuals) actualKm[week.weekStart] = week.runKm;
      return core.call('currentVolume', { actualKm, today });
    },
    suggestPeak: (distance, currentKm, goalTimeS) => core.call('suggestPeak', { distance, currentKm, goalTimeS }),
    fitPlan: (plan, inputs) => core.call('fitPlan', { plan, ...inputs }) as unknown as Result<LibraryFit>,
    libraryPanel: (plan, inputs, today) =>
      core.call('libraryPanel', { plan, ...inputs, today }) as unknown as Result<LibraryPanelText>,
  };
}
