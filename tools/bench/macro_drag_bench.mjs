// The macro plan's timeline in Chromium at 1280 × 820: a 52-week marathon season
// with both lanes and a commute. Prints, in milliseconds,
//  - dragging a block across 20 weeks: median and 95th percentile from each pointer
//    move to the frame painted after it (goals: median < 8, p95 < 16);
//  - a block moved one week by the keyboard (a saved change) to the next painted
//    frame, median of 50 (goal: under one 16 ms frame).
// A frame counts as painted when a task queued from its requestAnimationFrame
// callback runs (the callback runs after the view's own and before the paint).
//
//   node tools/bench/macro_drag_bench.mjs
// with the dev server and page settings of the browser tests (TARVOLEN_DEVSERVER,
// TARVOLEN_CHROMIUM, TARVOLEN_PAGE_BUNDLE_DIR).
import { launchBrowser, startDevServer, watchForErrors } from '../../ui/e2e/harness.mjs';
import { marathonSeason, seedPlan } from '../../ui/e2e/macro_fixture.mjs';

const DRAG_WEEKS = 20;
const MOVES_PER_WEEK = 4;
const KEY_MOVES = 50;

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}
const median = (values) => percentile(values, 0.5);
const ms = (v) => v.toFixed(2);

// In the page: for each `type` event on window (after the view's handlers), the time
// from the event to the painted frame after it.
function installProbe(page, type) {
  return page.evaluate((eventType) => {
    window.__latencies = [];
    window.__pending = 0;
    window.addEventListener(eventType, (e) => {
      const start = e.timeStamp;
      window.__pending += 1;
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          window.__latencies.push(performance.now() - start);
          window.__pending -= 1;
        };
        channel.port2.postMessage(null);
      });
    });
  }, type);
}
const settled = (page) => page.waitForFunction(() => window.__pending === 0);
const latencies = (page) => page.evaluate(() => window.__latencies);

const server = await startDevServer();
const browser = await launchBrowser();
try {
  await server.command('set_setting', { key: 'onboarded', value: '1' });
  await seedPlan(server, marathonSeason());
  const page = await browser.context.newPage();
  const errors = watchForErrors(page);
  await page.setViewportSize({ width: 1280, height: 820 });
  await page.goto(server.startUrl);
  await page.getByRole('button', { name: 'Macro plan' }).click();
  await page.locator('.timeline-svg').waitFor();

  // The second half of the season: base and volume in the run lane, a ride block
  // under them. The volume block is dragged 20 weeks to the left and back.
  const target = page.locator('g[data-block-id="m-vol"] .tl-block-body');
  const box = await target.boundingBox();
  const svg = await page.locator('.timeline-svg').boundingBox();
  const ww = (svg.width - 84) / 71;
  await installProbe(page, 'pointermove');
  const y = box.y + box.height / 2;
  const x0 = box.x + box.width / 2;
  await page.mouse.move(x0, y);
  await page.mouse.down();
  for (let i = 1; i <= DRAG_WEEKS * MOVES_PER_WEEK; i += 1) {
    await page.mouse.move(x0 - (ww * i) / MOVES_PER_WEEK, y);
    await settled(page);
  }
  const drag = await latencies(page);
  // Released where it began: nothing is saved.
  await page.mouse.move(x0, y);
  await page.mouse.up();
  await settled(page);

  await installProbe(page, 'keydown');
  await page.locator('g[data-block-id="m-vol"]').focus();
  for (let i = 0; i < KEY_MOVES; i += 1) {
    await page.keyboard.press(i % 2 === 0 ? 'ArrowRight' : 'ArrowLeft');
    await settled(page);
  }
  const keys = await latencies(page);
  await page.waitForLoadState('networkidle');

  console.log(`macro timeline, 52-week marathon season, both lanes and a commute, 1280 × 820`);
  console.log(`drag across ${DRAG_WEEKS} weeks, ${drag.length} pointer moves: median ${ms(median(drag))} ms, p95 ${ms(percentile(drag, 0.95))} ms (goals 8 / 16)`);
  console.log(`block moved one week by the keyboard, ${keys.length} moves: median ${ms(median(keys))} ms (goal 16)`);
  if (errors.length) console.log(`page errors:\n${errors.join('\n')}`);
} finally {
  await browser.close();
  await server.stop();
}
