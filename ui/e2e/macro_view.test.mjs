// The macro plan's timeline in a real browser against the dev server: dragging a
// block into its neighbour, resizing from the left, a drag back that saves nothing,
// the keyboard moves, picking an empty slot and adding from the library, editing a
// block with its preview, ignoring a finding across a reload, opening a week.
import assert from 'node:assert/strict';
import { after, afterEach, before, beforeEach, describe, it } from 'node:test';
import { startOnboardedApp, watchForErrors } from './harness.mjs';
import { block, daysAfter, mondayOf, seedPlan, weeksAfter } from './macro_fixture.mjs';

describe('macro plan timeline', () => {
  let server;
  let browser;
  let page;
  let errors;
  let commands;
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
    commands = [];
    page.on('request', (r) => {
      const match = /\/api\/command\/([a-z_]+)$/.exec(new URL(r.url()).pathname);
      if (match) commands.push(match[1]);
    });
  });

  afterEach(async () => {
    await page?.close();
    assert.deepEqual(errors, []);
  });

  const open = async () => {
    await page.goto(server.startUrl);
    await page.getByRole('button', { name: 'Macro plan' }).click();
    await page.locator('.timeline-svg').waitFor();
  };
  const blockBody = (id) => page.locator(`g[data-block-id="${id}"] .tl-block-body`);
  const storedBlock = async (id) => (await server.command('get_plan')).blocks.find((b) => b.id === id);
  const weekWidth = async () => {
    const box = await page.locator('.timeline-svg').boundingBox();
    return (box.width - 84) / 71;
  };
  // Runs `action` and waits for the host's answer to the command it issues.
  const stored = async (command, action) => {
    const answered = page.waitForResponse((r) => r.url().endsWith(`/api/command/${command}`));
    await action();
    await answered;
  };
  const undoButton = () => page.getByRole('button', { name: /^Undo/ });

  // Presses at (x, y), moves in steps and releases.
  async function drag(x, y, dx) {
    await page.mouse.move(x, y);
    await page.mouse.down();
    for (let i = 1; i <= 8; i += 1) await page.mouse.move(x + (dx * i) / 8, y);
    await page.mouse.up();
  }

  it('stops a block dragged into its neighbour at the neighbour’s edge, as one undoable change', async () => {
    const a = block('a', 0, 4, { name: 'Base A' });
    const b = block('b', 6, 4, { name: 'Base B' });
    await seedPlan(server, { blocks: [a, b] });
    await open();
    const box = await blockBody('a').boundingBox();
    const ww = await weekWidth();
    // Ten weeks to the right: only the two free weeks before "Base B" are taken.
    await page.mouse.move(box.x + box.width / 2, box.y + 20);
    await page.mouse.down();
    for (let i = 1; i <= 10; i += 1) await page.mouse.move(box.x + box.width / 2 + ww * i, box.y + 20);
    // While dragging the moved block is previewed, with its tooltip.
    await page.getByText('Release to save · drag back to cancel').waitFor();
    await stored('upsert_block', () => page.mouse.up());
    assert.equal((await storedBlock('a')).startWeek, weeksAfter(mondayOf(), 2));
    assert.equal((await storedBlock('a')).weeks, 4);
    assert.match(await undoButton().getAttribute('title'), /Undo: change “Base A”/);

    await stored('upsert_block', () => undoButton().click());
    assert.equal((await storedBlock('a')).startWeek, a.startWeek);
  });

  it('resizes from the left with the week-by-week overrides on their calendar weeks', async () => {
    // Overrides on the block's 3rd and 5th weeks (indexes 2 and 4).
    const edited = block('e', 0, 6, { name: 'Edited', overrides: { 2: 33, 4: 55 } });
    await seedPlan(server, { blocks: [edited] });
    await open();
    const box = await blockBody('e').boundingBox();
    const ww = await weekWidth();
    await stored('upsert_block', () => drag(box.x + 2, box.y + 20, ww * 2));
    const resized = await storedBlock('e');
    assert.equal(resized.startWeek, weeksAfter(mondayOf(), 2));
    assert.equal(resized.weeks, 4);
    assert.deepEqual(resized.overrides, { 0: 33, 2: 55 });
  });

  it('saves nothing for a drag that comes back to where it began', async () => {
    await seedPlan(server, { blocks: [block('s', 0, 4, { name: 'Stay' })] });
    await open();
    const box = await blockBody('s').boundingBox();
    const ww = await weekWidth();
    const x = box.x + box.width / 2;
    await page.mouse.move(x, box.y + 20);
    await page.mouse.down();
    await page.mouse.move(x + ww * 3, box.y + 20, { steps: 4 });
    await page.mouse.move(x, box.y + 20, { steps: 4 });
    await page.mouse.up();
    await page.waitForTimeout(300);
    assert.ok(!commands.includes('upsert_block'), commands.join());
    assert.equal(await undoButton().getAttribute('title'), 'Nothing to undo');
    assert.equal((await storedBlock('s')).startWeek, weeksAfter(mondayOf(), 0));
  });

  it('moves, resizes and deletes the selected block with the keyboard; Escape clears the selection', async () => {
    await seedPlan(server, { blocks: [block('k', 0, 4, { name: 'Keys' })] });
    await open();
    const target = page.locator('g[data-block-id="k"]');
    await target.focus();
    await page.keyboard.press('Enter');
    assert.equal(await target.getAttribute('aria-pressed'), 'true');
    await page.getByRole('heading', { name: 'Keys' }).waitFor();

    await stored('upsert_block', () => page.keyboard.press('ArrowRight'));
    assert.equal((await storedBlock('k')).startWeek, weeksAfter(mondayOf(), 1));
    await stored('upsert_block', () => page.keyboard.press('Shift+ArrowRight'));
    assert.equal((await storedBlock('k')).weeks, 5);
    await stored('upsert_block', () => page.keyboard.press('Shift+ArrowLeft'));
    await stored('upsert_block', () => page.keyboard.press('Shift+ArrowLeft'));
    assert.equal((await storedBlock('k')).weeks, 3);

    await page.keyboard.press('Escape');
    assert.equal(await target.getAttribute('aria-pressed'), 'false');
    await page.getByRole('heading', { name: 'Add a block' }).waitFor();

    await target.focus();
    await stored('delete_block', () => page.keyboard.press('Delete'));
    assert.equal(await storedBlock('k'), undefined);
    // Undone with the shell's key outside text fields.
    await stored('upsert_block', () => page.locator('body').press('Control+z'));
    assert.equal((await storedBlock('k')).weeks, 3);
  });

  it('picks an empty spot in a lane and adds a library block there', async () => {
    await seedPlan(server, { blocks: [] });
    await open();
    const lane = await page.locator('rect.tl-lane[data-lane="run"]').boundingBox();
    const ww = await weekWidth();
    // The week four weeks after this one (13 weeks of the past come first).
    await page.mouse.click(lane.x + ww * 17.5, lane.y + lane.height / 2);
    const monday = weeksAfter(mondayOf(), 4);
    const subtitle = page.getByText(/^Adds to the Running lane at the week of /);
    await subtitle.waitFor();
    await stored('upsert_block', () => page.getByRole('button', { name: /^Aerobic base/ }).click());
    const added = (await server.command('get_plan')).blocks;
    assert.equal(added.length, 1);
    assert.equal(added[0].startWeek, monday);
    assert.equal(added[0].kind, 'base');
    assert.match(added[0].id, /^b-/);
    // The new block is selected: its editor shows, with the library's defaults.
    await page.getByRole('heading', { name: added[0].name }).waitFor();
    await page.getByText('Aerobic base · from the library').waitFor();
    await page.getByText('Using defaults').waitFor();
  });

  it('previews an edited peak on the timeline and saves it with "Save"', async () => {
    await seedPlan(server, { blocks: [block('p', 0, 8, { name: 'Peak', startKm: 40, peakKm: 50 })] });
    await open();
    await blockBody('p').click();
    await page.getByLabel('Peak km/week').fill('90');
    await page.getByText('Unsaved changes. The timeline and checks show a preview.').waitFor();
    // The typical week (week 4 of 8) is generated with the edited block.
    await page.getByText(/^A typical week: week 4, \d+ km · \d runs$/).waitFor();
    assert.equal(await page.locator('.typical-day').count(), 7);
    // The block's label shows the previewed km before anything is stored.
    await page.locator('g[data-block-id="p"] .tl-block-km', { hasText: '40→90 km' }).waitFor();
    assert.equal((await storedBlock('p')).peakKm, 50);
    await stored('upsert_block', () => page.getByRole('button', { name: 'Save', exact: true }).click());
    assert.equal((await storedBlock('p')).peakKm, 90);
    assert.equal(await page.getByText('Unsaved changes.', { exact: false }).count(), 0);
  });

  it('lists the plan\'s findings with their count, their "Why:" line and no ignore button', async () => {
    // A one-week gap between two blocks gives a note about the unplanned week.
    await seedPlan(server, { blocks: [block('g1', 0, 3), block('g2', 4, 3)] });
    await open();
    const gap = page.locator('li.finding', { hasText: '1 unplanned running week' });
    await gap.waitFor();
    assert.equal(await page.locator('section.findings').getByRole('button', { name: 'Ignore' }).count(), 0);
    // Each finding names the method behind its rule, its evidence level explained on hover.
    const why = gap.locator('.finding-why');
    assert.equal(await why.textContent(), 'Why: Plan structure checks · Tarvolen heuristic');
    assert.match(await why.getAttribute('title'), /^Tarvolen's own rule or calibration/);
    await page
      .getByText(/^\d+ must fix · \d+ warnings? · \d+ notes?\. Each check names its rule and how strong its evidence is\.$/)
      .waitFor();
  });

  it('opens a week in the Week view on a double-click', async () => {
    await seedPlan(server, { blocks: [block('w', 0, 4)] });
    await open();
    const lane = await page.locator('rect.tl-lane[data-lane="ride"]').boundingBox();
    const ww = await weekWidth();
    await page.mouse.dblclick(lane.x + ww * 14.5, lane.y + lane.height / 2);
    assert.equal(await page.getByRole('heading', { level: 1 }).textContent(), 'Week');
  });

  it('sets the commute and an exception week picked on the timeline, each undoable', async () => {
    await seedPlan(server, { blocks: [] });
    await open();
    await page.getByText('Commute by bike?').waitFor();
    await page.getByRole('button', { name: 'Add a bike commute' }).click();
    const form = page.getByRole('region', { name: 'Commute' });
    await form.getByLabel('Baseline km/week').fill('30');
    await stored('set_commute_km', () => form.getByRole('button', { name: 'Save' }).click());
    assert.equal((await server.command('get_plan')).commute.kmPerWeek, 30);
    await form.getByText('None. Add holiday or travel weeks, e.g. 0 km.').waitFor();

    // An empty spot in the Cycling lane, three weeks from now, fills in the week.
    await page.locator('.timeline-svg').scrollIntoViewIfNeeded();
    const lane = await page.locator('rect.tl-lane[data-lane="ride"]').boundingBox();
    const ww = await weekWidth();
    await page.mouse.click(lane.x + ww * 16.5, lane.y + lane.height / 2);
    const monday = weeksAfter(mondayOf(), 3);
    await page.getByText(/^Adds to the Cycling lane at the week of /).waitFor();
    assert.equal(await form.locator('input[type="date"]').inputValue(), monday);
    await form.getByText(/^Week \(week of /).waitFor();
    await stored('set_commute_exception', () => form.getByRole('button', { name: 'Add' }).click());
    assert.deepEqual((await server.command('get_plan')).commute.exceptions, { [monday]: 0 });
    await form.getByText('0 km', { exact: true }).waitFor();

    await stored('set_commute_exception', () => undoButton().click());
    assert.deepEqual((await server.command('get_plan')).commute.exceptions, {});
    await stored('set_commute_km', () => undoButton().click());
    assert.equal((await server.command('get_plan')).commute.kmPerWeek, 0);
  });

  // Polls the stored plan until `check` accepts it.
  async function storedPlanWhere(check) {
    for (let i = 0; i < 50; i += 1) {
      const plan = await server.command('get_plan');
      if (check(plan)) return plan;
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error('the stored plan never matched');
  }

  it('builds a marathon plan from the library, previews it, applies it as one change and undoes it', async () => {
    const race = { id: 'r-lib', name: 'Hamburg Marathon', date: daysAfter(mondayOf(), 22 * 7 + 6), lane: 'run', distanceM: 42195, priority: 'A' };
    // A long base block the plan will cut into.
    const long = block('long', 0, 40, { name: 'Long base' });
    await seedPlan(server, { blocks: [long], races: [race] });
    await open();
    await page.getByRole('button', { name: 'Plan library' }).click();
    const panel = page.getByRole('region', { name: 'Plan library' });
    await panel.getByText(/^Suggested peak: \d+ km \(/).waitFor();
    const banner = page.locator('.preview-banner');
    await banner.getByText(/^Preview, not applied: “Marathon, 18 weeks, peak \d+ km” starting /).waitFor();
    await panel.getByText('Splits “Long base” around the plan.').waitFor();
    // The new blocks are drawn as ghosts; nothing is stored yet.
    assert.ok((await page.locator('g.tl-block.ghost').count()) >= 6);
    assert.equal((await server.command('get_plan')).blocks.length, 1);

    await panel.getByLabel('Length (weeks)').fill('16');
    await banner.getByText(/“Marathon, 16 weeks, peak/).waitFor();
    await panel.getByRole('button', { name: 'Apply to timeline' }).click();
    const applied = await storedPlanWhere((p) => p.blocks.some((b) => b.name === 'Recovery'));
    const names = applied.blocks.map((b) => b.name);
    assert.ok(names.includes('Marathon · Taper') && names.includes('Recovery'), names.join());
    assert.equal(await page.locator('.preview-banner').count(), 0);
    assert.match(await undoButton().getAttribute('title'), /^Undo: apply “Marathon, 16 weeks, peak \d+ km”/);

    await undoButton().click();
    const undone = await storedPlanWhere((p) => p.blocks.length === 1 && p.blocks[0].weeks === 40);
    assert.deepEqual(undone.blocks[0], long);
  });

  it('starts the library plan on the week it is dropped on in the Running lane', async () => {
    await seedPlan(server, { blocks: [] });
    // Tall enough to hold the timeline and the panel's plan at once.
    await page.setViewportSize({ width: 1280, height: 1800 });
    await open();
    await page.getByRole('button', { name: 'Plan library' }).click();
    const panel = page.getByRole('region', { name: 'Plan library' });
    await panel.getByLabel('Distance').selectOption('10k');
    const strip = panel.locator('.library-strip');
    await strip.waitFor();
    const lane = await page.locator('rect.tl-lane[data-lane="run"]').boundingBox();
    const ww = await weekWidth();
    const from = await strip.boundingBox();
    await page.mouse.move(from.x + 20, from.y + 20);
    await page.mouse.down();
    await page.mouse.move(lane.x + ww * 10, lane.y + lane.height / 2, { steps: 5 });
    await page.mouse.move(lane.x + ww * 18.5, lane.y + lane.height / 2, { steps: 5 });
    await page.locator('.tl-drop').getByText(/^Starts /).waitFor();
    await page.mouse.up();
    const start = weeksAfter(mondayOf(), 5);
    await page.locator('.preview-banner').getByText(/“10K, 12 weeks, peak \d+ km” starting /).waitFor();
    assert.equal(await panel.getByLabel('Starts (week of)').inputValue(), start);
  });

  it('overrides one week in the editor, marks it edited, and resets it', async () => {
    await seedPlan(server, { blocks: [block('o', 0, 5, { name: 'Weekly', cutbackEvery: 4 })] });
    await open();
    await blockBody('o').click();
    await page.getByText('Advanced: cut-back weeks, week by week, notes').click();
    const third = page.getByLabel('Week 3 km');
    await third.fill('77');
    const cell = page.locator('li.week-cell').nth(2);
    await cell.getByText('edited').waitFor();
    assert.equal(await page.locator('li.week-cell').nth(3).locator('.week-tag').textContent(), 'cutback');
    await stored('upsert_block', () => page.getByRole('button', { name: 'Save', exact: true }).click());
    assert.deepEqual((await storedBlock('o')).overrides, { 2: 77 });
    await page.getByRole('button', { name: 'Reset all weeks' }).click();
    await stored('upsert_block', () => page.getByRole('button', { name: 'Save', exact: true }).click());
    assert.deepEqual((await storedBlock('o')).overrides, {});
  });

  it('gives a block a target distance and a phase, and clears it again', async () => {
    await seedPlan(server, { blocks: [block('t', 0, 6, { name: 'Target' })] });
    await open();
    await blockBody('t').click();
    assert.equal(await page.getByRole('combobox', { name: 'Type', exact: true }).inputValue(), 'base');
    await page.getByLabel('Trains for').selectOption('marathon');
    await page.getByLabel('Phase').selectOption('threshold');
    await page.getByLabel('Runs per week').selectOption('5');
    await stored('upsert_block', () => page.getByRole('button', { name: 'Save', exact: true }).click());
    const focused = await storedBlock('t');
    assert.equal(focused.focus.distance, 'marathon');
    assert.equal(focused.focus.phase, 'threshold');
    assert.equal(focused.runsPerWeek, 5);
    await page.getByLabel('Trains for').selectOption('');
    await stored('upsert_block', () => page.getByRole('button', { name: 'Save', exact: true }).click());
    assert.equal((await storedBlock('t')).focus, undefined);
  });
});
