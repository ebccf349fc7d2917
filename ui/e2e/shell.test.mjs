// The shell in a real browser against the dev server: navigation, the theme setting
// stored through the host, a value computed by the core, and a failing command.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { launchBrowser, startDevServer, watchForErrors } from './harness.mjs';

const NAV = [
  ['standing', 'Where I stand'],
  ['macro', 'Macro plan'],
  ['season', 'Season'],
  ['week', 'Week'],
  ['methods', 'Methods'],
  ['settings', 'Settings'],
];

describe('the shell against the dev server', () => {
  let server;
  let browser;
  let page;
  let pageErrors = [];

  before(async () => {
    server = await startDevServer();
    // Set up already, so the page opens on Where I stand rather than the setup view.
    await server.command('set_setting', { key: 'onboarded', value: '1' });
    browser = await launchBrowser();
    page = await browser.context.newPage();
    pageErrors = watchForErrors(page);
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
    assert.deepEqual(pageErrors, []);
  });

  const open = async () => {
    await page.goto(server.startUrl);
    await page.getByRole('navigation', { name: 'Views' }).waitFor();
  };
  const title = () => page.locator('.topbar-title').textContent();
  const theme = () => page.evaluate(() => document.documentElement.dataset.theme);
  // Chooses an appearance and waits until the host has answered the write.
  const choose = async (label) => {
    const answered = page.waitForResponse((r) => r.url().endsWith('/api/command/set_setting'));
    await page.getByRole('button', { name: label, exact: true }).click();
    return answered;
  };

  it('keeps the support button off the page content at both window widths', async () => {
    for (const width of [1280, 900]) {
      await page.setViewportSize({ width, height: 820 });
      await open();
      await page.getByRole('button', { name: 'Macro plan' }).click();
      await page.locator('.timeline-svg').waitFor();
      const support = await page.getByRole('button', { name: 'Support Tarvolen' }).boundingBox();
      const main = await page.locator('.main').boundingBox();
      assert.ok(support.x + support.width <= main.x, `at ${width} px the support button reaches into the page`);
      assert.ok(support.y + support.height <= 820, `at ${width} px the support button is below the window`);
    }
    await page.setViewportSize({ width: 1280, height: 820 });
  });

  it('opens dark and walks through the six views', async () => {
    await open();
    assert.equal(await theme(), 'dark');
    const nav = page.getByRole('navigation', { name: 'Views' });
    assert.deepEqual(await nav.getByRole('button').allTextContents(), NAV.map(([, label]) => label));
    for (const [, label] of NAV) {
      await nav.getByRole('button', { name: label, exact: true }).click();
      assert.equal(await title(), label);
      assert.equal(await nav.locator('[aria-current="page"]').textContent(), label);
    }
    assert.deepEqual(pageErrors, []);
  });

  it('stores the theme through the host and shows it again after a reload', async () => {
    await open();
    await page.getByRole('button', { name: 'Settings', exact: true }).click();
    await choose('Light');
    assert.equal(await theme(), 'light');
    const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    assert.equal(background, 'rgb(247, 249, 251)');

    await open();
    await page.waitForFunction(() => document.documentElement.dataset.theme === 'light');
    await page.getByRole('button', { name: 'Settings', exact: true }).click();
    assert.equal(await page.getByRole('button', { name: 'Light', exact: true }).getAttribute('aria-pressed'), 'true');

    // Back to dark for the tests after this one.
    await choose('Dark');
    assert.equal(await theme(), 'dark');
  });

  it('shows the week heading computed by the core', async () => {
    await open();
    await page.getByRole('button', { name: 'Week', exact: true }).click();
    const heading = page.locator('.week-heading');
    await heading.waitFor();
    // A date as the core formats it, e.g. "Week of 2 Nov 2026", for a Monday.
    assert.match(await heading.textContent(), /^Week of \d{1,2} [A-Z][a-z]{2} \d{4}$/);
    const monday = await page.evaluate(() => {
      const d = new Date();
      d.setDate(d.getDate() - ((d.getDay() + 6) % 7));
      return d.getDate();
    });
    assert.equal(Number((await heading.textContent()).split(' ')[2]), monday);
  });

  it('shows a failing command in the error banner and keeps the stored theme', async () => {
    await open();
    await server.script({ failCommands: { set_setting: 'database or disk is full' } });
    await page.getByRole('button', { name: 'Settings', exact: true }).click();
    await choose('Follow the system');
    const banner = page.getByRole('alert');
    await banner.waitFor();
    assert.match(await banner.textContent(), /Could not save the appearance: database or disk is full/);
    await page.waitForFunction(() => document.documentElement.dataset.theme === 'dark');
    assert.equal(await page.getByRole('button', { name: 'Dark', exact: true }).getAttribute('aria-pressed'), 'true');

    await banner.getByRole('button', { name: 'Dismiss' }).click();
    assert.equal(await page.getByRole('alert').count(), 0);
  });
});
