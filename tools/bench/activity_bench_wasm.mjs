// Activity files in core.wasm beside JavaScript readers, on the same inputs
// in the same process: FIT decoding against fit-file-parser (MIT), GPX and
// TCX against two readers, and the metrics of a 3-hour run. The two GPX/TCX
// baselines, side by side:
//   - "togeojson": @tmcw/togeojson (BSD-2-Clause) over an @xmldom/xmldom (MIT)
//     DOM, the popular reader as pages use it: the text parsed to a document,
//     then gpx() or tcx() to GeoJSON features with coordinates and times;
//   - "regex": the small regular-expression scanner below (ours, no DOM).
// fit-file-parser, @tmcw/togeojson and @xmldom/xmldom are devDependencies of
// the benchmark only (licences as their package.json states them). Two wasm
// calls, each through the bytes entry (the file's bytes written into wasm
// memory as they are): decodeActivityFile (every sample back as JSON text)
// and measureActivityFile (decoded once inside, only the summary and metrics
// back), the call the metrics backlog and the import make; for a file that is
// not a run the latter is the decode itself plus a summary. FIT files get a
// "decode only" column beside it: the same call on the same samples without
// metrics (the 3-hour run as ride.fit). The JSON entry
// (base64 text inside the arguments) is timed beside it for the 3-hour run.
//   usage: node activity_bench_wasm.mjs THREE_HOUR_DIR [core.wasm]
// (tools/bench/run-activity-bench.sh makes the 3-hour run, run.fit, ride.fit,
// run.gpx and run.tcx, with `activity_bench --dump-three-hour DIR`.)
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { loadCore, coreWasmPath } from '../../tests/wasm/core_loader.mjs';
import { ok, time } from './wasm_bench_support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const fixtures = path.join(root, 'tests', 'fixtures', 'activity-files');
const [threeHourDir, wasmFile] = process.argv.slice(2);
if (!threeHourDir) {
  console.error('usage: node activity_bench_wasm.mjs THREE_HOUR_DIR [core.wasm]');
  process.exit(2);
}
const threeHourFile = path.join(threeHourDir, 'run.fit');
const core = await loadCore(wasmFile ?? coreWasmPath());
const parserEntry = path.join(root, 'ui', 'node_modules', 'fit-file-parser', 'dist', 'fit-parser.js');
const { default: FitParser } = await import(pathToFileURL(parserEntry).href);
// The GPX/TCX readers resolved as the UI's packages, as pages load them.
const uiRequire = createRequire(path.join(root, 'ui', 'package.json'));
const togeojson = uiRequire('@tmcw/togeojson');
const { DOMParser } = uiRequire('@xmldom/xmldom');

// The popular reader: a DOM of the text, then GeoJSON features (coordinates,
// and times, heart rates and the like as coordinate properties).
function togeojsonFeatures(text, kind) {
  const doc = new DOMParser().parseFromString(text, 'text/xml');
  return kind === 'gpx' ? togeojson.gpx(doc) : togeojson.tcx(doc);
}

// Our own JavaScript GPX/TCX reader without a DOM: one regular expression walk over the points, reading time, position, elevation,
// distance and heart rate of each.
function scanPoints(text, pointTag) {
  const points = [];
  const pointPattern = new RegExp(`<(?:\\w+:)?${pointTag}\\b([^>]*)>([\\s\\S]*?)</(?:\\w+:)?${pointTag}>`, 'g');
  const child = (body, tag) => {
    const m = new RegExp(`<(?:\\w+:)?${tag}\\b[^>]*>\\s*([^<]*)`).exec(body);
    return m ? m[1].trim() : null;
  };
  for (const m of text.matchAll(pointPattern)) {
    const attrs = m[1];
    const body = m[2];
    const time = child(body, 'time') ?? child(body, 'Time');
    if (time === null || Number.isNaN(Date.parse(time))) continue;
    const lat = /lat="([^"]+)"/.exec(attrs)?.[1] ?? child(body, 'LatitudeDegrees');
    const lon = /lon="([^"]+)"/.exec(attrs)?.[1] ?? child(body, 'LongitudeDegrees');
    const hr = child(body, 'hr') ?? child(body, 'heartrate') ?? /<HeartRateBpm>\s*<Value>([^<]*)/.exec(body)?.[1];
    points.push({
      t: Date.parse(time),
      lat: lat === null ? null : Number(lat),
      lon: lon === null ? null : Number(lon),
      ele: Number(child(body, 'ele') ?? child(body, 'AltitudeMeters') ?? NaN),
      d: Number(child(body, 'DistanceMeters') ?? NaN),
      hr: hr == null ? null : Number(hr),
    });
  }
  return points;
}

