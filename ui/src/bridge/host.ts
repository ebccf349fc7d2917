import {
  activityRow,
  fitnessTest,
  healthDay,
  metricsEnvelope,
  plan,
  weekEdits,
  type ActivityRow,
  type Block,
  type FitnessTest,
  type Goal,
  type Plan,
  type Race,
  type WeekEdits,
} from './records';
import type { Base64Text } from './base64';
import { fail, type Result } from './result';
import { args, bool, dict, list, none, nothing, nullable, num, obj, opt, text, type Infer, type Shape } from './shape';
import type { Transport } from './transport';

export type Settings = Record<string, string>;

const cmd = <A extends object, R>(argShape: Shape<A>, result: Shape<R>) => ({ args: argShape, result });

// A file's bytes, as the core's `bytes` argument takes them.
const base64 = text as Shape<Base64Text>;

const garminStatus = obj({ hasKey: bool, keySource: nullable(text), lastSync: nullable(text), syncOnStart: bool });
const syncReport = obj({
  fetched: num,
  inserted: num,
  updated: num,
  stravaMerged: num,
  totalInDb: num,
  newest: opt(text),
  healthDays: num,
  healthError: opt(text),
});
const filesStatus = obj({ have: num, total: num, unavailable: num });
const fetchReport = obj({
  downloaded: num,
  remaining: num,
  failed: list(text),
  unavailable: num,
  rateLimited: bool,
});
const snapshotReport = obj({
  read: num,
  inserted: num,
  updated: num,
  invalid: num,
  errors: list(text),
  total_in_db: num,
});

const importReport = obj({
  read: num,
  inserted: num,
  updated: num,
  duplicates: num,
  files: num,
  errors: list(text),
  totalInDb: num,
});

// Argument types and result shapes of every host command. A result of another
// shape is answered as an error naming the command.
export const hostCommandShapes = {
  get_settings: cmd(none, dict(text)),
  set_setting: cmd(args<{ key: string; value: string }>(), nothing),
  reset_all_data: cmd(none, nothing),
  get_plan: cmd(none, plan),
  seed_plan_once: cmd(args<{ plan: Plan }>(), bool),
  replace_plan: cmd(args<{ plan: Plan }>(), nothing),
  list_activities: cmd(none, list(activityRow)),
  list_week_edits: cmd(none, list(weekEdits)),
  list_fitness_tests: cmd(none, list(fitnessTest)),
  list_ignored_findings: cmd(none, list(text)),
  list_health: cmd(args<{ from: string }>(), list(healthDay)),
  upsert_block: cmd(args<{ block: Block }>(), nothing),
  delete_block: cmd(args<{ id: string }>(), nothing),
  upsert_race: cmd(args<{ race: Race }>(), nothing),
  delete_race: cmd(args<{ id: string }>(), nothing),
  upsert_goal: cmd(args<{ goal: Goal }>(), nothing),
  delete_goal: cmd(args<{ id: string }>(), nothing),
  set_commute_km: cmd(args<{ km: number }>(), nothing),
  set_commute_exception: cmd(args<{ weekStart: string; km: number | null }>(), nothing),
  save_week_edits: cmd(args<{ edits: WeekEdits }>(), nothing),
  upsert_fitness_test: cmd(args<{ test: FitnessTest }>(), nothing),
  delete_fitness_test: cmd(args<{ id: string }>(), nothing),
  set_finding_ignored: cmd(args<{ findingId: string; ignored: boolean }>(), nothing),
  garmin_status: cmd(none, garminStatus),
  garmin_set_key: cmd(args<{ key: string }>(), nothing),
  garmin_clear_key: cmd(none, nothing),
  garmin_files_status: cmd(args<{ today: string }>(), filesStatus),
  garmin_sync: cmd(args<{ full: boolean; today: string }>(), syncReport),
  garmin_fetch_files: cmd(args<{ today: string; max: number }>(), fetchReport),
  import_strava_snapshot: cmd(args<{ path: string }>(), snapshotReport),
  read_strava_export: cmd(args<{ path: string }>(), obj({ csv: text, files: list(text) })),
  read_import_file: cmd(args<{ archive: string | null; entry: string }>(), base64),
  import_activity_items: cmd(
    args<{ archive: string | null; items: { row: ActivityRow; file?: string | null }[] }>(),
    importReport,
  ),
  read_share_file: cmd(args<{ path: string }>(), text),
  write_share_file: cmd(args<{ path: string; contents: string }>(), nothing),
  list_activity_metrics: cmd(none, list(metricsEnvelope)),
  list_activity_file_ids: cmd(none, list(text)),
  read_activity_file: cmd(args<{ id: string }>(), base64),
  save_activity_metrics: cmd(args<{ activityId: string; version: number; json: string }>(), nothing),
} as const;

type Shapes = typeof hostCommandShapes;
export type CommandName = keyof Shapes;

// Name → argument and result types of every host command.
export type HostCommands = {
  [N in CommandName]: { args: Infer<Shapes[N]['args']>; result: Infer<Shapes[N]['result']> };
};
export type SyncReport = Infer<typeof syncReport>;
export type SnapshotReport = Infer<typeof snapshotReport>;
export type GarminStatus = Infer<typeof garminStatus>;
export type FilesStatus = Infer<typeof filesStatus>;
export type FetchReport = Infer<typeof fetchReport>;

export interface Host {
  call<N extends CommandName>(name: N, args: HostCommands[N]['args']): Promise<Result<HostCommands[N]['result']>>;
}

export function isCommandName(name: string): name is CommandName {
  return Object.hasOwn(hostCommandShapes, name);
}

export function createHost(transport: Transport): Host {
  return {
    async call(name, args) {
      const reply = await transport.command(name, JSON.stringify(args));
      if (!reply.ok) return reply;
      if (hostCommandShapes[name].result.check(reply.value, name) !== null) {
        return fail(`The host sent an unexpected result for ${name}.`);
      }
      return reply as Result<never>;
    },
  };
}
