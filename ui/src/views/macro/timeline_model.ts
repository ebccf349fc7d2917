import type { Block, Plan, Race } from '../../bridge';
import type { LaneWeek, WeekActual } from '../../shell/macro_calls';

// Everything the timeline draws, as the view gathered it from the core for the plan
// being shown (the stored plan, or one with a block being dragged or edited).
export interface TimelineData {
  plan: Plan;
  today: string;
  // The window's Mondays, and each lane's week from the core, one per Monday.
  weeks: string[];
  run: LaneWeek[];
  ride: LaneWeek[];
  actuals: Map<string, WeekActual>;
  // Per block id: how many critical or warning findings, and the worst severity.
  badges: Map<string, { count: number; worst: 'critical' | 'warning' }>;
  groupOf: (kind: string) => string;
  // Blocks drawn as ghosts (a plan previewed from the library).
  ghosts: Set<string>;
}

export interface TimelineActions {
  select(blockId: string | null): void;
  preview(block: Block | null): void;
  commit(block: Block): void;
  // A keyboard move: shown at once, saved once its frame has been painted.
  move(block: Block): void;
  remove(blockId: string): void;
  pickSlot(lane: 'run' | 'ride', weekStart: string): void;
  selectRace(race: Race): void;
  openWeek(weekStart: string): void;
  // Dates and the core's trim, for the block being dragged.
  addWeeks(date: string, weeks: number): string;
  trim(block: Block): Block;
  formatDate(date: string): string;
}

export const findingsLabel = (n: number) => (n === 1 ? '1 finding' : `${n} findings`);