const decodeArgs = (bytes) => JSON.stringify({ bytes: Buffer.from(bytes).toString('base64') });
const mbPerS = (bytes, ms) => bytes / 1e6 / (ms / 1000);

async function timeAsync(once, minMs = 1000) {
  await once();
  let runs = 0;
  const start = performance.now();
  while (performance.now() - start < minMs) {
    await once();
    runs += 1;
  }
  return (performance.now() - start) / runs;
}

const rows = [];
const measureRows = [];
const measureArgs = JSON.stringify({ zoneOffsetS: 0 });
const callMeasure = (bytes) => core.callBytesText('measureActivityFile', measureArgs, bytes);
const callDecode = (bytes) => core.callBytesText('decodeActivityFile', '{}', bytes);
// measureActivityFile: MB/s and records/s of the file's bytes. For FIT, the
// time of the same file without metrics beside it (`bareBytes`: the same
// samples under a session that is not a run; a file that is not a run is
// its own), so that decoding and the metrics are seen apart.
function measure(label, bytes, jsMs, domMs = null, bareBytes = null) {
  const reply = JSON.parse(ok(callMeasure(bytes), label)).ok;
  const wasmMs = time(() => callMeasure(bytes));
  let bareMs = null;
  if (bareBytes !== null) {
    const bare = JSON.parse(ok(callMeasure(bareBytes), `${label} without metrics`)).ok;
    if (bare.metrics !== null || bare.records !== reply.records) throw new Error(`${label}: the file without metrics is not the same file`);
    bareMs = bareBytes === bytes ? wasmMs : time(() => callMeasure(bareBytes));
  }
  measureRows.push([label, bytes.length, reply.records, wasmMs, jsMs, domMs, reply.metrics !== null, bareMs]);
  return wasmMs;
}
const fitInputs = [
  ['3-hour run at 1 Hz (synthetic)', await readFile(threeHourFile), await readFile(path.join(threeHourDir, 'ride.fit'))],
  ['multisport, 1 MB', await readFile(path.join(fixtures, 'fit/activity-large-fenxi2-multisport.fit'))],
  ['Edge 500 ride, 3.5 h', await readFile(path.join(fixtures, 'fit/garmin-edge-500-activity.fit'))],
  ['ELEMNT ride, developer fields', await readFile(path.join(fixtures, 'fit/2019-02-17-062644-ELEMNT-297E-195-0.fit'))],
];
for (const [label, bytes, bare] of fitInputs) {
  const records = JSON.parse(ok(callDecode(bytes), label)).ok.records.length;
  const wasmMs = time(() => callDecode(bytes));
  const parser = new FitParser({ force: true, mode: 'list', speedUnit: 'm/s', lengthUnit: 'm' });
  const jsMs = await timeAsync(() => parser.parseAsync(bytes));
  rows.push([`FIT ${label}`, bytes.length, records, wasmMs, jsMs, null]);
  measure(`FIT ${label}`, bytes, jsMs, null, bare ?? bytes);
}
const textInputs = [
  ['GPX 3-hour run at 1 Hz (synthetic)', path.join(threeHourDir, 'run.gpx'), 'gpx'],
  ['GPX blue_hills', path.join(fixtures, 'gpx/blue_hills.gpx'), 'gpx'],
  ['GPX run', path.join(fixtures, 'gpx/run.gpx'), 'gpx'],
  ['TCX 3-hour run at 1 Hz (synthetic)', path.join(threeHourDir, 'run.tcx'), 'tcx'],
  ['TCX tour_hr', path.join(fixtures, 'tcx/tour_hr.tcx'), 'tcx'],
  ['TCX test', path.join(fixtures, 'tcx/test.tcx'), 'tcx'],
];
const pointTags = { gpx: 'trkpt', tcx: 'Trackpoint' };
for (const [label, file, kind] of textInputs) {
  const bytes = await readFile(file);
  const records = JSON.parse(ok(callDecode(bytes), label)).ok.records.length;
  if (togeojsonFeatures(bytes.toString('utf8'), kind).features.length === 0) throw new Error(`togeojson read nothing of ${label}`);
  const wasmMs = time(() => callDecode(bytes));
  // Both JavaScript readers start from the bytes, as the wasm call does.
  const jsMs = time(() => scanPoints(bytes.toString('utf8'), pointTags[kind]));
  const domMs = time(() => togeojsonFeatures(bytes.toString('utf8'), kind));
  rows.push([label, bytes.length, records, wasmMs, jsMs, domMs]);
  measure(label, bytes, jsMs, domMs);
}

