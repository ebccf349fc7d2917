// The Garmin Connect card in Settings end to end, against the stand-alone mock
// Garmin server and the dev server's mock-Garmin build (both built with the CMake
// option TARVOLEN_TEST_GARMIN): the state without a key, a blank and a refused key,
// saving a good one, sync on start, "Sync now" with the shell's report, the
// activity files downloaded in batches with the bar moving to complete, and
// removing the key; once by mouse and once by keyboard. With TARVOLEN_SHOTS set it
// also writes screenshots of the card (no key, key saved, downloading) in both
// themes at the two window widths.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { launchBrowser, repoRoot, startDevServer, startMockProgram, watchForErrors } from './harness.mjs';

const bin = join(repoRoot, 'build', 'bin');
const mockGarminPath = process.env.TARVOLEN_MOCK_GARMIN ?? join(bin, 'tarvolen-mock-garmin');
const devServerPath = process.env.TARVOLEN_DEVSERVER_MOCKGARMIN ?? join(bin, 'tarvolen-devserver-mockgarmin');
const fixtures = join(repoRoot, 'tests', 'fixtures', 'garmin', 'mock');
const shots = process.env.TARVOLEN_SHOTS;
// The key the scenario accepts; every other key is refused with 401.
const KEY = 'pk-mock-7Hq2-personal';
// Runs in the account: the shell's fetch after a sync takes 25 of their files, the
// card's download the other 35, in a batch of 25 and one of 10.
const RUNS = 60;
const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const REFUSED =
  'Garmin refused the key: it is incorrect, expired or revoked. Create a new one in Garmin Connect → Settings → Personal API token.';

const missing = [mockGarminPath, devServerPath].filter((path) => !existsSync(path));

function localDay(daysAgo) {
  const d = new Date();
  d.setDate(d.getDate() - daysAgo);
  const pad = (v) => String(v).padStart(2, '0');
  return {
    iso: `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`,
    shown: `${d.getDate()} ${MONTHS[d.getMonth()]} ${d.getFullYear()}`,
  };
}

// A scenario of RUNS runs, one a day over the last RUNS days, whose every file
// download answers the fixture's ZIP holding a FIT file.
async function writeScenario(folder) {
  const [template] = JSON.parse(await readFile(join(fixtures, 'activities.json'), 'utf8'));
  const runs = Array.from({ length: RUNS }, (_, i) => ({
    ...template,
    activityId: 30000000000 + i,
    startTimeLocal: `${localDay(i + 1).iso} 07:00:00`,
  }));
  await writeFile(join(folder, 'activities.json'), JSON.stringify(runs));
  const scenario = {
    acceptedKey: KEY,
    routes: [
      { path: '/activitylist-service/activities/search/activities', file: 'activities.json' },
      { path: '/hrv-service/hrv/daily/', file: join(fixtures, 'hrv.json') },
      { path: '/usersummary-service/v2/dailysummaries', file: join(fixtures, 'daily.json') },
      { path: '/sleep-service/sleep/dailySleepSummariesByDate', file: join(fixtures, 'sleep.json') },
      {
        path: '/download-service/files/activity/',
        file: join(fixtures, '..', 'download', 'track-fit.zip'),
        contentType: 'application/zip',
      },
    ],
  };
  await writeFile(join(folder, 'scenario.json'), JSON.stringify(scenario));
  return join(folder, 'scenario.json');
}

async function startMockGarmin(scenario) {
  const mock = await startMockProgram(mockGarminPath, [scenario], 'the mock Garmin server');
  const [baseUrl, caFile] = mock.words;
  return { baseUrl, caFile, stop: mock.stop };
}

// A mock Garmin server and a dev server talking to it, with a user past the
// first-run setup and no sync at start.
async function startServers() {
  const folder = await mkdtemp(join(tmpdir(), 'tarvolen-garmin-card-'));
  const mock = await startMockGarmin(await writeScenario(folder));
  const server = await startDevServer([], {
    program: devServerPath,
    env: { TARVOLEN_TEST_GARMIN_URL: mock.baseUrl, TARVOLEN_TEST_GARMIN_CA: mock.caFile },
  });
  const settle = async () => {
    await server.command('set_setting', { key: 'onboarded', value: '1' });
    await server.command('set_setting', { key: 'garmin_sync_on_start', value: '0' });
  };
  await settle();
  return {
    server,
    // Back to a fresh user: no key, no activities, no files.
    async reset() {
      await server.command('reset_all_data');
      await settle();
    },
    async stop() {
      await server.stop();
      await mock.stop();
      await rm(folder, { recursive: true, force: true });
    },
  };
}

