// The Updates card against a real update check: the dev server's test-only update
// flags point its updater at the stand-alone mock update site, which signs its
// manifest and package with the test key (or, per scenario, gets a signature wrong).
// A good site offers the update and installs it over a stand-in file; a site whose
// manifest signature does not verify is refused and nothing is installed.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { launchBrowser, repoRoot, startDevServer, startMockProgram, watchForErrors } from './harness.mjs';

const mockUpdatePath = process.env.TARVOLEN_MOCK_UPDATE ?? join(repoRoot, 'build', 'bin', 'tarvolen-mock-update');
const OFFERED = '1.4.0';
const STAND_IN = 'the app as it was before the update\n';

// Starts the mock update site; resolves with the dev server's update flags.
async function startMockUpdate(scenario) {
  const site = await startMockProgram(mockUpdatePath, [scenario, OFFERED], 'the mock update site');
  const [manifestUrl, publicKey] = site.words;
  return { flags: ['--update-manifest-url', manifestUrl, '--update-public-key', publicKey], stop: site.stop };
}

describe('updates from the mock update site', { skip: existsSync(mockUpdatePath) ? false : `not built: ${mockUpdatePath}` }, () => {
  let folder;
  let browser;
  const running = [];

  before(async () => {
    folder = await mkdtemp(join(tmpdir(), 'tarvolen-update-site-'));
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    for (const stop of running.reverse()) await stop();
    if (folder) await rm(folder, { recursive: true, force: true });
  });

  // A dev server whose updater reads the site of `scenario` and installs over `target`,
  // and its page on the Updates card.
  async function openUpdatesCard(scenario, target) {
    const site = await startMockUpdate(scenario);
    running.push(() => site.stop());
    const server = await startDevServer([...site.flags, '--update-install-path', target]);
    running.push(() => server.stop());
    for (const [key, value] of Object.entries({ onboarded: '1', update_check_on_start: '0', last_seen_version: '0.10.6' })) {
      await server.command('set_setting', { key, value });
    }
    const page = await browser.context.newPage();
    const errors = watchForErrors(page);
    await page.goto(server.startUrl);
    await page.getByRole('button', { name: 'Settings' }).click();
    const card = page.locator('section', { has: page.getByRole('heading', { name: 'Updates' }) });
    await card.waitFor();
    return { server, page, errors, card };
  }

  async function record(server) {
    const response = await fetch(`${server.origin}/api/test/record`, { headers: { 'X-Tarvolen-Secret': server.secret } });
    return (await response.json()).ok;
  }

  it('offers the signed update, installs it over the app and restarts', async () => {
    const target = join(folder, 'good-app');
    await writeFile(target, STAND_IN);
    const { server, page, errors, card } = await openUpdatesCard('good', target);
    await card.getByRole('button', { name: 'Check now' }).click();
    await card.getByText(`Tarvolen ${OFFERED} is available.`).waitFor();
    // The restart reloads the page; closing it while that reload runs can hang the browser.
    const reloaded = page.waitForEvent('load');
    await card.getByRole('button', { name: `Install ${OFFERED} and restart` }).click();
    const deadline = Date.now() + 20000;
    while ((await record(server)).restarts !== 1) {
      assert.ok(Date.now() < deadline, 'the page did not restart after the install');
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    await reloaded;
    assert.notEqual(await readFile(target, 'utf8'), STAND_IN);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('refuses a manifest whose signature does not verify and installs nothing', async () => {
    const target = join(folder, 'refused-app');
    await writeFile(target, STAND_IN);
    const { server, page, errors, card } = await openUpdatesCard('bad-manifest-signature', target);
    await card.getByRole('button', { name: 'Check now' }).click();
    const refusal = card.getByText(/^Couldn't check for updates \(.*signature.*\)\.$/);
    await refusal.waitFor();
    assert.equal(await card.getByRole('button', { name: /^Install / }).count(), 0);
    assert.equal(await readFile(target, 'utf8'), STAND_IN);
    assert.equal((await record(server)).restarts, 0);
    assert.deepEqual(errors, []);
    await page.close();
  });
});
