// The activity import card in Settings, end to end against the dev server: the
// fixture Strava export as a ZIP (with one recorded file in it) imported twice, a
// choice of single files (one of them a gzipped FIT, one without a start), a
// cancelled dialog, and the card worked from the keyboard. Dialogs are answered by
// the dev server's script. With TARVOLEN_SHOTS, screenshots of the card idle,
// importing and with a summary, in both themes at both widths.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { crc32, gzipSync } from 'node:zlib';
import { repoRoot, startOnboardedApp, watchForErrors } from './harness.mjs';

// Row starts without a file are written on the computer's clock; a fixed zone keeps
// the host's duplicate counts the same on every machine.
process.env.TZ = 'Europe/Berlin';

const fixtures = join(repoRoot, 'tests', 'fixtures', 'activity-files');
const ROWS = 1845;
// The export's first row names activities/203707851.gpx; the ZIP carries a GPX under it.
const EXPORT_FILE = 'activities/203707851.gpx';

// A ZIP archive of stored (uncompressed) entries.
function storedZip(entries) {
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const [name, data] of entries) {
    const nameBytes = Buffer.from(name, 'utf8');
    const crc = crc32(data);
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(data.length, 18);
    local.writeUInt32LE(data.length, 22);
    local.writeUInt16LE(nameBytes.length, 26);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);
    central.writeUInt16LE(20, 6);
    central.writeUInt32LE(crc, 16);
    central.writeUInt32LE(data.length, 20);
    central.writeUInt32LE(data.length, 24);
    central.writeUInt16LE(nameBytes.length, 28);
    central.writeUInt32LE(offset, 42);
    locals.push(local, nameBytes, data);
    centrals.push(central, nameBytes);
    offset += local.length + nameBytes.length + data.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(entries.length, 8);
  end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

async function makeFixtures(folder) {
  const csv = await readFile(join(fixtures, 'strava-export', 'activities.csv'));
  const gpx = await readFile(join(fixtures, 'gpx', 'run_gpxtpx.gpx'));
  const zip = join(folder, 'export_12345.zip');
  await writeFile(zip, storedZip([['activities.csv', csv], [EXPORT_FILE, gpx]]));
  const single = join(folder, 'single');
  await mkdir(single);
  const files = [
    ['run.fit.gz', gzipSync(await readFile(join(fixtures, 'fit', 'garmin-fenix-5-run.fit')))],
    ['Friday-Evening-Run.gpx', await readFile(join(fixtures, 'gpx', 'Friday-Evening-Run.gpx'))],
    ['test.tcx', await readFile(join(fixtures, 'tcx', 'test.tcx'))],
    // Its points carry no times: no start, so no activity.
    ['north_core.gpx', await readFile(join(fixtures, 'gpx', 'north_core.gpx'))],
  ];
  for (const [name, data] of files) await writeFile(join(single, name), data);
  return { zip, single: files.map(([name]) => join(single, name)) };
}

