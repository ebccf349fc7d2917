// Screenshots of the week view for a design review, in both themes at the two
// window widths the layout is checked at: this week of a base block with a commute,
// done runs and a moved session, and its week checks; the week before (done weeks in
// the strip); and a week no block covers. Runs only when TARVOLEN_SHOTS names a folder to write them
// to. Each screen is also checked for content wider than the window.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { serveActivities, startOnboardedApp, watchForErrors } from './harness.mjs';
import { mondayOf, seedPlan, weeksAfter } from './macro_fixture.mjs';
import { recentRuns, weekSeason } from './week_fixture.mjs';

const folder = process.env.TARVOLEN_SHOTS;
const WIDTHS = [1280, 900];
const THEMES = ['dark', 'light'];

describe('week view screenshots', { skip: !folder }, () => {
  let server;
  let browser;
  let app;

  before(async () => {
    await mkdir(folder, { recursive: true });
    app = await startOnboardedApp({ garmin_last_sync: '2026-11-01' });
    ({ server, browser } = app);
    await seedPlan(server, weekSeason());
  });

  after(async () => {
    await app?.stop();
  });

  async function shoot(name, weeksOn, prepare = async () => {}) {
    for (const theme of THEMES) {
      await server.command('set_setting', { key: 'theme', value: theme });
      for (const width of WIDTHS) {
        const page = await browser.context.newPage();
        const errors = watchForErrors(page);
        await page.setViewportSize({ width, height: 820 });
        await serveActivities(page, recentRuns());
        await page.goto(server.startUrl);
        await page.getByRole('button', { name: 'Week', exact: true }).click();
        await page.locator('[data-day]').first().waitFor();
        await page.waitForFunction((t) => document.documentElement.dataset.theme === t, theme);
        for (let i = 0; i < Math.abs(weeksOn); i++) {
          await page.getByRole('button', { name: weeksOn > 0 ? 'Next week' : 'Previous week' }).click();
        }
        await prepare(page);
        const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
        assert.ok(overflow <= 0, `${name} at ${width} px is ${overflow} px wider than the window`);
        await page.screenshot({ path: join(folder, `week-${name}-${theme}-${width}.png`) });
        await page.screenshot({ path: join(folder, `week-${name}-${theme}-${width}-full.png`), fullPage: true });
        assert.deepEqual(errors, []);
        await page.close();
      }
    }
  }

  it('this week, the week before and a week without a block', async () => {
    const monday = weeksAfter(mondayOf(), 0);
    const week = (await server.command('list_week_edits')).find((w) => w.weekStart === monday);
    assert.equal(week, undefined);
    await shoot('this', 0);
    await shoot('before', -1, async (page) => {
      await page.locator('[data-activity-id]').first().waitFor();
    });
    await shoot('no-block', 12);
    await shoot('checks', 0, async (page) => {
      await page.locator('section.week-checks').scrollIntoViewIfNeeded();
    });
  });

  it('an open session, its editor and the card of a done run', async () => {
    const openLongRun = async (page) => {
      await page.locator('[data-session-id*=":long"]').first().click();
      await page.locator('[data-session-panel]').scrollIntoViewIfNeeded();
    };
    await shoot('session', 0, openLongRun);
    await shoot('editor', 0, async (page) => {
      await openLongRun(page);
      await page.getByRole('button', { name: 'Edit', exact: true }).click();
      await page.getByRole('button', { name: 'Save', exact: true }).scrollIntoViewIfNeeded();
    });
    await shoot('activity', -1, async (page) => {
      await page.locator('[data-activity-id]').first().click();
      await page.locator('[data-activity-card]').scrollIntoViewIfNeeded();
    });
  });
});