const pad = (s, n) => String(s).padEnd(n);
const num = (v, digits) => v.toFixed(digits).padStart(9);
// A JavaScript reader's MB/s and how many times faster wasm is; blank where
// the reader does not read the file's kind.
const versus = (bytes, wasmMs, ms) =>
  ms === null ? ' '.repeat(17) : `${num(mbPerS(bytes, ms), 1)} ${(ms / wasmMs).toFixed(1).padStart(6)}×`;
const baselineHeader = `${'JS MB/s'.padStart(9)} ${'ratio'.padStart(7)} ${'togeojson'.padStart(9)} ${'ratio'.padStart(7)}`;
console.log(`${pad('input', 42)} ${pad('bytes', 9)} ${pad('records', 8)} ${'wasm MB/s'.padStart(9)} ${baselineHeader}`);
for (const [label, bytes, records, wasmMs, jsMs, domMs] of rows) {
  console.log(
    `${pad(label, 42)} ${pad(bytes, 9)} ${pad(records, 8)} ${num(mbPerS(bytes, wasmMs), 1)} ${versus(bytes, wasmMs, jsMs)} ${versus(bytes, wasmMs, domMs)}`,
  );
}
const fitWasm = mbPerS(fitInputs[0][1].length, rows[0][3]);
console.log(`wasm FIT records/s (3-hour run): ${Math.round((rows[0][2] / rows[0][3]) * 1000).toLocaleString('en')}  (${fitWasm.toFixed(1)} MB/s)`);
console.log('(JS MB/s: FIT fit-file-parser; GPX/TCX the regular-expression scanner in this script (ours, no DOM).');
console.log(' togeojson MB/s: GPX/TCX @tmcw/togeojson over an @xmldom/xmldom DOM, the popular reader, to GeoJSON features;');
console.log(' ratio: the reader\'s time over the wasm time. Wasm times include the call: the bytes in, the decoded activity');
console.log(' out as JSON text.)');

