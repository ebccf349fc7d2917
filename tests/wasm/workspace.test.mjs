// The workspace inside core.wasm: after every step of the shared table
// (tests/core/workspace/cache_cases.json) each week it keeps equals, byte for
// byte, the stateless plannedWeek of the same plan, edits and week context.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { loadCore } from './core_loader.mjs';

const casesFile = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', 'core', 'workspace', 'cache_cases.json');
const firstWeek = '2025-12-22'; // two weeks before the season
const weeksCompared = 60;

let core;
before(async () => {
  core = await loadCore();
});

function ok(name, args) {
  const reply = core.call(name, args);
  assert.ok('ok' in reply, `${name}: ${reply.error}`);
  return reply.ok;
}

function addWeeks(date, n) {
  const d = new Date(`${date}T00:00:00Z`);
  d.setUTCDate(d.getUTCDate() + 7 * n);
  return d.toISOString().slice(0, 10);
}

// The sessions text of one week as the workspace wrote it: the reply of a
// one-week call is {"ok":{"revision":N,"weeks":[{"weekStart":W,"sessions":S}]}}.
function workspaceWeekText(week) {
  const reply = core.callText('workspaceWeeks', JSON.stringify({ from: week, count: 1 }));
  const head = `"weeks":[{"weekStart":"${week}","sessions":`;
  const at = reply.indexOf(head);
  assert.ok(at > 0 && reply.endsWith('}]}}'), reply.slice(0, 200));
  return reply.slice(at + head.length, reply.length - '}]}}'.length);
}

function expectWeeksEqualStateless(step) {
  const data = ok('workspaceData', {});
  const context = ok('trainingContext', {});
  for (let i = 0; i < weeksCompared; i += 1) {
    const week = addWeeks(firstWeek, i);
    const args = { plan: data.plan, date: week, context: context.weekContext, edits: data.weekEdits[week] ?? null };
    const stateless = core.callText('plannedWeek', JSON.stringify(args));
    assert.equal(`{"ok":${workspaceWeekText(week)}}`, stateless, `${step}, week ${week}`);
    // The week without its edits, as the plan checks and the typical week read it.
    const generateArgs = { plan: data.plan, date: week, context: context.weekContext };
    const generated = core.callText('generateWeek', JSON.stringify(generateArgs));
    const kept = core.callText('workspaceGeneratedWeek', JSON.stringify({ date: week }));
    assert.equal(kept, generated, `${step}, week ${week} without edits`);
  }
  // The held plan's findings read the kept weeks; a preview of the same blocks generates them afresh.
  const held = ok('workspacePlanFindings', {});
  const fresh = ok('workspacePlanFindings', { previewBlocks: data.plan.blocks });
  assert.deepEqual(held.findings, fresh.findings, `${step}: findings`);
}

test('the workspace keeps the weeks the stateless functions give, with and without edits', () => {
  const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
  assert.ok(cases.length > 0);
  for (const c of cases) {
    ok('workspaceLoad', c.load);
    expectWeeksEqualStateless(`${c.name}: loaded`);
    for (const step of c.steps) {
      ok(step.fn, step.args);
      expectWeeksEqualStateless(`${c.name}: ${step.name}`);
    }
  }
});

test('the season summary and a week agree on their figures', () => {
  const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
  ok('workspaceLoad', cases[0].load);
  const summary = ok('seasonSummary', {});
  assert.equal(summary.weeks.length, 46); // the first block's week to the last block's end
  const entry = summary.weeks.find((w) => w.weekStart === '2026-02-23');
  const { sessions } = ok('workspaceWeeks', { from: '2026-02-23', count: 1 }).weeks[0];
  const load = sessions.reduce((sum, s) => sum + s.load, 0);
  assert.equal(entry.load, load);
  assert.equal(entry.runBlockId, 'b-base');
  assert.equal(entry.days.length, 7);
});

// A marathon build starting this week above the last weeks' running, with a
// goal on its race.
function marathonBlock(id, kind, startWeek, weeks, startKm, peakKm) {
  return {
    id, lane: 'run', kind, name: id, startWeek, weeks, startKm, peakKm,
    cutbackEvery: null, cutbackFactor: 0.8, overrides: {}, focus: { distance: 'marathon' },
  };
}

const marathonPlan = {
  races: [{ id: 'r-m', name: 'Spring marathon', date: '2026-06-14', lane: 'run', distanceM: 42195, priority: 'A' }],
  goals: [{ kind: 'race', id: 'g-m', label: 'Sub 3:30', raceId: 'r-m', targetTimeS: 12600 }],
  blocks: [
    marathonBlock('b-base', 'base', '2026-03-02', 6, 50, 60),
    marathonBlock('b-build', 'build', '2026-04-13', 7, 62, 75),
    marathonBlock('b-taper', 'taper', '2026-06-01', 2, 50, 30),
  ],
  commute: { kmPerWeek: 0, exceptions: {} },
};

function run(id, start, km) {
  return { id, start_local: start, sport_type: 'Run', name: 'Easy run', distance_m: km * 1000, moving_time_s: km * 330 };
}

test('the plan findings are the plan checks of what the workspace holds, each with its method card\'s line, and a preview changes nothing held', () => {
  ok('workspaceLoad', {
    today: '2026-03-04',
    settings: {},
    plan: marathonPlan,
    activities: [
      run('a1', '2026-02-16T07:00:00', 14), run('a2', '2026-02-21T07:00:00', 16),
      run('a3', '2026-02-24T07:00:00', 14.6), run('a4', '2026-02-28T07:00:00', 15.2),
    ],
  });
  const context = ok('trainingContext', {});
  const longestRunKm = { '2026-02-16': 16, '2026-02-23': 15.2 };
  for (let i = 0; i <= 14; i += 1) {
    const week = addWeeks('2026-03-02', i);
    const sessions = ok('plannedWeek', { plan: marathonPlan, date: week, context: context.weekContext, edits: null });
    longestRunKm[week] = Math.max(0, ...sessions.filter((s) => s.sport === 'run' && s.type !== 'race').map((s) => s.km));
  }
  const expected = ok('planChecks', {
    plan: marathonPlan,
    today: '2026-03-04',
    actualKm: { '2026-02-16': 30, '2026-02-23': 30 },
    longestRunKm,
    keyLongRunKm: ok('keyLongRunKm', { vdot: context.weekContext.vdot }),
  }).map((f) => ({ ...f, why: ok('methodRuleLink', { rule: f.rule }) }));
  const data = ok('workspaceData', {});
  const held = ok('workspacePlanFindings', {});
  assert.deepEqual(held.findings, expected);
  assert.equal(held.subtitle, ok('planChecksSubtitle', { findings: expected }));
  assert.ok(held.findings.some((f) => f.id === 'plan-start:2026-03-02'));

  // The taper dragged a week earlier overlaps the build and misses race week.
  const blocks = structuredClone(marathonPlan.blocks);
  blocks[2].startWeek = '2026-05-25';
  const preview = ok('workspacePlanFindings', { previewBlocks: blocks });
  const ids = preview.findings.map((f) => f.id);
  assert.ok(ids.includes('overlap:b-build:b-taper') && ids.includes('taper:r-m'), ids.join(', '));
  assert.deepEqual(ok('workspaceData', {}), data);
  assert.deepEqual(ok('workspacePlanFindings', {}), held);
});
