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
  }
}

test('the workspace keeps the weeks the stateless functions give', () => {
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
