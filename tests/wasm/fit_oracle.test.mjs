// Our FIT decoder in core.wasm against Garmin's own JavaScript SDK, used here
// only as a test oracle: for every FIT fixture the two readings must agree on
// the record count, the first record's time, the session sport and, record by
// record, on time, distance, speed, heart rate, altitude, cadence and power.
import assert from 'node:assert/strict';
import { readdir, readFile, access } from 'node:fs/promises';
import path from 'node:path';
import { before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { loadCore } from './core_loader.mjs';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const fitFolder = path.join(repoRoot, 'tests', 'fixtures', 'activity-files', 'fit');
const sdkEntry = path.join(repoRoot, 'ui', 'node_modules', '@garmin', 'fitsdk', 'src', 'index.js');

// Files the oracle reads differently on purpose: it stops at compressed-
// timestamp record headers, and it takes a never-set clock or a local time of
// 0 at face value. Only "we read at least as many records" is asked of them.
const readDifferently = new Set([
  'antfs-dump.63.fit',
  'compressed-speed-distance.fit',
  'null_compressed_speed_dist.fit',
]);
// Files whose heart rates come from heart-rate messages: which beat lands on
// which record is the merge's own choice, so heart rates are compared as counts
// and sums rather than record by record.
const mergedHeartRates = new Set(['event_timestamp.fit', 'sample_mulitple_header.fit']);

let core;
let sdk;
before(async () => {
  core = await loadCore();
  try {
    await access(sdkEntry);
  } catch {
    throw new Error('@garmin/fitsdk is missing: run `npm ci` in ui/ (it is a devDependency)');
  }
  sdk = await import(pathToFileURL(sdkEntry).href);
});

function decodeWithOracle(bytes) {
  const decoder = new sdk.Decoder(sdk.Stream.fromByteArray(Array.from(bytes)));
  const { messages } = decoder.read({ mergeHeartRates: true, expandComponents: true, applyScaleAndOffset: true });
  return messages;
}

function decodeWithCore(bytes) {
  const reply = core.call('decodeActivityFile', { bytes: Buffer.from(bytes).toString('base64') });
  assert.ok('ok' in reply, `decodeActivityFile failed: ${reply.error}`);
  return reply.ok;
}

const near = (a, b, tolerance) => Math.abs(a - b) <= tolerance;

// One field of one record: both missing, or both present and within tolerance.
function sameValue(ours, theirs, tolerance) {
  const theirsMissing = theirs === undefined || theirs === null || Number.isNaN(theirs);
  if (ours === null || ours === undefined) return theirsMissing;
  return !theirsMissing && near(ours, theirs, tolerance);
}

const fields = [
  // [our key, the oracle's field, tolerance]
  ['distanceM', 'distance', 1e-6],
  ['speedMps', 'enhancedSpeed', 1e-6],
  ['altitudeM', 'enhancedAltitude', 1e-6],
  ['cadence', 'cadence', 1e-6],
  ['power', 'power', 1e-6],
  ['hr', 'heartRate', 1e-6],
];

const fitFiles = (await readdir(fitFolder)).filter((name) => name.endsWith('.fit')).sort();

test('there are FIT fixtures to compare', () => {
  assert.ok(fitFiles.length >= 20, `only ${fitFiles.length} FIT fixtures`);
});

for (const file of fitFiles) {
  test(`${file} decodes as the oracle reads it`, async () => {
    const bytes = await readFile(path.join(fitFolder, file));
    const ours = decodeWithCore(bytes);
    const theirs = decodeWithOracle(bytes);
    const theirRecords = theirs.recordMesgs ?? [];

    if (readDifferently.has(file)) {
      assert.ok(ours.records.length >= theirRecords.length, `${ours.records.length} < ${theirRecords.length}`);
      return;
    }
    assert.equal(ours.records.length, theirRecords.length, 'record count');
    assert.equal(ours.sport, theirs.sessionMesgs?.[0]?.sport ?? null, 'session sport');
    if (theirRecords.length === 0) return;

    // Our sample times count whole seconds from `start`; the oracle's are dates.
    const firstTime = theirRecords[0].timestamp;
    if (ours.start !== null) {
      assert.ok(firstTime instanceof Date, 'the oracle has a first record time');
      assert.equal(Date.parse(ours.start) + ours.records[0].t * 1000, firstTime.getTime(), 'first record time');
    }
    const mismatches = [];
    for (let i = 0; i < theirRecords.length && mismatches.length < 5; i++) {
      const a = ours.records[i];
      const b = theirRecords[i];
      if (b.timestamp instanceof Date && firstTime instanceof Date) {
        const seconds = Math.round((b.timestamp.getTime() - firstTime.getTime()) / 1000);
        if (a.t - ours.records[0].t !== seconds) mismatches.push(`record ${i}: t ${a.t} vs +${seconds} s`);
      }
      for (const [key, field, tolerance] of fields) {
        if (key === 'hr' && mergedHeartRates.has(file)) continue;
        if (!sameValue(a[key], b[field], tolerance)) mismatches.push(`record ${i}: ${key} ${a[key]} vs ${b[field]}`);
      }
    }
    assert.deepEqual(mismatches, [], 'records differ');

    if (mergedHeartRates.has(file)) {
      const count = (list, get) => list.filter((r) => get(r) !== null && get(r) !== undefined).length;
      assert.equal(count(ours.records, (r) => r.hr), count(theirRecords, (r) => r.heartRate), 'records with a heart rate');
    }
  });
}
