// Activity files inside core.wasm: measureActivityFile answers what the three
// calls it replaces answer on every fixture, and the activity-detail functions
// given the id of a file the workspace holds answer, byte for byte, what they
// answer given the decoded file (the shared table
// tests/core/workspace/opened_activity_cases.json, also run natively).
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { loadCore } from './core_loader.mjs';

const testsDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const fixturesDir = path.join(testsDir, 'fixtures', 'activity-files');
const casesFile = path.join(testsDir, 'core', 'workspace', 'opened_activity_cases.json');

let core;
before(async () => {
  core = await loadCore();
});

function reply(name, args) {
  return core.call(name, args);
}

function ok(name, args) {
  const r = reply(name, args);
  assert.ok('ok' in r, `${name}: ${r.error}`);
  return r.ok;
}

const base64Of = (file) => readFileSync(path.join(fixturesDir, file)).toString('base64');
const runTypes = new Set(['Run', 'TrailRun', 'VirtualRun']);

test('measureActivityFile answers what decode, summary and metrics answer', () => {
  let runs = 0;
  let others = 0;
  const files = ['fit', 'gpx', 'tcx'].flatMap((dir) => readdirSync(path.join(fixturesDir, dir)).map((f) => `${dir}/${f}`));
  assert.ok(files.length > 30);
  for (const file of files.sort()) {
    for (const zoneOffsetS of [0, 7200]) {
      const what = `${file} in zone ${zoneOffsetS}`;
      const bytes = base64Of(file);
      const measured = reply('measureActivityFile', { bytes, zoneOffsetS });
      const decoded = reply('decodeActivityFile', { bytes });
      if ('error' in decoded) {
        assert.deepEqual(measured, decoded, what);
        continue;
      }
      const summary = reply('summarizeActivityFile', { activity: decoded.ok, zoneOffsetS });
      const sportType = ok('sportTypeOf', { sport: decoded.ok.sport });
      const isRun = runTypes.has(sportType);
      runs += isRun ? 1 : 0;
      others += isRun ? 0 : 1;
      assert.deepEqual(
        measured.ok,
        {
          summary: summary.ok ?? null,
          summaryError: summary.error ?? null,
          sportType,
          metrics: isRun ? ok('computeActivityMetrics', { activity: decoded.ok }) : null,
          records: decoded.ok.records.length,
          messages: measured.ok.messages,
        },
        what,
      );
    }
  }
  assert.ok(runs >= 10 && others >= 10, `${runs} runs, ${others} others`);
});

test('the activity-detail functions read a held file as they read the decoded one', () => {
  const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
  assert.ok(cases.length > 0);
  for (const c of cases) {
    const bytes = base64Of(c.file);
    const decoded = ok('decodeActivityFile', { bytes });
    const opened = ok('workspaceOpenActivity', { id: c.id, bytes });
    assert.equal(opened.records, decoded.records.length, c.name);
    for (const call of c.calls) {
      const given = call.takes === 'samples' ? { ...call.args, samples: decoded.records } : { ...call.args, file: decoded };
      const held = core.callText(call.fn, JSON.stringify({ ...call.args, activityId: c.id }));
      assert.ok(held.startsWith('{"ok":'), `${c.name}, ${call.fn}: ${held.slice(0, 300)}`);
      assert.equal(held, core.callText(call.fn, JSON.stringify(given)), `${c.name}, ${call.fn}`);
    }
  }
});