// The card and its parts, found as a user finds them.
function cardOf(page) {
  const card = page.locator('section.card').filter({ has: page.getByRole('heading', { name: 'Garmin Connect' }) });
  return {
    card,
    field: card.getByLabel('Personal API key'),
    save: card.getByRole('button', { name: 'Save key' }),
    remove: card.getByRole('button', { name: 'Remove key' }),
    syncOnStart: card.getByRole('checkbox', { name: 'Sync the last 14 days when Tarvolen starts' }),
    syncNow: card.getByRole('button', { name: /^(Sync now|Syncing…)$/ }),
    fullSync: card.getByRole('button', { name: 'Re-sync full history' }),
    status: card.locator('.garmin-status'),
    files: card.locator('.garmin-files-line'),
    bar: card.getByRole('progressbar', { name: 'Activity files downloaded' }),
  };
}

async function openSettings(page, server) {
  await page.goto(server.startUrl);
  await page.getByRole('navigation', { name: 'Views' }).getByRole('button', { name: 'Settings' }).click();
  const parts = cardOf(page);
  await parts.status.filter({ hasNotText: '…' }).waitFor();
  return parts;
}

// Clicks, or moves the focus there and presses the key a keyboard user would.
const INPUTS = {
  mouse: { press: (control) => control.click(), tick: (control) => control.click() },
  keyboard: {
    async press(control) {
      await control.focus();
      await control.page().keyboard.press('Enter');
    },
    async tick(control) {
      await control.focus();
      await control.page().keyboard.press('Space');
    },
  },
};

