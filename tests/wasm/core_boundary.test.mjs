// The wasm boundary itself: bad calls answer an error text and leave the
// instance usable; replies survive memory growth; the comparison used by the
// case runner tells real differences apart.
import assert from 'node:assert/strict';
import { before, test } from 'node:test';

import { loadCore } from './core_loader.mjs';
import { difference, parseOrdered } from './ordered_json.mjs';

let core;
before(async () => {
  core = await loadCore();
});

test('bad calls answer an error and the instance keeps working', () => {
  const bad = [
    ['noSuchFunction', '{}', 'unknown core function noSuchFunction'],
    ['weekStartOf', '[1,2]', 'arguments of weekStartOf must be a JSON object'],
    ['weekStartOf', '"2026-12-13"', 'arguments of weekStartOf must be a JSON object'],
    ['weekStartOf', '{"date":', 'arguments of weekStartOf are not valid JSON'],
    ['weekStartOf', '', 'arguments of weekStartOf are not valid JSON'],
  ];
  for (const [name, args, message] of bad) {
    assert.deepEqual(JSON.parse(core.callText(name, args)), { error: message }, `${name} ${args}`);
    assert.deepEqual(core.call('weekStartOf', { date: '2026-12-13' }), { ok: '2026-12-07' });
  }
});

test('replies stay readable after the memory grows', () => {
  const before = core.memoryBytes();
  // Ten thousand years of week starts is several megabytes of reply.
  const reply = core.call('weekStarts', { from: '0001-01-01', to: '9999-12-31' });
  assert.ok(core.memoryBytes() > before, 'the call should have grown the memory');
  assert.equal(reply.ok.length, 521723);
  assert.equal(reply.ok[0], '0001-01-01');
  assert.equal(reply.ok.at(-1), '9999-12-27');
  assert.deepEqual(core.call('formatDate', { date: '2026-11-04' }), { ok: '4 Nov 2026' });
});

test('texts in arguments and replies keep their UTF-8', () => {
  const reply = JSON.parse(core.callText('weekStartOf', JSON.stringify({ date: '2026-12-1–' })));
  assert.deepEqual(reply, { error: "invalid date '2026-12-1–'" });
});

test('the case comparison sees key order, values and tolerance', () => {
  const rows = [
    ['{"a":1,"b":2}', '{"a":1,"b":2}', 0, true],
    ['{"a":1,"b":2}', '{"b":2,"a":1}', 0, false],
    ['{"3":1,"10":2}', '{"10":2,"3":1}', 0, false],
    ['{"a":1}', '{"a":1,"b":2}', 0, false],
    ['[2]', '[2.0]', 0, true],
    ['[0.3]', '[0.30000000000000004]', 0, false],
    ['[0.3]', '[0.30000000000000004]', 1e-9, true],
    ['[1,2]', '[1,2,3]', 0, false],
    ['"1"', '1', 0, false],
    ['null', '0', 0, false],
  ];
  for (const [want, got, tolerance, equal] of rows) {
    assert.equal(difference(parseOrdered(want), parseOrdered(got), tolerance) === '', equal, `${want} vs ${got}`);
  }
});

test('every function answers ok or error for empty and wrong-typed arguments without trapping', () => {
  const names = core.call('coreFunctions', {}).ok;
  assert.ok(names.length > 50, 'the dispatcher should list its functions');
  // Each argument object is a plausible mistake a caller can make; an abort
  // inside the module would surface here as a thrown RuntimeError.
  const argsList = [{}, { date: 5, plan: [], block: 'x', args: null }, { plan: { races: 1 } }];
  for (const name of names) {
    for (const args of argsList) {
      const reply = JSON.parse(core.callText(name, JSON.stringify(args)));
      assert.ok(('ok' in reply) !== ('error' in reply), `${name} ${JSON.stringify(args)}`);
    }
  }
});