console.log();
console.log('measureActivityFile (decode once inside, summary and run metrics out; for files that are not runs');
console.log('this is the decode itself plus a summary):');
console.log(
  `${pad('input', 42)} ${pad('bytes', 9)} ${pad('records', 8)} ${'wasm MB/s'.padStart(9)} ${'Mrec/s'.padStart(7)} ${baselineHeader} metrics ${'decode only'.padStart(17)}`,
);
for (const [label, bytes, records, wasmMs, jsMs, domMs, measured, bareMs] of measureRows) {
  const bare = bareMs === null ? '' : ` ${num(mbPerS(bytes, bareMs), 1)} ${(jsMs / bareMs).toFixed(1).padStart(6)}×`;
  console.log(
    `${pad(label, 42)} ${pad(bytes, 9)} ${pad(records, 8)} ${num(mbPerS(bytes, wasmMs), 1)} ${(records / wasmMs / 1000).toFixed(2).padStart(7)} ${versus(bytes, wasmMs, jsMs)} ${versus(bytes, wasmMs, domMs)} ${pad(measured ? 'yes' : 'no', 7)}${bare}`,
  );
}
console.log('(decode only, FIT: the same measureActivityFile call on the same samples without metrics, as MB/s and');
console.log(' ratio to fit-file-parser: for the 3-hour run the file under a cycling session; the other FIT files are');
console.log(' not runs, so their call is already decode and summary only.)');
// The metrics alone inside wasm: the 3-hour run measured, minus the same file
// under a cycling session (decoded and summarized alike, but not a run, so
// not measured).
const rideBytes = await readFile(path.join(threeHourDir, 'ride.fit'));
const rideReply = JSON.parse(ok(callMeasure(rideBytes), 'ride')).ok;
if (rideReply.metrics !== null) throw new Error('the ride was measured');
const runBytes = fitInputs[0][1];
const runMs = time(() => callMeasure(runBytes), 2000);
const rideMs = time(() => callMeasure(rideBytes), 2000);
console.log(
  `metrics of the 3-hour run inside wasm: ${(runMs - rideMs).toFixed(2)} ms (measureActivityFile ${runMs.toFixed(2)} ms on the run − ${rideMs.toFixed(2)} ms on the same file as a ride)`,
);

// The same call through the JSON entry: the file as base64 text in the arguments.
const runArgs = JSON.stringify({ zoneOffsetS: 0, bytes: Buffer.from(runBytes).toString('base64') });
ok(core.callText('measureActivityFile', runArgs), 'measure through JSON');
const runJsonMs = time(() => core.callText('measureActivityFile', runArgs), 2000);
console.log(
  `measureActivityFile on the 3-hour run through the JSON entry (base64 text): ${runJsonMs.toFixed(2)} ms; bytes entry ${runMs.toFixed(2)} ms`,
);
const runDecodeArgs = decodeArgs(runBytes);
const decodeJsonMs = time(() => core.callText('decodeActivityFile', runDecodeArgs));
const decodeBytesMs = time(() => callDecode(runBytes));
console.log(
  `decodeActivityFile on the 3-hour run (every sample out as JSON): JSON entry ${decodeJsonMs.toFixed(2)} ms, bytes entry ${decodeBytesMs.toFixed(2)} ms`,
);

// Metrics of the 3-hour run: the decoded activity goes in as JSON once; the
// time is that of the call.
const decoded = JSON.parse(core.callText('decodeActivityFile', decodeArgs(fitInputs[0][1]))).ok;
const metricsArgs = JSON.stringify({ activity: decoded });
ok(core.callText('computeActivityMetrics', metricsArgs), 'metrics');
const metricsMs = time(() => core.callText('computeActivityMetrics', metricsArgs));
console.log(`computeActivityMetrics through JSON, 3-hour run (${decoded.records.length} records), wasm: ${metricsMs.toFixed(2)} ms per call`);
// A light function on the same argument: how much of that is reading the
// activity's JSON rather than measuring it.
const summaryArgs = JSON.stringify({ activity: decoded, zoneOffsetS: 0 });
ok(core.callText('summarizeActivityFile', summaryArgs), 'summary');
const summaryMs = time(() => core.callText('summarizeActivityFile', summaryArgs));
console.log(`  the same activity through summarizeActivityFile (mostly reading its JSON): ${summaryMs.toFixed(2)} ms per call`);
const replyBytes = core.callText('decodeActivityFile', decodeArgs(fitInputs[0][1])).length;
console.log(`  decodeActivityFile's reply for the 3-hour run: ${(replyBytes / 1e6).toFixed(1)} MB of JSON text`);