describe('the Garmin Connect card', { skip: missing.length ? `not built: ${missing.join(', ')}` : false }, () => {
  let servers;
  let browser;

  before(async () => {
    servers = await startServers();
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    await servers?.stop();
  });

  for (const [input, use] of Object.entries(INPUTS)) {
    it(`connects, syncs, downloads the files and disconnects (${input})`, async () => {
      const { server } = servers;
      await servers.reset();
      const page = await browser.context.newPage();
      const errors = watchForErrors(page);
      const c = await openSettings(page, server);

      // No key: nothing but the field, the note and a disabled "Save key".
      assert.equal(await c.status.textContent(), 'No key yet.');
      assert.equal(await c.field.getAttribute('placeholder'), 'Paste the key from Garmin Connect');
      assert.equal(await c.field.getAttribute('type'), 'password');
      assert.equal(await c.field.getAttribute('autocomplete'), 'off');
      assert.equal(await c.field.inputValue(), '');
      assert.ok(await c.save.isDisabled());
      for (const absent of [c.remove, c.syncOnStart, c.syncNow, c.fullSync, c.files]) {
        assert.equal(await absent.count(), 0);
      }

      // Blanks only: still nothing to save.
      await c.field.focus();
      await page.keyboard.type('   ');
      assert.ok(await c.save.isDisabled());

      // A refused key: the host's text, and still no key.
      await c.field.fill('pk-expired-0000');
      if (input === 'keyboard') {
        await c.field.focus();
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement?.textContent), 'Save key');
        await page.keyboard.press('Enter');
      } else {
        await c.save.click();
      }
      await c.card.getByText(REFUSED).waitFor();
      assert.equal(await c.status.textContent(), 'No key yet.');
      assert.equal((await server.command('garmin_status')).hasKey, false);

      // The good key, pasted with blanks around it.
      await c.field.fill(`  ${KEY}\n`);
      await use.press(c.save);
      await c.card.getByText('Key saved. Run a sync to bring in your activities.').waitFor();
      await c.status.filter({ hasText: 'Key saved (settings). Not synced yet.' }).waitFor();
      assert.equal(await c.field.inputValue(), '');
      assert.equal(await c.field.getAttribute('placeholder'), 'Paste a new key to replace the saved one');
      assert.ok(await c.remove.isEnabled());
      assert.equal(await c.fullSync.getAttribute('title'), 'Fetch every activity since your Garmin account started');
      await c.files.filter({ hasText: '0 of 0 ✓' }).waitFor();

      // Sync on start, written as "1" and "0".
      assert.equal(await c.syncOnStart.isChecked(), false);
      await use.tick(c.syncOnStart);
      await page.waitForFunction(() => document.querySelector('.garmin-check input')?.checked === true);
      assert.equal((await server.command('get_settings')).garmin_sync_on_start, '1');
      await use.tick(c.syncOnStart);
      await page.waitForFunction(() => document.querySelector('.garmin-check input')?.checked === false);
      assert.equal((await server.command('get_settings')).garmin_sync_on_start, '0');

      // "Sync now": the shell syncs (both buttons off meanwhile), reports, and its
      // fetch afterwards stores the 25 newest files.
      await use.press(c.syncNow);
      await c.card.getByRole('button', { name: 'Syncing…' }).waitFor();
      assert.ok(await c.fullSync.isDisabled());
      const report = page.getByRole('status').filter({ hasText: 'Garmin:' });
      await report.waitFor({ timeout: 60_000 });
      assert.match(await report.textContent(), new RegExp(`Garmin: ${RUNS} activities checked, ${RUNS} new, 0 updated`));
      await c.card.getByRole('button', { name: 'Sync now' }).waitFor({ timeout: 60_000 });
      await c.status.filter({ hasText: `Key saved (settings). Last sync: ${localDay(0).shown}.` }).waitFor();
      await c.files.filter({ hasText: `25 of ${RUNS}` }).waitFor();
      assert.equal(await c.bar.getAttribute('max'), String(RUNS));
      assert.equal(await c.bar.getAttribute('value'), '25');

      // The download: two batches, the bar following each, then complete.
      const download = c.card.getByRole('button', { name: `Download ${RUNS - 25} files` });
      const seen = [];
      const watch = setInterval(() => void c.bar.getAttribute('value').then((v) => seen.push(v), () => {}), 100);
      try {
        await use.press(download);
        await c.card.getByRole('button', { name: 'Stop after this batch' }).waitFor();
        await c.card.getByText('Downloading in batches of 25…').waitFor();
        await c.files.filter({ hasText: `${RUNS} of ${RUNS} ✓` }).waitFor({ timeout: 60_000 });
      } finally {
        clearInterval(watch);
      }
      assert.ok(seen.includes('50'), `the bar showed ${[...new Set(seen)].join(', ')}`);
      assert.equal(await c.bar.getAttribute('value'), String(RUNS));
      assert.equal(await c.card.getByRole('button', { name: /^Download/ }).count(), 0);
      assert.equal(await c.card.getByRole('button', { name: 'Stop after this batch' }).count(), 0);
      assert.deepEqual(await server.command('garmin_files_status', { today: localDay(0).iso }), {
        have: RUNS,
        total: RUNS,
        unavailable: 0,
      });

      // Removing the key takes the connected part away.
      await use.press(c.remove);
      await c.card.getByText('Key removed.').waitFor();
      await c.status.filter({ hasText: 'No key yet.' }).waitFor();
      assert.equal(await c.syncNow.count(), 0);
      assert.equal(await c.files.count(), 0);
      assert.equal((await server.command('garmin_status')).hasKey, false);

      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

describe('Garmin Connect card screenshots', { skip: !shots || missing.length > 0 }, () => {
  let servers;
  let browser;

  before(async () => {
    await mkdir(shots, { recursive: true });
    servers = await startServers();
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    await servers?.stop();
  });

  // The card as it stands, in both themes at both widths, as garmin-NAME-THEME-WIDTH.png.
  async function shoot(page, name) {
    for (const theme of ['dark', 'light']) {
      await page.evaluate((t) => (document.documentElement.dataset.theme = t), theme);
      for (const width of [1280, 900]) {
        await page.setViewportSize({ width, height: 820 });
        const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
        assert.ok(overflow <= 0, `${name} at ${width} px is ${overflow} px wider than the window`);
        await cardOf(page).card.screenshot({ path: join(shots, `garmin-${name}-${theme}-${width}.png`) });
      }
    }
  }

  it('no key, key saved and downloading', async () => {
    const { server } = servers;
    const page = await browser.context.newPage();
    const errors = watchForErrors(page);
    await openSettings(page, server);
    await shoot(page, 'no-key');

    await server.command('garmin_set_key', { key: KEY });
    await server.command('garmin_sync', { full: false, today: localDay(0).iso });
    await server.command('garmin_fetch_files', { today: localDay(0).iso, max: 25 });
    const c = await openSettings(page, server);
    await c.files.filter({ hasText: `25 of ${RUNS}` }).waitFor();
    await shoot(page, 'key-saved');

    // The first batch is held back while the downloading card is taken.
    let release;
    const held = new Promise((resolve) => (release = resolve));
    await page.route('**/api/command/garmin_fetch_files', async (route) => {
      await held;
      await route.continue();
    });
    await c.card.getByRole('button', { name: `Download ${RUNS - 25} files` }).click();
    await c.card.getByText('Downloading in batches of 25…').waitFor();
    await shoot(page, 'downloading');
    release();
    await c.files.filter({ hasText: `${RUNS} of ${RUNS} ✓` }).waitFor({ timeout: 60_000 });
    assert.deepEqual(errors, []);
    await page.close();
  });
});
