// The Where-I-stand answers inside core.wasm: after every step of the shared
// table (tests/core/workspace/standing_cases.json) a workspace that answered
// before the step answers exactly as a fresh one loaded with the same data, as
// the native test checks too. Each workspace is a core instance of its own.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { loadCore } from './core_loader.mjs';

const casesFile = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', 'core', 'workspace', 'standing_cases.json');

const asked = [
  ['trainingContext', {}],
  ['weeklyActuals', {}],
  ['workspaceHeartRate', {}],
  ['workspaceHeartRateZonesCard', { pending: 0 }],
  ['workspaceMarathonEstimate', {}],
  ['workspaceTrainingProfile', { windowDays: 91 }],
  ['workspaceReadiness', { part: 'all', period: '3M' }],
  ['workspaceSeasonForecast', {}],
  ['seasonSummary', {}],
];

function ok(core, name, args) {
  const reply = core.call(name, args);
  assert.ok('ok' in reply, `${name}: ${reply.error}`);
  return reply.ok;
}

// Every answer, revisions left out (they count changes, which differ).
function answers(core) {
  return asked.map(([name, args]) => {
    const reply = ok(core, name, args);
    if (reply !== null && typeof reply === 'object') delete reply.revision;
    return reply;
  });
}

test('after every step the workspace answers as a fresh one holding the same data', async () => {
  const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
  assert.ok(cases.length > 0);
  const changed = await loadCore();
  for (const c of cases) {
    ok(changed, 'workspaceLoad', c.load);
    ok(changed, 'workspaceSetMetrics', { metrics: c.metrics });
    answers(changed);
    const held = structuredClone(c.load);
    const metrics = [...c.metrics];
    for (const step of c.steps) {
      ok(changed, step.fn, step.args);
      if (step.fn === 'workspaceSetActivities') held.activities = step.args.activities;
      if (step.fn === 'workspaceSetHealthDays') held.healthDays = step.args.healthDays;
      if (step.fn === 'workspaceSetSettings') held.settings = step.args.settings;
      if (step.fn === 'workspaceSetToday') held.today = step.args.today;
      if (step.fn === 'workspaceAddMetrics') metrics.push(step.args);
      if (step.fn === 'workspaceChange') held.plan = ok(changed, 'workspaceData', {}).plan;
      const fresh = await loadCore();
      ok(fresh, 'workspaceLoad', held);
      ok(fresh, 'workspaceSetMetrics', { metrics });
      assert.deepEqual(answers(changed), answers(fresh), `${c.name}: ${step.name}`);
    }
  }
});