describe('the activity import card', () => {
  let app;
  let server;
  let folder;
  let paths;

  before(async () => {
    folder = await mkdtemp(join(tmpdir(), 'tarvolen-import-'));
    paths = await makeFixtures(folder);
    app = await startOnboardedApp();
    server = app.server;
  });

  after(async () => {
    await app?.stop();
    if (folder) await rm(folder, { recursive: true, force: true });
  });

  // A page on Settings with the card shown; records what the page asks the host
  // and the platform.
  async function openSettings() {
    const page = await app.browser.context.newPage();
    const errors = watchForErrors(page);
    const asked = [];
    page.on('request', (request) => {
      const path = new URL(request.url()).pathname;
      if (path.startsWith('/api/')) asked.push({ path, body: request.postData() });
    });
    await page.goto(server.startUrl);
    await page.getByRole('navigation', { name: 'Views' }).getByRole('button', { name: 'Settings' }).click();
    const card = page.getByRole('region', { name: 'Activities from files' });
    await card.waitFor();
    const commands = () => asked.filter((a) => a.path.startsWith('/api/command/')).map((a) => a.path.slice(13));
    const dialogs = () => asked.filter((a) => a.path === '/api/platform/openDialog').map((a) => JSON.parse(a.body));
    return { page, card, errors, commands, dialogs };
  }

  // Holds the next import batch until the returned function is called.
  async function holdFirstBatch(page) {
    let release;
    const released = new Promise((resolve) => (release = resolve));
    let held = false;
    await page.route('**/api/command/import_activity_items', async (route) => {
      if (!held) {
        held = true;
        await released;
      }
      await route.continue();
    });
    return release;
  }

  const summary = (card) => card.locator('.import-summary');

  it('imports the Strava export ZIP with progress, then again with nothing new', async () => {
    const { page, card, errors, dialogs } = await openSettings();
    const release = await holdFirstBatch(page);
    await server.script({ dialogAnswers: [paths.zip] });
    await card.getByRole('button', { name: 'Import a Strava export (zip)' }).click();

    // Rows 1–100 wait in the first batch; progress was last reported after row 80.
    const progress = card.getByRole('status');
    await progress.filter({ hasText: `Importing 80 / ${ROWS}` }).waitFor();
    assert.equal(await card.getByRole('progressbar').getAttribute('value'), '80');
    for (const name of ['Import a Strava export (zip)', '…or its unzipped folder', 'Import activity files']) {
      assert.equal(await card.getByRole('button', { name }).isDisabled(), true, name);
    }
    release();

    await summary(card).waitFor({ timeout: 60000 });
    // No two rows of the fixture are the same workout; the ZIP's one file is kept.
    assert.equal(
      await summary(card).textContent(),
      '1845 activities read: 1845 new, 0 updated; 1 activity files kept for analysis. 1845 activities in total.',
    );
    assert.equal(await card.getByRole('progressbar').count(), 0);
    assert.deepEqual(dialogs(), [
      { mode: 'file', title: 'The Strava export zip', filters: [{ name: 'Strava export', extensions: ['zip'] }] },
    ]);

    // The shell reloaded: Where I stand counts the imported activities.
    await page.getByRole('button', { name: 'Where I stand', exact: true }).click();
    await page.locator('.topbar-span').filter({ hasText: '1845 activities from ' }).waitFor();

    // The same export again: every row already stored is updated, nothing is new.
    await page.getByRole('navigation', { name: 'Views' }).getByRole('button', { name: 'Settings' }).click();
    await server.script({ dialogAnswers: [paths.zip] });
    await card.getByRole('button', { name: 'Import a Strava export (zip)' }).click();
    await summary(card).waitFor({ timeout: 60000 });
    await page.waitForFunction(() => !document.querySelector('.import-progress'));
    // Same ids: the host updates its rows rather than finding duplicates.
    assert.equal(
      await summary(card).textContent(),
      '1845 activities read: 0 new, 1845 updated; 1 activity files kept for analysis. 1845 activities in total.',
    );
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('imports single files, a gzipped FIT among them, and counts the one without a start', async () => {
    const { page, card, errors, dialogs } = await openSettings();
    const before = (await server.command('list_activities')).length;
    await server.script({ dialogAnswers: [paths.single] });
    await card.getByRole('button', { name: 'Import activity files' }).click();
    await summary(card).waitFor({ timeout: 30000 });
    assert.equal(
      await summary(card).textContent(),
      `3 activities read: 3 new, 0 updated, 1 unreadable; 3 activity files kept for analysis. ${before + 3} activities in total.`,
    );
    const stored = (await server.command('list_activities')).filter((a) => a.source === 'file');
    assert.deepEqual(stored.map((a) => a.name).sort(), ['Friday-Evening-Run', 'run', 'test']);
    assert.deepEqual(dialogs(), [
      {
        mode: 'files',
        title: 'Activity files',
        filters: [{ name: 'Activity files', extensions: ['fit', 'gpx', 'tcx', 'gz'] }],
      },
    ]);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('starts nothing when a dialog is cancelled', async () => {
    const { page, card, errors, commands, dialogs } = await openSettings();
    const before = commands().length;
    // No scripted answer: the dialog answers as if cancelled.
    const answered = page.waitForResponse('**/api/platform/openDialog');
    await card.getByRole('button', { name: '…or its unzipped folder' }).click();
    await answered;
    // A turn for anything the answer would have started.
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
    assert.equal(await card.getByRole('button', { name: '…or its unzipped folder' }).isEnabled(), true);
    assert.deepEqual(dialogs(), [{ mode: 'folder', title: 'The unzipped Strava export folder' }]);
    assert.deepEqual(commands().slice(before), []);
    assert.equal(await card.getByRole('status').count(), 0);
    assert.equal(await card.getByRole('alert').count(), 0);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('works from the keyboard: the help opens, the buttons import', async () => {
    const { page, card, errors } = await openSettings();
    const help = card.locator('summary', { hasText: 'How to get your Strava export' });
    await help.focus();
    await page.keyboard.press('Enter');
    await card.getByText('Strava emails a link within a few hours.', { exact: false }).waitFor();
    await page.keyboard.press('Tab');
    const focused = () => page.evaluate(() => document.activeElement?.textContent);
    assert.equal(await focused(), 'Import a Strava export (zip)');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'Import activity files');
    // The GPX the files test imported: its row is updated.
    await server.script({ dialogAnswers: [[paths.single[1]]] });
    await page.keyboard.press('Enter');
    await summary(card).waitFor({ timeout: 30000 });
    assert.match(await summary(card).textContent(), /^1 activities read: 0 new, 1 updated;/);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('import card screenshots', { skip: !process.env.TARVOLEN_SHOTS }, () => {
  const shots = process.env.TARVOLEN_SHOTS;
  let app;
  let folder;
  let zip;

  before(async () => {
    await mkdir(shots, { recursive: true });
    folder = await mkdtemp(join(tmpdir(), 'tarvolen-import-shots-'));
    // The first 150 rows of the fixture: two batches, quick to import.
    const csv = (await readFile(join(fixtures, 'strava-export', 'activities.csv'), 'utf8')).split('\n');
    zip = join(folder, 'export.zip');
    await writeFile(zip, storedZip([['activities.csv', Buffer.from(csv.slice(0, 151).join('\n'))]]));
    app = await startOnboardedApp();
  });

  after(async () => {
    await app?.stop();
    if (folder) await rm(folder, { recursive: true, force: true });
  });

  it('idle, importing and with a summary, dark and light, at 1280 and 900 px', async () => {
    const { server, browser } = app;
    for (const theme of ['dark', 'light']) {
      await server.command('set_setting', { key: 'theme', value: theme });
      for (const width of [1280, 900]) {
        const page = await browser.context.newPage();
        const errors = watchForErrors(page);
        await page.setViewportSize({ width, height: 820 });
        await page.goto(app.server.startUrl);
        await page.getByRole('navigation', { name: 'Views' }).getByRole('button', { name: 'Settings' }).click();
        const card = page.getByRole('region', { name: 'Activities from files' });
        await card.waitFor();
        await page.waitForFunction((t) => document.documentElement.dataset.theme === t, theme);
        await card.locator('summary', { hasText: 'How to get your Strava export' }).click();
        const shoot = async (name) => {
          const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
          assert.ok(overflow <= 0, `${name} at ${width} px is ${overflow} px wider than the window`);
          await page.screenshot({ path: join(shots, `import-${name}-${theme}-${width}.png`) });
        };
        await shoot('idle');

        let release;
        const released = new Promise((resolve) => (release = resolve));
        let held = false;
        await page.route('**/api/command/import_activity_items', async (route) => {
          if (!held) {
            held = true;
            await released;
          }
          await route.continue();
        });
        await server.script({ dialogAnswers: [zip] });
        await card.getByRole('button', { name: 'Import a Strava export (zip)' }).click();
        await card.getByRole('status').filter({ hasText: 'Importing 80 / 150' }).waitFor();
        await shoot('importing');
        release();
        await card.locator('.import-summary').waitFor();
        await shoot('summary');
        assert.deepEqual(errors, []);
        await page.close();
      }
    }
  });
});
