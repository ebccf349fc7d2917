// Runs the shared case tables (tests/core/cases/*.json) against core.wasm, with
// the same comparison as the native runner: key order and value, numbers by
// value within the case's tolerance.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { loadCore } from './core_loader.mjs';
import { difference, field, parseOrdered, show } from './ordered_json.mjs';

const casesDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', 'core', 'cases');

let core;
before(async () => {
  core = await loadCore();
});

for (const file of readdirSync(casesDir).filter((f) => f.endsWith('.json')).sort()) {
  const cases = parseOrdered(readFileSync(path.join(casesDir, file), 'utf8'));
  describe(file, () => {
    for (const c of cases) {
      const name = field(c, 'name') ?? 'unnamed';
      test(name, () => {
        const fn = field(c, 'fn');
        const args = field(c, 'args');
        const ok = field(c, 'ok');
        const error = field(c, 'error');
        const tolerance = field(c, 'tolerance')?.number ?? 0;
        assert.equal(typeof fn, 'string', 'case without "fn"');
        assert.notEqual(args, undefined, 'case without "args"');
        assert.notEqual(ok === undefined, error === undefined, 'a case has exactly one of "ok" and "error"');

        const reply = parseOrdered(core.callText(fn, show(args)));
        const gotError = field(reply, 'error');
        const gotOk = field(reply, 'ok');
        if (error !== undefined) {
          assert.equal(gotError, error, `expected error, got ${show(reply)}`);
        } else {
          assert.equal(gotError, undefined, `expected ok, got error: ${gotError}`);
          assert.equal(difference(ok, gotOk, tolerance), '');
        }
      });
    }
  });
}
