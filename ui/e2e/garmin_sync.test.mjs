// The top bar's "Sync Garmin" end to end: the dev server's mock-Garmin build
// talks to the stand-alone mock Garmin server (both built with the CMake option
// TARVOLEN_TEST_GARMIN); the key is set through the host command, the button
// runs the sync, the report banner shows its counts, the top bar the activities
// it brought in, and the shell's file fetch after it stores the run's FIT file.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { launchBrowser, repoRoot, startDevServer, startMockProgram } from './harness.mjs';

const bin = join(repoRoot, 'build', 'bin');
const mockGarminPath = process.env.TARVOLEN_MOCK_GARMIN ?? join(bin, 'tarvolen-mock-garmin');
const devServerPath = process.env.TARVOLEN_DEVSERVER_MOCKGARMIN ?? join(bin, 'tarvolen-devserver-mockgarmin');
const fixtures = join(repoRoot, 'tests', 'fixtures', 'garmin', 'mock');
// The key the scenario accepts.
const KEY = 'pk-mock-7Hq2-personal';
const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

const missing = [mockGarminPath, devServerPath].filter((path) => !existsSync(path));

// The local day `n` days ago, as an ISO date and as the app shows it.
function daysAgo(n) {
  const d = new Date();
  d.setDate(d.getDate() - n);
  const pad = (v) => String(v).padStart(2, '0');
  return {
    iso: `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`,
    shown: `${d.getDate()} ${MONTHS[d.getMonth()]} ${d.getFullYear()}`,
  };
}

// The fixture scenario with its four activities moved to 8, 6, 5 and 4 days
// ago, so that they stay inside the file fetch's look-back whatever the date.
async function writeRecentScenario(folder) {
  const scenario = JSON.parse(await readFile(join(fixtures, 'scenario.json'), 'utf8'));
  const activities = JSON.parse(await readFile(join(fixtures, 'activities.json'), 'utf8'));
  [8, 6, 5, 4].forEach((n, i) => {
    activities[i].startTimeLocal = `${daysAgo(n).iso} ${activities[i].startTimeLocal.slice(11)}`;
  });
  await writeFile(join(folder, 'activities.json'), JSON.stringify(activities));
  for (const route of scenario.routes) {
    if (route.file && route.file !== 'activities.json') route.file = join(fixtures, route.file);
  }
  await writeFile(join(folder, 'scenario.json'), JSON.stringify(scenario));
  return join(folder, 'scenario.json');
}

// Starts the mock Garmin server; resolves with its address and certificate file.
async function startMockGarmin(scenario) {
  const mock = await startMockProgram(mockGarminPath, [scenario], 'the mock Garmin server');
  const [baseUrl, caFile] = mock.words;
  return { baseUrl, caFile, stop: mock.stop };
}

describe('Sync Garmin against the mock Garmin server', { skip: missing.length ? `not built: ${missing.join(', ')}` : false }, () => {
  let scenarioFolder;
  let mock;
  let server;
  let browser;
  let page;
  const pageErrors = [];

  // The harness answers the command's value and throws its error text.
  const ok = (name, args) => server.command(name, args);

  before(async () => {
    scenarioFolder = await mkdtemp(join(tmpdir(), 'tarvolen-mock-garmin-'));
    mock = await startMockGarmin(await writeRecentScenario(scenarioFolder));
    server = await startDevServer([], {
      program: devServerPath,
      env: { TARVOLEN_TEST_GARMIN_URL: mock.baseUrl, TARVOLEN_TEST_GARMIN_CA: mock.caFile },
    });
    // A user past the first-run setup who has synced before (so the top bar
    // offers "Sync Garmin") and no automatic sync at start.
    await ok('set_setting', { key: 'onboarded', value: '1' });
    await ok('set_setting', { key: 'garmin_sync_on_start', value: '0' });
    await ok('set_setting', { key: 'garmin_last_sync', value: '2026-03-01' });
    browser = await launchBrowser();
    page = await browser.context.newPage();
    page.on('pageerror', (e) => pageErrors.push(e.message));
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
    await mock?.stop();
    if (scenarioFolder) await rm(scenarioFolder, { recursive: true, force: true });
  });

  // Opens the app and answers the top bar's "Sync Garmin" button.
  const openWithSyncButton = async () => {
    await page.goto(server.startUrl);
    await page.getByRole('navigation', { name: 'Views' }).waitFor();
    await page.waitForLoadState('networkidle');
    const button = page.getByRole('button', { name: 'Sync Garmin' });
    await button.waitFor();
    return button;
  };

  it('without a key opens Settings with the request for one and syncs nothing', async () => {
    const button = await openWithSyncButton();
    await button.click();
    await page.getByText('Add your Garmin personal API key to sync your activities.').waitFor();
    assert.equal(await page.locator('.topbar-title').textContent(), 'Settings');
    assert.deepEqual(await ok('list_activity_file_ids'), []);
    assert.equal((await ok('get_settings')).garmin_last_sync, '2026-03-01');
  });

  it('with the key syncs, reports the counts and shows the new activities', async () => {
    assert.equal(await ok('garmin_set_key', { key: KEY }), null);
    const button = await openWithSyncButton();

    const fetched = page.waitForResponse((r) => r.url().endsWith('/api/command/garmin_fetch_files'), {
      timeout: 60_000,
    });
    await button.click();
    const report = page.getByRole('status').filter({ hasText: 'Garmin:' });
    await report.waitFor({ timeout: 60_000 });
    assert.match(
      await report.textContent(),
      /Garmin: 4 activities checked, 4 new, 0 updated\. 4 in total\. Health data: 2 days\./,
    );

    const topBar = page.locator('.topbar');
    await topBar.getByText(`4 activities from ${daysAgo(8).shown} to ${daysAgo(4).shown}`).waitFor();
    assert.match(await topBar.textContent(), / · activity data: Garmin Connect/);

    // The fetch after the sync: the run's file out of its ZIP, the indoor
    // ride's 404 kept as a marker, the commute ride's 500 left for later.
    await (await fetched).finished();
    assert.deepEqual(await ok('list_activity_file_ids'), ['garmin:20123456789']);
    assert.deepEqual(await ok('garmin_files_status', { today: daysAgo(0).iso }), { have: 2, total: 3, unavailable: 1 });
    assert.deepEqual(pageErrors, []);
  });
});
