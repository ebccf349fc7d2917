// The week view in Chromium at 1280 × 820 with a base block, a commute and five
// weeks of runs: from the key press (→, then ←) that changes the week to the frame
// painted after it, median and 95th percentile of 30 presses each way (goal: median
// under 16 ms). A frame counts as painted when a task queued from its
// requestAnimationFrame callback runs.
//
//   (cd ui && node ../tools/bench/week_switch_bench.mjs)
// with the dev server and page settings of the browser tests (TARVOLEN_DEVSERVER,
// TARVOLEN_CHROMIUM, TARVOLEN_PAGE_BUNDLE_DIR).
import { launchBrowser, serveActivities, startDevServer, watchForErrors } from '../../ui/e2e/harness.mjs';
import { seedPlan } from '../../ui/e2e/macro_fixture.mjs';
import { recentRuns, weekSeason } from '../../ui/e2e/week_fixture.mjs';

const PRESSES = 30;

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}
const ms = (v) => v.toFixed(2);

const server = await startDevServer();
const browser = await launchBrowser();
try {
  await server.command('set_setting', { key: 'onboarded', value: '1' });
  await seedPlan(server, weekSeason());
  const page = await browser.context.newPage();
  const errors = watchForErrors(page);
  await page.setViewportSize({ width: 1280, height: 820 });
  await serveActivities(page, recentRuns());
  await page.goto(server.startUrl);
  await page.getByRole('button', { name: 'Week', exact: true }).click();
  await page.locator('[data-day]').first().waitFor();
  await page.locator('body').click({ position: { x: 5, y: 5 } });

  // In the page: for each keydown on window (after the view's handler), the time from
  // the event to the painted frame after it.
  await page.evaluate(() => {
    window.__latencies = [];
    window.__pending = 0;
    window.addEventListener('keydown', (e) => {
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
  });
  const run = async (key) => {
    await page.evaluate(() => (window.__latencies = []));
    for (let i = 0; i < PRESSES; i++) {
      const before = await page.locator('[data-day]').first().getAttribute('data-day');
      await page.keyboard.press(key);
      await page.waitForFunction(
        (b) => window.__pending === 0 && document.querySelector('[data-day]')?.getAttribute('data-day') !== b,
        before,
      );
    }
    return page.evaluate(() => window.__latencies);
  };
  const next = await run('ArrowRight');
  const back = await run('ArrowLeft');
  console.log(`week switch, → to painted frame: median ${ms(percentile(next, 0.5))} ms, p95 ${ms(percentile(next, 0.95))} ms (n=${next.length})`);
  console.log(`week switch, ← to painted frame: median ${ms(percentile(back, 0.5))} ms, p95 ${ms(percentile(back, 0.95))} ms (n=${back.length})`);
  if (errors.length > 0) console.log(`page errors: ${errors.join('; ')}`);
} finally {
  await browser.close();
  await server.stop();
}
