// The week's session panel, session editor, week checks and activity card in a real
// browser against the dev server: moving a session and undoing it, ignoring the
// finding the move makes, editing the steps with the title following them, reset,
// delete and undo, and a done run's card with its km splits and laps from its file.
// Written against the sessions' and runs' data attributes and the panels' own texts.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, afterEach, before, beforeEach, describe, it } from 'node:test';
import { activityRow, repoRoot, serveActivities, startOnboardedApp, watchForErrors } from './harness.mjs';
import { block, iso, mondayOf, seedPlan } from './macro_fixture.mjs';

const localToday = () => {
  const d = new Date();
  return iso(new Date(Date.UTC(d.getFullYear(), d.getMonth(), d.getDate())));
};

describe('week session panel', () => {
  let app;
  let server;
  let browser;
  let page;
  let errors;
  const monday = iso(mondayOf());
  const intervals = `${monday}:run:1:intervals`;

  before(async () => {
    app = await startOnboardedApp();
    ({ server, browser } = app);
    // A build block from this week: intervals on Tuesday, threshold on Thursday.
    await seedPlan(server, { blocks: [block('w-build', 0, 6, { kind: 'build', name: 'Build', startKm: 50, peakKm: 60 })] });
  });

  after(async () => {
    await app?.stop();
  });

  beforeEach(async () => {
    page = await browser.context.newPage();
    errors = watchForErrors(page);
  });

  afterEach(async () => {
    await page?.close();
    assert.deepEqual(errors, []);
  });

  const openWeek = async () => {
    await page.goto(server.startUrl);
    await page.getByRole('button', { name: 'Week', exact: true }).click();
    await page.locator(`[data-session-id="${intervals}"]`).waitFor();
  };
  const panel = () => page.locator('section[aria-label="Session"]');
  const checks = () => page.locator('section[aria-label="Week checks"]');
  const undo = () => page.getByRole('button', { name: /^Undo/ });
  // Runs `action` and waits for the host's answer to the command it issues.
  const stored = async (command, action) => {
    const answered = page.waitForResponse((r) => r.url().endsWith(`/api/command/${command}`));
    await action();
    await answered;
  };
  const when = () => panel().locator('.session-head p.muted').textContent();

  it('moves a session to another day and back with Undo, and ignores the finding the move makes', async () => {
    await openWeek();
    await page.locator(`[data-session-id="${intervals}"]`).click();
    assert.equal(await panel().locator('.kicker').textContent(), 'Intervals');
    assert.doesNotMatch(await when(), /moved from/);

    await stored('save_week_edits', () => panel().getByLabel('Move to').selectOption({ label: 'Wednesday' }));
    assert.match(await when(), /^Wednesday \d+ \w+ \d{4} · moved from \d+ \w+ \d{4}$/);
    const edits = await server.command('list_week_edits');
    assert.equal(edits.find((e) => e.weekStart === monday).sessions[intervals].date > monday, true);

    // Wednesday's intervals now sit next to Thursday's threshold.
    const clash = checks().locator(`[data-finding-id="hard-after-hard:${intervals}"]`);
    await clash.waitFor();
    assert.match(await clash.innerText(), /Move the intervals back to Tuesday/);
    assert.equal(await clash.locator('.finding-why').textContent(), 'Why: Hard and easy days · Published model or practice');
    await stored('set_finding_ignored', () => clash.getByRole('button', { name: 'Ignore' }).click());
    await clash.waitFor({ state: 'detached' });
    assert.match(await checks().locator('.card-subtitle').innerText(), /1 ignored/);
    assert.ok((await server.command('list_ignored_findings')).includes(`hard-after-hard:${intervals}`));
    await checks().getByRole('button', { name: 'show' }).click();
    assert.match(await clash.locator('.severity').textContent(), /^Warning · ignored$/);
    await clash.getByRole('button', { name: 'Un-ignore' }).waitFor();

    await stored('save_week_edits', () => undo().click());
    assert.match(await when(), /^Tuesday \d+ \w+ \d{4}$/);
    await clash.waitFor({ state: 'detached' });
  });

  it('edits the steps with the title following them, saves, resets, deletes and undoes the delete', async () => {
    await openWeek();
    await page.locator(`[data-session-id="${intervals}"]`).click();
    const planned = await panel().locator('.session-title').innerText();
    await panel().getByRole('button', { name: 'Edit' }).click();
    const count = panel().getByRole('spinbutton', { name: 'Repeat count' });
    await count.fill('5');
    assert.equal(await panel().getByRole('textbox', { name: 'Title' }).inputValue(), 'Intervals 5×1 km @ I');
    await stored('save_week_edits', () => panel().getByRole('button', { name: 'Save' }).click());
    assert.equal(await panel().locator('.session-title').innerText(), 'Intervals 5×1 km @ I');
    assert.match(await when(), / · edited by you$/);
    assert.equal(await panel().locator('.step-group-label').innerText(), '5× repeat');

    await panel().getByRole('button', { name: 'Edit' }).click();
    const reset = panel().getByRole('button', { name: 'Reset' });
    assert.equal(await reset.getAttribute('title'), 'Back to the generated session');
    await stored('save_week_edits', () => reset.click());
    assert.equal(await panel().locator('.session-title').innerText(), planned);

    await panel().getByRole('button', { name: 'Edit' }).click();
    await stored('save_week_edits', () => panel().getByRole('button', { name: 'Delete' }).click());
    await panel().waitFor({ state: 'detached' });
    await page.locator(`[data-session-id="${intervals}"]`).waitFor({ state: 'detached' });
    await stored('save_week_edits', () => undo().click());
    await page.locator(`[data-session-id="${intervals}"]`).waitFor();
  });

  it("opens a done run's card with its km splits and laps read from its file", async () => {
    const today = localToday();
    const bytes = (await readFile(join(repoRoot, 'tests', 'fixtures', 'activity-files', 'tcx', 'test.tcx'))).toString('base64');
    await serveActivities(page, [
      activityRow('garmin:e2e', `${today}T07:00:00`, { name: 'Three laps', distance_m: 4689, moving_time_s: 1993, source: 'garmin' }),
    ]);
    await page.route('**/api/command/list_activity_file_ids', (route) =>
      route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify({ ok: ['garmin:e2e'] }) }),
    );
    await page.route('**/api/command/read_activity_file', (route) =>
      route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify({ ok: bytes }) }),
    );
    await openWeek();
    await page.locator('[data-activity-id="garmin:e2e"]').click();
    const card = page.locator('[data-activity-card="garmin:e2e"]');
    await card.getByRole('heading', { name: 'Km splits', exact: true }).waitFor();
    assert.match(await card.locator('.kicker').innerText(), /Done · Run · Garmin/i);
    assert.equal(await card.getByRole('heading', { name: 'Three laps' }).count(), 1);
    // 4.69 km: four whole kilometres and the last 689 m.
    const rows = card.locator('.splits-table tbody tr');
    assert.equal(await rows.count(), 5);
    assert.match(await rows.nth(4).innerText(), /690 m/);
    await card.getByRole('button', { name: 'Laps' }).click();
    await card.getByRole('heading', { name: 'Laps', exact: true }).waitFor();
    assert.equal(await rows.count(), 3);
    assert.equal(await card.locator('figure.run-chart svg path.line-pace').count(), 1);
  });
});
