// The shell's flows in a real browser against the dev server, each on a fresh data
// directory: a silent first start, the first-run switch, the theme rule, the undo
// key inside a text field, the Garmin button without a key, the snapshot import,
// and the error banner's report into the feedback form.
import assert from 'node:assert/strict';
import { after, afterEach, beforeEach, describe, it } from 'node:test';
import { activityRow, launchBrowser, serveActivities, startDevServer, watchForErrors } from './harness.mjs';

describe('shell flows', () => {
  let server;
  let browser;
  let page;
  let errors;
  let commands;

  beforeEach(async () => {
    server = await startDevServer();
    browser ??= await launchBrowser();
    page = await browser.context.newPage();
    errors = watchForErrors(page);
    commands = [];
    page.on('request', (r) => {
      const match = /\/api\/command\/([a-z_]+)$/.exec(new URL(r.url()).pathname);
      if (match) commands.push(match[1]);
    });
  });

  afterEach(async () => {
    await page?.close();
    await server?.stop();
    assert.deepEqual(errors, []);
  });

  after(async () => {
    await browser?.close();
  });

  const open = async () => {
    await page.goto(server.startUrl);
    await page.getByRole('navigation', { name: 'Views' }).waitFor();
  };
  const title = () => page.getByRole('heading', { level: 1 }).textContent();
  const settle = () => page.waitForLoadState('networkidle');

  it('starts silently on an empty data directory: the setup view, no banner, no sync', async () => {
    await open();
    await settle();
    assert.equal(await title(), 'Setup');
    assert.equal(await page.getByRole('alert').count(), 0);
    assert.equal(await page.locator('.banner').count(), 0);
    assert.ok(commands.includes('garmin_status'));
    assert.ok(!commands.includes('garmin_sync'));
    assert.equal(await page.getByRole('button', { name: /^Undo/ }).count(), 0);
    assert.equal(await page.getByRole('button', { name: 'Support Tarvolen' }).count(), 0);

    // Where I stand then shows the empty state with its two ways in.
    await page.getByRole('button', { name: 'Where I stand', exact: true }).click();
    await page.getByRole('heading', { name: 'No activities yet' }).waitFor();
    assert.equal(await page.getByRole('button', { name: 'Connect Garmin' }).count(), 1);
    assert.equal(await page.getByRole('button', { name: 'Import a Strava snapshot' }).count(), 1);
    assert.equal(await page.getByRole('button', { name: 'Import activities' }).count(), 1);
    assert.equal(await page.getByRole('button', { name: 'Support Tarvolen' }).count(), 1);
  });

  for (const [settings, view] of [
    [{ onboarded: 'again', plan_seeded: '1' }, 'Setup'],
    [{ onboarded: '1' }, 'Where I stand'],
    [{ plan_seeded: '1' }, 'Where I stand'],
  ]) {
    it(`opens on ${view} with ${JSON.stringify(settings)}`, async () => {
      for (const [key, value] of Object.entries(settings)) await server.command('set_setting', { key, value });
      await open();
      await settle();
      assert.equal(await title(), view);
    });
  }

  for (const [stored, expected] of [
    ['blue', 'dark'],
    ['light', 'light'],
    ['', 'dark'],
  ]) {
    it(`shows the theme "${stored}" as ${expected}`, async () => {
      await server.command('set_setting', { key: 'onboarded', value: '1' });
      await server.command('set_setting', { key: 'theme', value: stored });
      await open();
      await page.waitForFunction((t) => document.documentElement.dataset.theme === t, expected);
      const inline = await page.evaluate(() => document.documentElement.style.background);
      assert.equal(inline, '');
    });
  }

  it('summarises the activities in the top bar of Where I stand, dates formatted by the core', async () => {
    await server.command('set_setting', { key: 'onboarded', value: '1' });
    await serveActivities(page, [
      activityRow('strava:11', '2025-12-30T07:10:00'),
      activityRow('garmin:12', '2026-11-04T18:00:00', { relative_effort: null, avg_hr: 150, source: 'garmin' }),
    ]);
    await open();
    const span = page.locator('.topbar-span');
    await span.waitFor();
    assert.equal(await span.textContent(), '2 activities from 30 Dec 2025 to 4 Nov 2026 · activity data: Garmin Connect');
    assert.equal(await page.getByRole('heading', { name: 'No activities yet' }).count(), 0);
    await page.getByRole('button', { name: 'Week', exact: true }).click();
    assert.equal(await span.count(), 0);
  });

  it('leaves Ctrl+Z to a text field: it undoes the typing there', async () => {
    await server.command('set_setting', { key: 'onboarded', value: '1' });
    await open();
    await page.getByRole('button', { name: 'Settings', exact: true }).click();
    const feedback = page.getByRole('textbox', { name: 'What happened' });
    await feedback.click();
    await page.keyboard.type('Sessions');
    await page.keyboard.press('Control+KeyZ');
    // The browser's own undo took back (some of) the typing.
    const left = await feedback.inputValue();
    assert.notEqual(left, 'Sessions');
    assert.ok('Sessions'.startsWith(left));
    assert.equal(await page.getByRole('alert').count(), 0);
  });

  it('without a Garmin key, Sync Garmin opens Settings with the message and does not sync', async () => {
    await server.command('set_setting', { key: 'onboarded', value: '1' });
    await server.command('set_setting', { key: 'garmin_last_sync', value: '2026-11-01' });
    // No release notes in front of the message.
    await server.command('set_setting', { key: 'last_seen_version', value: '0.10.6' });
    await open();
    await settle();
    await page.getByRole('button', { name: 'Sync Garmin' }).click();
    const status = page.getByRole('status');
    await status.waitFor();
    assert.equal(
      (await status.locator('.banner-text').textContent()).trim(),
      'Add your Garmin personal API key to sync your activities.',
    );
    assert.equal(await title(), 'Settings');
    assert.ok(!commands.includes('garmin_sync'));
  });

  it('imports a Strava snapshot through the file dialog and shows the host answer', async () => {
    await server.command('set_setting', { key: 'onboarded', value: '1' });
    await server.script({ dialogAnswers: ['/nowhere/strava.jsonl'] });
    await open();
    await page.getByRole('heading', { name: 'No activities yet' }).waitFor();
    await page.getByRole('button', { name: 'Import a Strava snapshot' }).click();
    const alert = page.getByRole('alert');
    await alert.waitFor();
    // Until the import is built, the host says so; the banner shows its text as it is.
    assert.match(await alert.textContent(), /import_strava_snapshot is not available in this version yet|\/nowhere\/strava\.jsonl/);
  });

  it('shows a failed write in the error banner, reloads, and reports it into the feedback form', async () => {
    await server.command('set_setting', { key: 'onboarded', value: '1' });
    await open();
    await page.getByRole('button', { name: 'Settings', exact: true }).click();
    await page.getByRole('textbox', { name: 'What happened' }).fill('Typed before the error');

    for (const failure of ['database or disk is full', 'disk I/O error']) {
      await server.script({ failCommands: { set_setting: failure } });
      const reloaded = page.waitForResponse((r) => r.url().endsWith('/api/command/get_plan'));
      await page.getByRole('button', { name: 'Light', exact: true }).click();
      await reloaded;
      const alert = page.getByRole('alert');
      assert.match(await alert.textContent(), new RegExp(`Could not save the appearance: ${failure}`));
      await page.waitForFunction(() => document.documentElement.dataset.theme === 'dark');

      await alert.getByRole('button', { name: 'Report this' }).click();
      assert.equal(await page.getByRole('alert').count(), 0);
      assert.equal(
        await page.getByRole('textbox', { name: 'What happened' }).inputValue(),
        `Tarvolen showed this error:\nCould not save the appearance: ${failure}\n\nWhat I was doing: `,
      );
    }

    // The draft survives a trip to another view.
    await page.getByRole('textbox', { name: 'What happened' }).fill('My own words');
    await page.getByRole('button', { name: 'Season', exact: true }).click();
    await page.getByRole('button', { name: 'Settings', exact: true }).click();
    assert.equal(await page.getByRole('textbox', { name: 'What happened' }).inputValue(), 'My own words');
  });
});
