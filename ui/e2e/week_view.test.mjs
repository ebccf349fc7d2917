// The week view in a real browser against the dev server: changing weeks with the
// buttons, the keys and the date field; dragging a session to another day and
// undoing it; a drop on its own day; adding a session; resetting the week.
import assert from 'node:assert/strict';
import { after, afterEach, before, beforeEach, describe, it } from 'node:test';
import { serveActivities, startOnboardedApp, watchForErrors } from './harness.mjs';
import { daysAfter, mondayOf, seedPlan, weeksAfter } from './macro_fixture.mjs';
import { recentRuns, weekSeason } from './week_fixture.mjs';

describe('week view', () => {
  let server;
  let browser;
  let page;
  let errors;
  let app;
  const thisMonday = weeksAfter(mondayOf(), 0);

  before(async () => {
    app = await startOnboardedApp();
    ({ server, browser } = app);
    await seedPlan(server, weekSeason());
  });

  after(async () => {
    await app?.stop();
  });

  beforeEach(async () => {
    // Each test starts from the generated week.
    for (const w of await server.command('list_week_edits')) {
      await server.command('save_week_edits', { edits: { weekStart: w.weekStart, sessions: {}, added: [] } });
    }
    page = await browser.context.newPage();
    errors = watchForErrors(page);
    await serveActivities(page, recentRuns());
  });

  afterEach(async () => {
    await page?.close();
    assert.deepEqual(errors, []);
  });

  const open = async () => {
    await page.goto(server.startUrl);
    await page.getByRole('button', { name: 'Week', exact: true }).click();
    await page.locator('[data-day]').first().waitFor();
  };
  const firstDay = () => page.locator('[data-day]').first().getAttribute('data-day');
  const stored = async (action) => {
    const answered = page.waitForResponse((r) => r.url().endsWith('/api/command/save_week_edits'));
    await action();
    await answered;
  };
  const edits = async () => (await server.command('list_week_edits')).find((w) => w.weekStart === thisMonday);

  it('changes weeks with the buttons, the keys and the date field', async () => {
    await open();
    assert.equal(await firstDay(), thisMonday);
    await page.getByRole('button', { name: 'Next week' }).click();
    assert.equal(await firstDay(), weeksAfter(mondayOf(), 1));
    await page.getByRole('button', { name: 'Previous week' }).click();
    await page.getByRole('button', { name: 'Previous week' }).click();
    assert.equal(await firstDay(), weeksAfter(mondayOf(), -1));
    await page.getByRole('button', { name: 'This week' }).click();
    assert.equal(await firstDay(), thisMonday);

    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    assert.equal(await firstDay(), weeksAfter(mondayOf(), 2));
    await page.keyboard.press('ArrowLeft');
    assert.equal(await firstDay(), weeksAfter(mondayOf(), 1));
    await page.keyboard.press('t');
    assert.equal(await firstDay(), thisMonday);
    // Held Ctrl: not a week key.
    await page.keyboard.press('Control+ArrowRight');
    assert.equal(await firstDay(), thisMonday);

    // A date typed in the field goes to its week; while typing, the keys stay in it.
    const field = page.getByRole('textbox', { name: 'Go to week' });
    const target = daysAfter(mondayOf(), 7 * 3 + 4);
    const [y, m, d] = target.split('-');
    await field.fill(`${d}/${m}/${y}`);
    assert.equal(await firstDay(), weeksAfter(mondayOf(), 3));
    await field.press('ArrowLeft');
    assert.equal(await firstDay(), weeksAfter(mondayOf(), 3));
    await field.fill('31/02/2026');
    assert.equal(await field.getAttribute('aria-invalid'), 'true');
    assert.equal(await firstDay(), weeksAfter(mondayOf(), 3));

    // The calendar: pick a day of the shown month.
    await page.getByRole('button', { name: 'Open calendar' }).click();
    const dialog = page.getByRole('dialog', { name: 'Choose a date' });
    await dialog.waitFor();
    await page.keyboard.press('Escape');
    assert.equal(await dialog.count(), 0);
    await page.getByRole('button', { name: 'Open calendar' }).click();
    await dialog.getByRole('button', { name: thisMonday }).click();
    assert.equal(await dialog.count(), 0);
    assert.equal(await firstDay(), thisMonday);
  });

  it('moves a session by dragging it to another day, and undoes it', async () => {
    await open();
    const card = page.locator(`[data-day="${thisMonday}"] [data-session-id]`).first();
    const id = await card.getAttribute('data-session-id');
    const targetDay = daysAfter(mondayOf(), 5);
    // The mouse works in the window's coordinates: the grid must be in view.
    await page.locator(`[data-day="${targetDay}"]`).scrollIntoViewIfNeeded();
    await card.scrollIntoViewIfNeeded();
    const from = await card.boundingBox();
    const to = await page.locator(`[data-day="${targetDay}"]`).boundingBox();

    // Dropped back on its own day: nothing is saved.
    await page.mouse.move(from.x + 10, from.y + 10);
    await page.mouse.down();
    await page.mouse.move(from.x + 30, from.y + 40, { steps: 4 });
    await page.mouse.move(from.x + 10, from.y + 12, { steps: 2 });
    await page.mouse.up();
    assert.equal(await page.locator('[data-session-panel]').count(), 0, 'a drag does not open the session');
    assert.equal(await edits(), undefined);

    await stored(async () => {
      await page.mouse.move(from.x + 10, from.y + 10);
      await page.mouse.down();
      await page.mouse.move(to.x + to.width / 2, to.y + 40, { steps: 8 });
      await page.locator(`[data-day="${targetDay}"].drop-target`).waitFor({ timeout: 3000 });
      await page.mouse.up();
    });
    assert.equal((await edits()).sessions[id].date, targetDay);
    const moved = page.locator(`[data-day="${targetDay}"] [data-session-id="${id}"]`);
    await moved.waitFor();
    assert.match(await moved.innerText(), /●/);
    await page.getByRole('button', { name: 'Reset week' }).waitFor();

    await stored(() => page.keyboard.press('Control+z'));
    await page.locator(`[data-day="${thisMonday}"] [data-session-id="${id}"]`).waitFor();
    const after = await edits();
    assert.ok(after === undefined || !(id in after.sessions));
    assert.equal(await page.getByRole('button', { name: 'Reset week' }).count(), 0);
  });

  it('a click opens the session, Enter too, and Escape closes it', async () => {
    await open();
    const card = page.locator('[data-session-id]').first();
    const id = await card.getAttribute('data-session-id');
    await card.click();
    await page.locator(`[data-session-panel="${id}"]`).waitFor();
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('[data-session-panel]').count(), 0);
    await card.focus();
    await page.keyboard.press('Enter');
    await page.locator(`[data-session-panel="${id}"]`).waitFor();
  });

  it('adds a session from the menu and opens it, then resets the week', async () => {
    await open();
    const sunday = daysAfter(mondayOf(), 6);
    const day = page.locator(`[data-day="${sunday}"]`);
    const before = await day.locator('[data-session-id]').count();
    await day.getByRole('button', { name: '+ Add' }).click();
    await stored(() => day.getByRole('menuitem', { name: /Gym/ }).click());
    await day.locator('[data-session-id^="s-"]').waitFor();
    assert.equal(await day.locator('[data-session-id]').count(), before + 1);
    const added = await day.locator('[data-session-id^="s-"]').getAttribute('data-session-id');
    await page.locator(`[data-session-panel="${added}"]`).waitFor();
    assert.equal((await edits()).added.length, 1);

    await stored(() => page.getByRole('button', { name: 'Reset week' }).click());
    assert.equal(await day.locator('[data-session-id^="s-"]').count(), 0);
    assert.equal(await edits(), undefined);
  });

  it('shows the done runs up to today and opens their card', async () => {
    await open();
    await page.getByRole('button', { name: 'Previous week' }).click();
    const done = page.locator('[data-activity-id]');
    await done.first().waitFor();
    assert.match(await done.first().innerText(), /^✓ Run \d+\.\d km/);
    const id = await done.first().getAttribute('data-activity-id');
    await done.first().click();
    await page.locator(`[data-activity-card="${id}"]`).waitFor();

    // A run matched to a planned one: the planned title in its card opens that session.
    await done.filter({ hasText: '% of plan' }).first().click();
    const card = page.locator('[data-activity-card]');
    const planned = card.locator('.planned-title');
    const title = await planned.innerText();
    assert.match(await card.locator('.session-head p.muted').innerText(), / · planned: /);
    await planned.click();
    await card.waitFor({ state: 'detached' });
    assert.equal(await page.locator('[data-session-panel] .session-title').innerText(), title);
  });
});
