// The workspace's heart-rate analysis inside core.wasm: after every step of
// the shared table (tests/core/workspace/heart_rate_cases.json) it equals the
// stateless functions of the same inputs, as the native test checks too.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { loadCore } from './core_loader.mjs';

const casesFile = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', 'core', 'workspace', 'heart_rate_cases.json');

let core;
before(async () => {
  core = await loadCore();
});

function ok(name, args) {
  const reply = core.call(name, args);
  assert.ok('ok' in reply, `${name}: ${reply.error}`);
  return reply.ok;
}

// The stateless metrics object, kept by the version rule.
function take(metrics, envelope) {
  let parsed = null;
  try {
    parsed = JSON.parse(envelope.json);
  } catch {
    parsed = null;
  }
  if (envelope.version === 2 && parsed !== null && typeof parsed === 'object' && !Array.isArray(parsed)) {
    metrics[envelope.activityId] = parsed;
  } else {
    delete metrics[envelope.activityId];
  }
}

function addDays(date, n) {
  const d = new Date(`${date}T00:00:00Z`);
  d.setUTCDate(d.getUTCDate() + n);
  return d.toISOString().slice(0, 10);
}

// The running block covering today's week.
function currentBlock(plan, today) {
  const weekday = (new Date(`${today}T00:00:00Z`).getUTCDay() + 6) % 7;
  const week = addDays(today, -weekday);
  const block = plan.blocks.find((b) => b.lane === 'run' && b.startWeek <= week && week < addDays(b.startWeek, 7 * b.weeks));
  return block ? { blockKind: block.kind, blockName: block.name } : { blockKind: null, blockName: '' };
}

function expectEqualsStateless(metrics, step) {
  const data = ok('workspaceData', {});
  const { activities } = ok('workspaceActivities', {});
  const context = ok('trainingContext', {});
  const { today, settings } = data;
  const testDates = data.fitnessTests.map((t) => t.date);
  const excludedSetting = settings.hr_excluded_tests ?? '';
  const hrMax = settings.hr_max ?? '';
  const excluded = ok('excludedTests', { setting: excludedSetting });
  const base = { activities, metrics };
  const tests = ok('detectThresholdTests', { ...base, testDates, excluded });
  const measured = ok('measuredMaxHr', base);
  const lthr = ok('lthrOn', { tests, date: today });

  const hr = ok('workspaceHeartRate', {});
  assert.deepEqual(hr.tests, tests, step);
  assert.deepEqual(hr.detected, ok('detectThresholdTests', { ...base, testDates }), step);
  assert.deepEqual(hr.excluded, excluded, step);
  assert.deepEqual(hr.measuredMax, measured, step);
  assert.equal(hr.lthr, lthr, step);
  assert.equal(hr.maxHr, ok('maxHrInUse', measured ? { hrMax, measured: measured.bpm } : { hrMax }), step);
  const zones = lthr === null ? null : ok('zoneTable', { lthr, maxHr: measured?.bpm ?? null });
  assert.deepEqual(hr.zones, zones, step);
  assert.deepEqual(context.heartRate, { lthr, maxHr: hr.maxHr }, step);

  const zonesCard = ok('heartRateZonesCard', {
    ...base, testDates, excludedSetting, hrMax, pending: 3, vdot: context.weekContext.vdot, today, races: data.plan.races,
  });
  assert.deepEqual(ok('workspaceHeartRateZonesCard', { pending: 3 }).card, zonesCard, step);
  for (const weeks of [4, 26]) {
    const args = { ...base, tests, today, weeks, ...currentBlock(data.plan, today) };
    if (measured) args.measuredMax = measured.bpm;
    assert.deepEqual(ok('workspaceTimeInZonesCard', { weeks }).card, ok('timeInZonesCard', args), `${step}, ${weeks} weeks`);
  }
}

test('the workspace keeps the heart-rate analysis the stateless functions give', () => {
  const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
  assert.ok(cases.length > 0);
  for (const c of cases) {
    ok('workspaceLoad', c.load);
    let metrics = {};
    for (const e of c.metrics) take(metrics, e);
    ok('workspaceSetMetrics', { metrics: c.metrics });
    expectEqualsStateless(metrics, `${c.name}: loaded`);
    for (const step of c.steps) {
      ok(step.fn, step.args);
      if (step.fn === 'workspaceAddMetrics') take(metrics, step.args);
      if (step.fn === 'workspaceSetMetrics') {
        metrics = {};
        for (const e of step.args.metrics) take(metrics, e);
      }
      expectEqualsStateless(metrics, `${c.name}: ${step.name}`);
    }
  }
});
