// The week view's activity card in Chromium at 1280 × 820: a done 3-hour run with
// its file (about 33 km, one sample a second, a lap every 5 km). Prints, in
// milliseconds, the time from the click on the run to the first painted frame that
// shows the card's run chart: the first opening, which reads the file through the
// host commands (answered by the page's routes) and decodes it in the core, and
// the median and worst of 30 openings, the later ones drawing the card from the
// file the core still holds (goal: median under 50).
// A frame counts as painted when a task queued from its requestAnimationFrame
// callback runs (the callback runs after the view's own and before the paint).
//
//   node tools/bench/activity_card_bench.mjs
// with the dev server and page settings of the browser tests (TARVOLEN_DEVSERVER,
// TARVOLEN_CHROMIUM, TARVOLEN_PAGE_BUNDLE_DIR).
import { activityRow, launchBrowser, serveActivities, startDevServer, watchForErrors } from '../../ui/e2e/harness.mjs';
import { block, iso, mondayOf, seedPlan } from '../../ui/e2e/macro_fixture.mjs';

const OPENINGS = 30;
const SECONDS = 3 * 3600;
const LAP_M = 5000;

// A TCX file of a steady 3-hour run with a gently varying pace and heart rate.
function threeHourTcx(startIso) {
  const start = Date.parse(startIso);
  const laps = [];
  let points = [];
  let distance = 0;
  let lapStart = 0;
  let lapFrom = 0;
  for (let s = 0; s <= SECONDS; s += 1) {
    const speed = 3.05 + 0.25 * Math.sin(s / 300);
    if (s > 0) distance += speed;
    const hr = Math.round(145 + 10 * Math.sin(s / 450) + s / 1200);
    const alt = (40 + 15 * Math.sin(s / 700)).toFixed(1);
    points.push(
      `<Trackpoint><Time>${new Date(start + s * 1000).toISOString()}</Time><AltitudeMeters>${alt}</AltitudeMeters>` +
        `<DistanceMeters>${distance.toFixed(1)}</DistanceMeters><HeartRateBpm><Value>${hr}</Value></HeartRateBpm></Trackpoint>`,
    );
    if (distance - lapFrom >= LAP_M || s === SECONDS) {
      laps.push(
        `<Lap StartTime="${new Date(start + lapStart * 1000).toISOString()}"><TotalTimeSeconds>${s - lapStart}</TotalTimeSeconds>` +
          `<DistanceMeters>${(distance - lapFrom).toFixed(1)}</DistanceMeters><Track>${points.join('')}</Track></Lap>`,
      );
      points = [];
      lapStart = s;
      lapFrom = distance;
    }
  }
  const xml =
    '<?xml version="1.0" encoding="UTF-8"?><TrainingCenterDatabase xmlns="http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2">' +
    `<Activities><Activity Sport="Running"><Id>${new Date(start).toISOString()}</Id>${laps.join('')}</Activity></Activities></TrainingCenterDatabase>`;
  return { text: xml, distanceM: distance };
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}
const ms = (v) => v.toFixed(2);

const server = await startDevServer();
const browser = await launchBrowser();
try {
  await server.command('set_setting', { key: 'onboarded', value: '1' });
  await seedPlan(server, { blocks: [block('w-build', 0, 6, { kind: 'build', name: 'Build', startKm: 50, peakKm: 60 })] });
  const now = new Date();
  const today = iso(new Date(Date.UTC(now.getFullYear(), now.getMonth(), now.getDate())));
  const file = threeHourTcx(`${today}T06:00:00Z`);
  const bytes = Buffer.from(file.text).toString('base64');

  const page = await browser.context.newPage();
  const errors = watchForErrors(page);
  await page.setViewportSize({ width: 1280, height: 820 });
  await serveActivities(page, [
    activityRow('garmin:long', `${today}T06:00:00`, {
      name: 'Three hours',
      distance_m: Math.round(file.distanceM),
      moving_time_s: SECONDS,
      elapsed_time_s: SECONDS,
      source: 'garmin',
    }),
  ]);
  await page.route('**/api/command/list_activity_file_ids', (route) =>
    route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify({ ok: ['garmin:long'] }) }),
  );
  await page.route('**/api/command/read_activity_file', (route) =>
    route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify({ ok: bytes }) }),
  );
  await page.goto(server.startUrl);
  await page.getByRole('button', { name: 'Week', exact: true }).click();
  const run = page.locator('[data-activity-id="garmin:long"]');
  await run.waitFor();
  console.log(`monday ${iso(mondayOf())}: a 3-hour run of ${(file.distanceM / 1000).toFixed(1)} km`);

  const times = [];
  for (let i = 0; i < OPENINGS; i += 1) {
    // In the page: from the click to the painted frame after the chart appears.
    await page.evaluate(() => {
      window.__cardPainted = null;
      window.addEventListener(
        'click',
        (e) => {
          const start = e.timeStamp;
          const done = () => {
            requestAnimationFrame(() => {
              const channel = new MessageChannel();
              channel.port1.onmessage = () => {
                window.__cardPainted = performance.now() - start;
              };
              channel.port2.postMessage(null);
            });
          };
          if (document.querySelector('figure.run-chart')) return done();
          const watch = new MutationObserver(() => {
            if (!document.querySelector('figure.run-chart')) return;
            watch.disconnect();
            done();
          });
          watch.observe(document.body, { childList: true, subtree: true });
        },
        { once: true },
      );
    });
    await run.click();
    await page.waitForFunction(() => window.__cardPainted !== null);
    times.push(await page.evaluate(() => window.__cardPainted));
    await page.locator('[data-activity-card="garmin:long"]').getByRole('button', { name: 'Close' }).click();
  }
  console.log(`activity card of a 3-hour run with its trace, first opening (file read and decoded): ${ms(times[0])} ms`);
  console.log(
    `${times.length} openings: median ${ms(percentile(times, 0.5))} ms, worst ${ms(Math.max(...times))} ms (goal: median 50)`,
  );
  if (errors.length) console.log(`page errors:\n${errors.join('\n')}`);
} finally {
  await browser.close();
  await server.stop();
}
