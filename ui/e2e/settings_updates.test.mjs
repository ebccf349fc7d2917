// The update offer, the release notes after an update and the Updates card in
// Chromium, with the dev server's scripted update service: the banner and its notes,
// install with progress then a restart, failures shown with the buttons back, the
// card's checks, and keyboard use. With TARVOLEN_SHOTS set, also screenshots of the
// banners and the card in both themes at two widths.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { startOnboardedApp, watchForErrors } from './harness.mjs';

const RUNNING = '0.10.6';
const OFFER = {
  version: '0.11.0',
  notes:
    '## 0.11.0 · 2027-01-10\n- **Faster** season chart\n  on long plans\n- Pool swims *planned* too\n' +
    '## 0.10.7 · 2026-12-28\n- Fixes the week totals\n## 0.10.6 · 2026-12-14\n- Already running\n',
};

describe('updates and release notes', () => {
  let app;
  let server;

  before(async () => {
    app = await startOnboardedApp({ last_seen_version: RUNNING });
    server = app.server;
  });

  after(async () => {
    await app?.stop();
  });

  async function record() {
    const response = await fetch(`${server.origin}/api/test/record`, { headers: { 'X-Tarvolen-Secret': server.secret } });
    return (await response.json()).ok;
  }

  // A fresh page after the update service was scripted; `errors` collects console faults.
  async function openWith(update, { width = 1280 } = {}) {
    await server.script({ update });
    const page = await app.browser.context.newPage();
    await page.setViewportSize({ width, height: 820 });
    const errors = watchForErrors(page);
    await page.goto(server.startUrl);
    await page.getByRole('button', { name: 'Settings' }).waitFor();
    return { page, errors };
  }

  const banner = (page) => page.locator('.banner-update');
  const textOf = async (locator) => (await locator.innerText()).replace(/\s+/g, ' ').trim();

  it('offers an update with its notes on request, and hides it on Later', async () => {
    const { page, errors } = await openWith({ offer: OFFER });
    await banner(page).getByText('Tarvolen 0.11.0 is available.').waitFor();
    assert.equal(await page.locator('.release-entry').count(), 0);

    await banner(page).getByRole('button', { name: "What's new" }).click();
    await banner(page).getByRole('button', { name: "Hide what's new" }).waitFor();
    const entries = banner(page).locator('.release-entry');
    assert.deepEqual(await entries.locator('h3').allInnerTexts(), ['0.11.0 · 10 Jan 2027', '0.10.7 · 28 Dec 2026']);
    assert.equal(await textOf(entries.first().locator('li').first()), 'Faster season chart on long plans');
    assert.equal(await entries.first().locator('li strong').innerText(), 'Faster');
    assert.equal(await textOf(entries.first().locator('li').nth(1)), 'Pool swims planned too');

    await banner(page).getByRole('button', { name: "Hide what's new" }).click();
    assert.equal(await entries.count(), 0);
    await banner(page).getByRole('button', { name: 'Later' }).click();
    await banner(page).waitFor({ state: 'detached' });
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('shows no "What\'s new" for an update whose notes are empty', async () => {
    const { page, errors } = await openWith({ offer: { version: '0.11.0', notes: '' } });
    await banner(page).getByText('Tarvolen 0.11.0 is available.').waitFor();
    assert.equal(await banner(page).getByRole('button', { name: "What's new" }).count(), 0);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('installs with its progress, then restarts', async () => {
    const restartsBefore = (await record()).restarts;
    const progress = [
      { received: 0, total: 4000 },
      { received: 2000, total: 4000 },
      { received: 2000, total: 4000 },
      { received: 4000, total: 4000 },
    ];
    const { page, errors } = await openWith({ offer: OFFER, progress });
    // The restart reloads the page; closing it while that reload runs can hang the browser.
    const reloaded = page.waitForEvent('load');
    await banner(page).getByRole('button', { name: 'Install and restart' }).click();
    await page.waitForFunction(() => document.querySelector('.banner-update')?.textContent?.includes('Downloading 50 %'));
    // The buttons give way while it downloads.
    assert.equal(await banner(page).getByRole('button', { name: 'Later' }).count(), 0);
    // The install answers once the page has polled every progress step; then the page restarts.
    const deadline = Date.now() + 15000;
    while ((await record()).restarts !== restartsBefore + 1) {
      assert.ok(Date.now() < deadline, 'the page did not restart after the install');
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    await reloaded;
    assert.deepEqual((await record()).installed, ['0.11.0']);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('shows a failed install after the banner and brings the buttons back', async () => {
    const refused = "The update package's signature does not verify; nothing was installed.";
    const { page, errors } = await openWith({ offer: OFFER, installError: refused });
    await banner(page).getByRole('button', { name: 'Install and restart' }).click();
    await banner(page).getByText(refused).waitFor();
    await banner(page).getByRole('button', { name: 'Install and restart' }).waitFor();
    await banner(page).getByRole('button', { name: 'Later' }).waitFor();
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('a refused manifest signature: no banner at start, the reason on Check now', async () => {
    const refused = "the update manifest's signature does not verify";
    const { page, errors } = await openWith({ checkError: refused });
    await page.getByRole('button', { name: 'Settings' }).click();
    const card = page.locator('.card', { has: page.getByRole('heading', { name: 'Updates' }) });
    await card.getByText(`This is Tarvolen ${RUNNING}.`, { exact: false }).waitFor();
    assert.equal(await banner(page).count(), 0);
    await card.getByRole('button', { name: 'Check now' }).click();
    await card.getByText(`Couldn't check for updates (${refused}).`).waitFor();
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('the Updates card: up to date, then an update with its notes and install button; the start-up setting', async () => {
    const { page, errors } = await openWith({ offer: null });
    await page.getByRole('button', { name: 'Settings' }).click();
    const card = page.locator('.card', { has: page.getByRole('heading', { name: 'Updates' }) });
    await card.getByRole('button', { name: 'Check now' }).click();
    await card.getByText('Tarvolen is up to date.').waitFor();

    await server.script({ update: { offer: OFFER } });
    await card.getByRole('button', { name: 'Check now' }).click();
    await card.getByText('Tarvolen 0.11.0 is available.').waitFor();
    await card.getByRole('button', { name: 'Install 0.11.0 and restart' }).waitFor();
    await card.getByText(`What's new since ${RUNNING}:`).waitFor();
    assert.deepEqual(await card.locator('.release-entry h3').allInnerTexts(), [
      '0.11.0 · 10 Jan 2027',
      '0.10.7 · 28 Dec 2026',
    ]);
    // A manual check shows no banner.
    assert.equal(await banner(page).count(), 0);

    const box = card.getByRole('checkbox', { name: 'Check for updates when Tarvolen starts' });
    assert.equal(await box.isChecked(), true);
    await box.uncheck();
    const deadline = Date.now() + 15000;
    while ((await server.command('get_settings', {})).update_check_on_start !== '0') {
      assert.ok(Date.now() < deadline, 'the setting was not saved');
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('does not check at start when the setting is off', async () => {
    await server.command('set_setting', { key: 'update_check_on_start', value: '0' });
    const { page, errors } = await openWith({ offer: OFFER });
    await page.getByRole('button', { name: 'Settings' }).click();
    await page.getByRole('button', { name: 'Check now' }).waitFor();
    // The start-up tasks run right after the first load; give them time to answer.
    await page.waitForTimeout(1000);
    assert.equal(await banner(page).count(), 0);
    assert.equal(await page.getByText('Tarvolen 0.11.0 is available.').count(), 0);
    await server.command('set_setting', { key: 'update_check_on_start', value: '1' });
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('the banner works from the keyboard', async () => {
    const { page, errors } = await openWith({ offer: OFFER });
    const toggle = banner(page).getByRole('button', { name: "What's new" });
    await toggle.focus();
    await page.keyboard.press('Enter');
    await banner(page).getByRole('button', { name: "Hide what's new" }).waitFor();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), 'Install and restart');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), 'Later');
    await page.keyboard.press('Space');
    await banner(page).waitFor({ state: 'detached' });
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('shows the release notes once after an update; × hides them and the version is stored', async () => {
    await server.command('set_setting', { key: 'last_seen_version', value: '0.10.0' });
    const { page, errors } = await openWith({ offer: null });
    const notes = page.locator('.banner', { hasText: `Tarvolen updated to ${RUNNING}.` });
    await notes.waitFor();
    assert.match(await textOf(notes), new RegExp(`^Tarvolen updated to ${RUNNING}\\. What's new: ${RUNNING} · 14 Dec 2026 `));
    assert.equal((await server.command('get_settings')).last_seen_version, RUNNING);
    await notes.getByRole('button', { name: 'Dismiss the release notes' }).click();
    await notes.waitFor({ state: 'detached' });
    await page.reload();
    await page.getByRole('button', { name: 'Settings' }).waitFor();
    await page.waitForTimeout(500);
    assert.equal(await page.getByText(`Tarvolen updated to ${RUNNING}.`).count(), 0);
    assert.deepEqual(errors, []);
    await page.close();
  });

  describe('screenshots', { skip: !process.env.TARVOLEN_SHOTS }, () => {
    const folder = process.env.TARVOLEN_SHOTS;
    for (const theme of ['dark', 'light']) {
      for (const width of [1280, 900]) {
        it(`banners and the card, ${theme}, ${width} px`, async () => {
          await mkdir(folder, { recursive: true });
          await server.command('set_setting', { key: 'theme', value: theme });
          await server.command('set_setting', { key: 'last_seen_version', value: '0.10.0' });
          const { page, errors } = await openWith({ offer: OFFER }, { width });
          await page.waitForFunction((t) => document.documentElement.dataset.theme === t, theme);
          await banner(page).getByRole('button', { name: "What's new" }).click();
          await page.getByRole('button', { name: 'Settings' }).click();
          const card = page.locator('.card', { has: page.getByRole('heading', { name: 'Updates' }) });
          await card.getByRole('button', { name: 'Check now' }).click();
          await card.getByRole('button', { name: 'Install 0.11.0 and restart' }).waitFor();
          const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
          assert.ok(overflow <= 0, `${width} px is ${overflow} px wider than the window`);
          await page.screenshot({ path: join(folder, `updates-banners-${theme}-${width}.png`) });
          await card.scrollIntoViewIfNeeded();
          await card.screenshot({ path: join(folder, `updates-card-${theme}-${width}.png`) });
          assert.deepEqual(errors, []);
          await page.close();
        });
      }
    }
  });
});
