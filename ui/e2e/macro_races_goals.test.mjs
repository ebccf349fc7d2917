// Step 1 of the macro plan in a real browser: adding a race and a goal with every
// validation message on the way, a race distance that is no standard one, the
// sport switch, and deleting a race with its goals as one undoable change.
import assert from 'node:assert/strict';
import { after, afterEach, before, beforeEach, describe, it } from 'node:test';
import { startOnboardedApp, watchForErrors } from './harness.mjs';
import { seedPlan } from './macro_fixture.mjs';

describe('macro plan races and goals', () => {
  let server;
  let browser;
  let page;
  let errors;
  let app;

  before(async () => {
    app = await startOnboardedApp();
    ({ server, browser } = app);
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

  const open = async () => {
    await page.goto(server.startUrl);
    await page.getByRole('button', { name: 'Macro plan' }).click();
    await page.getByRole('heading', { name: 'Races', exact: true }).waitFor();
  };
  const stored = async (command, action) => {
    const answered = page.waitForResponse((r) => r.url().endsWith(`/api/command/${command}`));
    await action();
    await answered;
  };
  const banner = (form) => form.getByRole('alert');

  it('adds a race, showing each of its messages until the form is right', async () => {
    await seedPlan(server);
    await open();
    await page.getByText('No races yet.').waitFor();
    await page.getByRole('button', { name: 'Add race' }).click();
    const form = page.getByRole('form', { name: 'New race' });
    const save = form.getByRole('button', { name: 'Save race' });
    assert.equal(await banner(form).count(), 0, 'no message before anything is typed');
    assert.ok(await save.isDisabled());

    await form.getByLabel('Name').fill(' ');
    assert.equal(await banner(form).textContent(), 'Name is required. Date is required.');
    await form.getByLabel('Name').fill('Valencia Marathon');
    await form.getByLabel('Date', { exact: true }).fill('2028-12-03');
    await form.getByLabel('Distance').selectOption('Other');
    assert.equal(await banner(form).textContent(), 'Distance must be a positive number of km.');
    await form.getByLabel('km', { exact: true }).fill('21.1');
    await form.getByLabel('Result (h:mm:ss)').fill('1:75');
    assert.equal(await banner(form).textContent(), 'Result must look like 3:08:12 (or 19:08).');
    await form.getByLabel('Result (h:mm:ss)').fill('1:29:59');
    await form.getByLabel('Priority').selectOption('B');
    await form.getByLabel('Date not confirmed (TBC)').check();
    assert.equal(await banner(form).count(), 0);

    await stored('upsert_race', () => save.click());
    const [race] = (await server.command('get_plan')).races;
    assert.deepEqual(
      { ...race, id: race.id.startsWith('r-') },
      {
        id: true,
        name: 'Valencia Marathon',
        date: '2028-12-03',
        lane: 'run',
        distanceM: 21100,
        priority: 'B',
        tentative: true,
        resultTimeS: 5399,
      },
    );
    // Not a standard distance: written in km, and opened again as "Other".
    const row = page.locator('.races-card li.entry', { hasText: 'Valencia Marathon' });
    await row.getByText('Run · 21.1 km').waitFor();
    await row.getByText('3 Dec 2028 (TBC)').waitFor();
    await row.getByText('Valencia Marathon · 1:29:59').waitFor();
    await row.getByRole('button', { name: 'Edit' }).click();
    const edit = page.getByRole('form', { name: 'Edit “Valencia Marathon”' });
    assert.equal(await edit.getByLabel('Distance').inputValue(), 'Other');
    assert.equal(await edit.getByLabel('km', { exact: true }).inputValue(), '21.1');
    assert.equal(await row.getAttribute('class'), 'entry row-selected');
    // A ride has no running distances: a chosen marathon becomes "None".
    await edit.getByLabel('Distance').selectOption('Marathon');
    await edit.getByLabel('Sport').selectOption('ride');
    assert.equal(await edit.getByLabel('Distance').inputValue(), 'None');
    assert.deepEqual(await edit.getByLabel('Distance').locator('option').allTextContents(), ['Other', 'None']);
  });

  it('adds goals of each kind with their messages, and refuses a time no runner can run', async () => {
    await seedPlan(server, {
      races: [{ id: 'r-berlin', name: 'Berlin Marathon', date: '2028-09-24', lane: 'run', distanceM: 42195, priority: 'A' }],
    });
    await open();
    await page.getByRole('button', { name: 'Add goal' }).click();
    const form = page.getByRole('form', { name: 'New goal' });
    await form.getByLabel('Label').fill(' ');
    assert.equal(
      await banner(form).textContent(),
      'Label is required. Target time must look like 3:00:00 or 19:08.',
    );
    await form.getByLabel('Label').fill('Sub-3 in Berlin');
    await form.getByLabel('Target time').fill('2:59:00');
    await form.getByText('VDOT 53.9 · about 2:59:00 for a marathon on speed alone').waitFor();
    await stored('upsert_goal', () => form.getByRole('button', { name: 'Save goal' }).click());
    await page.getByText('Race target · 2:59:00 at Berlin Marathon').waitFor();

    await page.getByRole('button', { name: 'Add goal' }).click();
    const longTerm = page.getByRole('form', { name: 'New goal' });
    await longTerm.getByLabel('Type').selectOption('longTerm');
    await longTerm.getByLabel('Label').fill('Fast 10K');
    assert.equal(
      await banner(longTerm).textContent(),
      "Target time must look like 3:00:00 or 19:08. Pick the distance. Pick a 'by' date.",
    );
    await longTerm.getByLabel('Distance').first().selectOption('10K');
    assert.equal(await longTerm.getByLabel('Target time').getAttribute('placeholder'), '39:00');
    await longTerm.getByLabel('Target time').fill('20:00');
    await longTerm.getByLabel('By').fill('2029-06-01');
    assert.equal(
      await banner(longTerm).textContent(),
      '20:00 over 10.0 km would need a VDOT of 118 (most runners are between 30 and 70): check the time or the distance.',
    );
    assert.ok(await longTerm.getByRole('button', { name: 'Save goal' }).isDisabled());
    await longTerm.getByLabel('Target time').fill('40:00');
    await stored('upsert_goal', () => longTerm.getByRole('button', { name: 'Save goal' }).click());
    await page.getByText('Long-term target · 40:00 over 10.0 km by 1 Jun 2029').waitFor();

    await page.getByRole('button', { name: 'Add goal' }).click();
    const steady = page.getByRole('form', { name: 'New goal' });
    await steady.getByLabel('Type').selectOption('consistency');
    await steady.getByLabel('Label').fill('Keep running');
    await steady.getByLabel('Minimum km/week').fill('0');
    assert.equal(await banner(steady).textContent(), 'Minimum km must be positive.');
    await steady.getByLabel('Minimum km/week').fill('35');
    await stored('upsert_goal', () => steady.getByRole('button', { name: 'Save goal' }).click());
    await page.getByText('Consistency · ≥ 35 km/week running, outside recovery and taper').waitFor();

    // Without a race a race target cannot be saved.
    await seedPlan(server);
    await page.reload();
    await page.getByRole('button', { name: 'Macro plan' }).click();
    await page.getByRole('button', { name: 'Add goal' }).click();
    const orphan = page.getByRole('form', { name: 'New goal' });
    await orphan.getByLabel('Label').fill('A race');
    await orphan.getByLabel('Target time').fill('3:00:00');
    assert.equal(await banner(orphan).textContent(), 'Pick a race (add one first).');
  });

  it('deletes a race with its two goals as one undoable change', async () => {
    await seedPlan(server, {
      races: [{ id: 'r-x', name: 'Rotterdam Marathon', date: '2028-04-09', lane: 'run', distanceM: 42195, priority: 'A' }],
    });
    for (const [id, label] of [['g-1', 'Sub-3'], ['g-2', 'Sub-3:10']]) {
      await server.command('upsert_goal', { goal: { id, kind: 'race', label, raceId: 'r-x', targetTimeS: 10800 } });
    }
    await open();
    const row = page.locator('.races-card li.entry', { hasText: 'Rotterdam Marathon' });
    await row.getByRole('button', { name: 'Delete' }).click();
    await row.getByText('Delete with its 2 goals?').waitFor();
    await stored('delete_race', () => row.getByRole('button', { name: 'Yes' }).click());
    await page.getByText('No goals yet.').waitFor();
    const emptied = await server.command('get_plan');
    assert.deepEqual([emptied.races.length, emptied.goals.length], [0, 0]);

    // The undo stores the race, then its two goals.
    let goalsStored = 0;
    const bothStored = new Promise((resolve) => {
      page.on('response', (r) => {
        if (r.url().endsWith('/api/command/upsert_goal') && ++goalsStored === 2) resolve();
      });
    });
    await page.getByRole('button', { name: /^Undo/ }).click();
    await bothStored;
    const restored = await server.command('get_plan');
    assert.equal(restored.races.length, 1);
    assert.equal(restored.goals.length, 2);
  });
});
