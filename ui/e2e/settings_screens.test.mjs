// Screenshots of the Settings view for a design review, in both themes at the two
// window widths the layout is checked at: the whole view as it opens (with a saved
// Athlete card and its Advanced section open), and the forms in their other states
// (an idea being written with its message, the start-over confirmation). Runs only
// when TARVOLEN_SHOTS names a folder to write them to. Each screen is also checked
// for content wider than the window.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { startOnboardedApp, watchForErrors } from './harness.mjs';

const folder = process.env.TARVOLEN_SHOTS;
const WIDTHS = [1280, 900];
const THEMES = ['dark', 'light'];

describe('settings screenshots', { skip: !folder }, () => {
  let server;
  let browser;
  let app;

  before(async () => {
    await mkdir(folder, { recursive: true });
    app = await startOnboardedApp({
      legacy_defaults_saved: '1',
      hr_max: '186',
      ref_distance: 'Half',
      ref_time_s: '5306',
      shape_factor: '0.95',
    });
    ({ server, browser } = app);
  });

  after(async () => {
    await app?.stop();
  });

  // Opens Settings at a width and theme, runs `prepare`, checks the layout and saves
  // the whole page as NAME-THEME-WIDTH.png.
  async function shoot(name, prepare) {
    for (const theme of THEMES) {
      await server.command('set_setting', { key: 'theme', value: theme });
      for (const width of WIDTHS) {
        const page = await browser.context.newPage();
        const errors = watchForErrors(page);
        await page.setViewportSize({ width, height: 820 });
        await page.goto(server.startUrl);
        await page.getByRole('navigation', { name: 'Views' }).waitFor();
        await page.getByRole('button', { name: 'Settings', exact: true }).click();
        await page.getByRole('heading', { name: 'Athlete' }).waitFor();
        await prepare(page);
        await page.waitForFunction((t) => document.documentElement.dataset.theme === t, theme);
        await page.waitForLoadState('networkidle');
        // From the top, so the sticky sidebar sits where it does on screen.
        await page.evaluate(() => window.scrollTo(0, 0));
        const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
        assert.ok(overflow <= 0, `${name} at ${width} px is ${overflow} px wider than the window`);
        await page.screenshot({ path: join(folder, `${name}-${theme}-${width}.png`), fullPage: true });
        assert.deepEqual(errors, []);
        await page.close();
      }
    }
  }

  it('the view as it opens, after a save', async () => {
    await shoot('settings', async (page) => {
      await page.getByRole('button', { name: 'Save', exact: true }).click();
      await page.getByText('Saved.').waitFor();
    });
  });

  it('an idea with its message, and the start-over confirmation', async () => {
    await shoot('settings-forms', async (page) => {
      await page.getByRole('button', { name: 'An idea', exact: true }).click();
      await page.getByRole('textbox', { name: 'Title' }).fill('Plan pool swims');
      await page.getByRole('button', { name: 'Send by email…', exact: true }).click();
      await page.getByText('Give it a title and a few words first.').waitFor();
      await page.getByRole('button', { name: 'Start over…', exact: true }).click();
      await page.getByText("This can't be undone.").waitFor();
    });
  });
});
