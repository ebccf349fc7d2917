// The macro plan's share panel in a real browser against the dev server, whose file
// dialogs answer from the test's script: a plan file made for an athlete and saved,
// opened back, accepted over the user's plan and undone; a progress file saved and
// opened as a report; and the messages of files that are refused.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, afterEach, before, beforeEach, describe, it } from 'node:test';
import { startOnboardedApp, watchForErrors } from './harness.mjs';
import { block, mondayOf, seedPlan, weeksAfter } from './macro_fixture.mjs';

describe('macro plan share panel', () => {
  let server;
  let browser;
  let page;
  let errors;
  let app;
  let folder;

  before(async () => {
    app = await startOnboardedApp();
    ({ server, browser } = app);
    folder = await mkdtemp(join(tmpdir(), 'tarvolen-share-'));
  });

  after(async () => {
    await app?.stop();
    if (folder) await rm(folder, { recursive: true, force: true });
  });

  beforeEach(async () => {
    page = await browser.context.newPage();
    errors = watchForErrors(page);
  });

  afterEach(async () => {
    await page?.close();
    assert.deepEqual(errors, []);
  });

  const openShare = async () => {
    await page.goto(server.startUrl);
    await page.getByRole('button', { name: 'Macro plan' }).click();
    await page.locator('.timeline-svg').waitFor();
    const share = page.getByRole('button', { name: 'Share', exact: true });
    assert.equal(await share.getAttribute('title'), 'Send a plan to an athlete, or open a plan file you received');
    await share.click();
    await page.getByRole('heading', { name: 'Share plans' }).waitFor();
  };
  const panel = () => page.locator('.share-panel');
  // The tab shown (the others stay mounted, hidden).
  const tab = () => panel().getByRole('tabpanel');
  const message = () => panel().getByRole('status').first();
  const storedPlanWhere = async (test) => {
    for (let i = 0; i < 50; i += 1) {
      const plan = await server.command('get_plan');
      if (test(plan)) return plan;
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error('the stored plan never matched');
  };

  it('makes a plan file for an athlete, opens it back, accepts it over the plan and undoes it', async () => {
    // One long block the accepted plan cuts in two.
    const base = block('long-base', 0, 40, { name: 'Long base' });
    await seedPlan(server, { blocks: [base] });
    await openShare();

    const raceDate = weeksAfter(mondayOf(), 20);
    await panel().getByLabel("Athlete's race").fill('Valencia Half');
    await panel().getByLabel('Race date').fill(raceDate);
    await panel().getByLabel('Target time (optional)').fill('1:45:00');
    assert.match(await panel().getByLabel('Peak km/week (optional)').getAttribute('placeholder'), /^\d+ \(suggested\)$/);
    // The path chosen without the extension gets it.
    await server.script({ dialogAnswers: [join(folder, 'valencia')] });
    await panel().getByRole('button', { name: 'Save the plan file…' }).click();
    await page.waitForFunction(() => document.querySelector('.share-message')?.textContent?.startsWith('Saved'));
    assert.match(
      await message().textContent(),
      /^Saved “Half marathon plan for Valencia Half”: \d+ blocks, 1 race\. Send the file to your athlete\.$/,
    );
    const file = JSON.parse(await readFile(join(folder, 'valencia.tarvolen'), 'utf8'));
    assert.equal(file.kind, 'tarvolen-plan');
    assert.deepEqual(file.races.map((r) => [r.name, r.date, r.priority]), [['Valencia Half', raceDate, 'A']]);
    assert.deepEqual(file.goals.map((g) => g.label), ['1:45:00 at Valencia Half']);

    await panel().getByRole('tab', { name: 'Open a file' }).click();
    await server.script({ dialogAnswers: [join(folder, 'valencia.tarvolen')] });
    await panel().getByRole('button', { name: 'Choose a .tarvolen file…' }).click();
    const preview = panel().locator('.share-opened');
    await preview.getByRole('heading', { name: 'Half marathon plan for Valencia Half' }).waitFor();
    assert.match(
      await preview.textContent(),
      /Accepting replaces your plan from the week of .+ to the week of .+\. Everything before and after stays\./,
    );
    assert.match(await preview.textContent(), /Long base ends before .+ and resumes on /);
    // Nothing changes before "Accept this plan", and the preview stays while another tab is looked at.
    assert.deepEqual((await server.command('get_plan')).blocks, [base]);
    await panel().getByRole('tab', { name: 'Send a plan' }).click();
    await panel().getByRole('tab', { name: 'Open a file' }).click();
    await preview.getByRole('heading', { name: 'Half marathon plan for Valencia Half' }).waitFor();

    await preview.getByRole('button', { name: 'Accept this plan' }).click();
    // The message comes once every command of the change has been answered.
    await page.waitForFunction(() => document.querySelector('.share-message')?.textContent?.includes('is now your plan'));
    assert.match(
      await message().textContent(),
      /^“Half marathon plan for Valencia Half” is now your plan from .+ to .+\. Undo brings your previous plan back\.$/,
    );
    const accepted = await server.command('get_plan');
    assert.deepEqual(accepted.races.map((r) => r.name), ['Valencia Half']);
    assert.deepEqual(accepted.goals.map((g) => g.label), ['1:45:00 at Valencia Half']);
    // The long block is cut in two around the file's weeks, the later part under a new id.
    const parts = accepted.blocks.filter((b) => b.name === 'Long base');
    assert.equal(parts.length, 2);
    assert.equal(parts.filter((b) => b.id === 'long-base').length, 1);
    assert.ok(accepted.blocks.length > 2);
    assert.equal(await preview.count(), 0);

    const undo = page.getByRole('button', { name: /^Undo/ });
    assert.match(await undo.getAttribute('title'), /^Undo: accept “Half marathon plan for Valencia Half”/);
    await undo.click();
    const undone = await storedPlanWhere((p) => p.races.length === 0 && p.blocks.length === 1 && p.blocks[0].weeks === 40);
    assert.deepEqual(undone.blocks, [base]);
    assert.deepEqual(undone.goals, []);
  });

  it('saves a progress file and opens it as a report', async () => {
    await seedPlan(server, { blocks: [block('b', -6, 12, { name: 'Base block' })] });
    await openShare();
    await panel().getByRole('tab', { name: 'Send my progress' }).click();
    await tab().getByLabel('Your name').fill('Ana');
    await panel().getByLabel('Weeks to include').selectOption('4');
    await server.script({ dialogAnswers: [join(folder, 'ana.tarvolen')] });
    await panel().getByRole('button', { name: 'Save the progress file…' }).click();
    await page.waitForFunction(() => document.querySelector('.share-message')?.textContent?.startsWith('Saved'));
    assert.equal(await message().textContent(), 'Saved your progress for 4 weeks. Send the file to your coach.');
    const file = JSON.parse(await readFile(join(folder, 'ana.tarvolen'), 'utf8'));
    assert.equal(file.kind, 'tarvolen-progress');
    assert.equal(file.weeks.length, 4);

    await panel().getByRole('tab', { name: 'Open a file' }).click();
    await server.script({ dialogAnswers: [join(folder, 'ana.tarvolen')] });
    await panel().getByRole('button', { name: 'Choose a .tarvolen file…' }).click();
    const report = panel().locator('.share-opened');
    await report.getByRole('heading', { name: 'Progress of Ana' }).waitFor();
    assert.equal(await report.locator('tbody tr').count(), 4);
    await report.getByRole('button', { name: 'Close' }).click();
    assert.equal(await report.count(), 0);
  });

  it('shows why a file is refused or nothing is sent, on the line below the tabs', async () => {
    await seedPlan(server, { blocks: [block('late', 30, 4, { name: 'Late block' })] });
    await writeFile(join(folder, 'newer.tarvolen'), JSON.stringify({ kind: 'tarvolen-plan', version: 2 }));
    await writeFile(join(folder, 'notes.txt'), 'hello');
    await openShare();

    // From my plan, over weeks without a block: no file is asked for.
    await panel().getByRole('button', { name: 'From my plan' }).click();
    await panel().getByRole('button', { name: 'Save the plan file…' }).click();
    assert.equal(await message().textContent(), 'Nothing to send: no blocks in those weeks.');

    await panel().getByRole('tab', { name: 'Open a file' }).click();
    for (const [name, text] of [
      ['newer.tarvolen', 'This plan file comes from a newer Tarvolen: update the app to open it.'],
      ['notes.txt', 'Only .tarvolen files can be shared.'],
    ]) {
      await server.script({ dialogAnswers: [join(folder, name)] });
      await panel().getByRole('button', { name: 'Choose a .tarvolen file…' }).click();
      await page.waitForFunction((t) => document.querySelector('.share-message')?.textContent === t, text);
    }
    assert.equal(await panel().locator('.share-opened').count(), 0);
    // The error banner stays out of it.
    assert.equal(await page.locator('.banner-error').count(), 0);
  });
});
