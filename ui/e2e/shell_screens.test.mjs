// Screenshots of the shell for a design review, in both themes at the two window
// widths the layout is checked at: the empty state, the banners and the loading
// screen. Runs only when TARVOLEN_SHOTS names a folder to write them to. Each
// screen is also checked for content wider than the window.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { activityRow, serveActivities, startOnboardedApp, watchForErrors } from './harness.mjs';

const folder = process.env.TARVOLEN_SHOTS;
const WIDTHS = [1280, 900];
const THEMES = ['dark', 'light'];

describe('shell screenshots', { skip: !folder }, () => {
  let server;
  let browser;
  let app;

  before(async () => {
    await mkdir(folder, { recursive: true });
    app = await startOnboardedApp({ garmin_last_sync: '2026-11-01' });
    ({ server, browser } = app);
  });

  after(async () => {
    await app?.stop();
  });

  // Opens the page at a width and theme, runs `prepare`, checks the layout and saves
  // the screenshot as NAME-THEME-WIDTH.png.
  async function shoot(name, prepare) {
    for (const theme of THEMES) {
      await server.command('set_setting', { key: 'theme', value: theme });
      for (const width of WIDTHS) {
        const page = await browser.context.newPage();
        const errors = watchForErrors(page);
        await page.setViewportSize({ width, height: 820 });
        await prepare(page);
        await page.waitForFunction((t) => document.documentElement.dataset.theme === t, theme);
        const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
        assert.ok(overflow <= 0, `${name} at ${width} px is ${overflow} px wider than the window`);
        await page.screenshot({ path: join(folder, `${name}-${theme}-${width}.png`) });
        assert.deepEqual(errors, []);
        await page.close();
      }
    }
  }

  const open = async (page) => {
    await page.goto(server.startUrl);
    await page.getByRole('navigation', { name: 'Views' }).waitFor();
  };

  it('the empty state', async () => {
    await shoot('empty', async (page) => {
      await open(page);
      await page.getByRole('heading', { name: 'No activities yet' }).waitFor();
    });
  });

  it('the top bar with activities', async () => {
    await shoot('activities', async (page) => {
      await serveActivities(page, [
        activityRow('strava:1', '2025-12-30T07:10:00'),
        activityRow('garmin:2', '2026-11-04T18:00:00'),
      ]);
      await open(page);
      await page.locator('.topbar-span').waitFor();
    });
  });

  it('the banners', async () => {
    await shoot('banners', async (page) => {
      await open(page);
      await page.getByRole('heading', { name: 'No activities yet' }).waitFor();
      await page.getByRole('button', { name: 'Sync Garmin' }).click();
      await page.getByRole('status').waitFor();
      await server.script({ failCommands: { set_setting: 'database or disk is full' } });
      await page.getByRole('button', { name: 'Follow the system' }).click();
      await page.getByRole('alert').waitFor();
      await page.waitForLoadState('networkidle');
    });
  });

  it('loading', async () => {
    await shoot('loading', async (page) => {
      // The activities never arrive while the picture is taken.
      await page.route('**/api/command/list_activities', () => {});
      await page.goto(server.startUrl);
      await page.getByText('Loading your training…').waitFor();
    });
  });
});
