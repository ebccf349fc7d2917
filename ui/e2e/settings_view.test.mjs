// The Settings view in a real browser against the dev server, each test on a fresh
// data directory: the cards' order, the Athlete card (strength, save, refusals), the
// appearance, the feedback form (mail link, clipboard, missing title, "Report this"),
// the support switch and "Start over" (cancel, failure, and the restart onto the
// first-run setup). Every gesture is tried with the mouse and the keyboard.
import assert from 'node:assert/strict';
import { after, afterEach, beforeEach, describe, it } from 'node:test';
import { launchBrowser, startDevServer, watchForErrors } from './harness.mjs';

const ADDRESS = 'feedback@tarvolen.example';

describe('settings view', () => {
  let server;
  let browser;
  let page;
  let errors;

  beforeEach(async () => {
    server = await startDevServer();
    await server.command('set_setting', { key: 'onboarded', value: '1' });
    browser ??= await launchBrowser();
    page = await browser.context.newPage();
    errors = watchForErrors(page);
  });

  afterEach(async () => {
    await page?.close();
    await server?.stop();
    assert.deepEqual(errors, []);
  });

  after(async () => {
    await browser?.close();
  });

  const openSettings = async () => {
    await page.goto(server.startUrl);
    await page.getByRole('navigation', { name: 'Views' }).waitFor();
    await page.getByRole('button', { name: 'Settings', exact: true }).click();
    await page.getByRole('heading', { name: 'Athlete' }).waitFor();
  };
  const title = () => page.getByRole('heading', { level: 1 }).textContent();
  const settings = () => server.command('get_settings');
  // What the page asked the system to do (links opened, texts copied, restarts).
  const record = async () => {
    const response = await fetch(`${server.origin}/api/test/record`, { headers: { 'X-Tarvolen-Secret': server.secret } });
    return (await response.json()).ok;
  };
  // Runs `gesture` and waits until the host has answered the set_setting it causes.
  const stored = async (gesture) => {
    const answered = page.waitForResponse((r) => r.url().endsWith('/api/command/set_setting'));
    await gesture();
    await answered;
  };
  const button = (name) => page.getByRole('button', { name, exact: true });
  const pressed = async (name) => (await button(name).getAttribute('aria-pressed')) === 'true';
  const cardTitles = () => page.locator('.settings .card-title').allTextContents();

  it('orders the cards, the import card first until Garmin has synced', async () => {
    await openSettings();
    const later = ['Appearance', 'Updates', 'Feedback', 'Support Tarvolen', 'Start over'];
    let titles = await cardTitles();
    assert.equal(titles[0], 'Athlete');
    assert.equal(titles[2], 'Garmin Connect');
    assert.deepEqual(titles.slice(3), later);

    await server.command('set_setting', { key: 'garmin_last_sync', value: '2026-11-01' });
    await openSettings();
    titles = await cardTitles();
    assert.equal(titles[1], 'Garmin Connect');
    assert.deepEqual(titles.slice(3), later);
  });

  it('saves the strength sessions at once, by mouse and by keyboard', async () => {
    // A data folder with legacy defaults and no stored choice counts 2.
    await server.command('set_setting', { key: 'legacy_defaults_saved', value: '1' });
    await openSettings();
    assert.equal(await pressed('2'), true);

    await stored(() => button('None').click());
    assert.equal((await settings()).gym_per_week, '0');
    await page.waitForFunction(() => document.querySelector('.settings [aria-pressed="true"]')?.textContent === 'None');

    await button('1').focus();
    await stored(() => page.keyboard.press('Space'));
    assert.equal((await settings()).gym_per_week, '1');
    await page.waitForFunction(() => document.querySelector('.settings [aria-pressed="true"]')?.textContent === '1');
    // The first save's reload may land after the second choice and show "None" for a
    // moment, until the second reload lands.
    await page.waitForFunction(() =>
      [...document.querySelectorAll('.settings [aria-pressed="true"]')].every((b) => b.textContent !== 'None'),
    );
    assert.equal(await pressed('None'), false);
  });

  it('saves the Athlete card, refuses a bad time and a bad factor, and keeps what was valid', async () => {
    await openSettings();
    const status = page.locator('.settings-form .settings-status');
    const maxHr = page.getByRole('spinbutton', { name: 'Max heart rate (bpm)' });
    const time = page.getByRole('textbox', { name: 'Reference time' });
    const factor = page.getByRole('textbox', { name: /Running-fitness calibration factor/ });
    assert.equal(await time.getAttribute('placeholder'), '19:08');
    assert.equal(await factor.isVisible(), false);

    // Good values, submitted with Enter from the time field.
    await maxHr.fill('184');
    await page.getByRole('combobox', { name: 'Reference distance' }).selectOption('Half');
    await time.fill('1:28:26');
    await time.press('Enter');
    await status.filter({ hasText: 'Saved.' }).waitFor();
    let stored = await settings();
    assert.deepEqual([stored.hr_max, stored.ref_distance, stored.ref_time_s, stored.shape_factor], ['184', 'Half', '5306', '']);

    // Nineteen minutes and sixty seconds: nothing is written.
    await time.fill('19:60');
    await maxHr.fill('170');
    await button('Save').click();
    await status.filter({ hasText: 'Reference time must look like 19:08 or 1:28:26, or stay empty.' }).waitFor();
    stored = await settings();
    assert.deepEqual([stored.hr_max, stored.ref_time_s], ['184', '5306']);

    // A factor of 1.25 is refused after the three other values were written.
    await page.getByText('Advanced', { exact: true }).click();
    assert.equal(await factor.getAttribute('placeholder'), 'automatic');
    await factor.fill('1.25');
    await time.fill('19:08');
    await button('Save').click();
    await status.filter({ hasText: 'The VDOT calibration factor must be between 0.70 and 1.20, or empty.' }).waitFor();
    stored = await settings();
    assert.deepEqual(
      [stored.hr_max, stored.ref_distance, stored.ref_time_s, stored.shape_factor],
      ['170', 'Half', '1148', ''],
    );

    // A good factor and an empty time are saved; the page shows them after a restart,
    // with Advanced open because a factor is set.
    await factor.fill('0.95');
    await time.fill('');
    await button('Save').click();
    await status.filter({ hasText: 'Saved.' }).waitFor();
    stored = await settings();
    assert.deepEqual([stored.ref_time_s, stored.shape_factor], ['', '0.95']);
    await server.command('set_setting', { key: 'ref_time_s', value: '5306' });
    await openSettings();
    assert.equal(await time.inputValue(), '1:28:26');
    assert.equal(await factor.isVisible(), true);
    assert.equal(await factor.inputValue(), '0.95');
    assert.equal(await maxHr.inputValue(), '170');
  });

  it('"Run the setup again" marks it and opens the setup view', async () => {
    await openSettings();
    await button('Run the setup again').click();
    await page.waitForFunction(() => document.querySelector('h1')?.textContent === 'Setup');
    assert.equal((await settings()).onboarded, 'again');
  });

  it('stores the appearance from the pressed buttons, by mouse and by keyboard', async () => {
    await openSettings();
    assert.equal(await pressed('Dark'), true);
    await stored(() => button('Light').click());
    await page.waitForFunction(() => document.documentElement.dataset.theme === 'light');
    assert.equal(await pressed('Light'), true);

    await button('Follow the system').focus();
    await stored(() => page.keyboard.press('Enter'));
    assert.equal((await settings()).theme, 'system');
    assert.equal(await pressed('Follow the system'), true);
    assert.equal(await pressed('Light'), false);
  });

  it('writes the feedback report out as a mail link and to the clipboard', async () => {
    await openSettings();
    const card = page.locator('.card', { has: page.getByRole('heading', { name: 'Feedback' }) });
    const status = card.locator('.settings-status');
    const version = (await (await fetch(`${server.origin}/api/platform/appVersion`, {
      method: 'POST',
      headers: { 'X-Tarvolen-Secret': server.secret },
      body: '{}',
    })).json()).ok;
    await card.getByText(`Added automatically: Tarvolen ${version} on Linux.`).waitFor();

    // Both buttons need a title and some text.
    await card.getByRole('textbox', { name: 'What happened' }).fill('The cells wrap.');
    await button('Send by email…').click();
    await status.filter({ hasText: 'Give it a title and a few words first.' }).waitFor();
    await button('Copy the report').click();
    await status.filter({ hasText: 'Give it a title and a few words first.' }).waitFor();
    assert.deepEqual((await record()).opened, []);

    const titleField = card.getByRole('textbox', { name: 'Title' });
    assert.equal(await titleField.getAttribute('maxlength'), '120');
    assert.equal(await titleField.getAttribute('placeholder'), 'Season chart cells wrap on two rows');
    await titleField.fill('  Season cells wrap ');
    await card.getByRole('textbox', { name: 'What you expected (optional)' }).fill('One row');
    await card.getByRole('combobox', { name: 'Part of Tarvolen (optional)' }).selectOption('Season');
    await card.getByRole('checkbox', { name: /Write back to me/ }).check();

    await button('Send by email…').click();
    await status
      .filter({ hasText: `Your email app should open with the report to ${ADDRESS}. Add a screenshot if it helps, then send it.` })
      .waitFor();
    const body =
      `Kind: Bug\nArea: Season\nVersion: ${version} · Linux\nContact me: yes\n\n` +
      '--- What happened ---\nThe cells wrap.\n\n--- What I expected ---\nOne row\n\n' +
      '(A screenshot helps: attach it to this email, cropped to the part that matters.)\n';
    const [mailto] = (await record()).opened;
    assert.ok(mailto.startsWith(`mailto:${ADDRESS}?subject=%5BTarvolen%20bug%5D%20Season%20cells%20wrap&body=Kind%3A%20Bug%0D%0AArea`));
    assert.equal(decodeURIComponent(mailto.split('&body=')[1]), body.replaceAll('\n', '\r\n'));

    // Keyboard: the copy button.
    await button('Copy the report').focus();
    await page.keyboard.press('Enter');
    await status.filter({ hasText: `Copied. Paste it into an email to ${ADDRESS} (keep the subject line).` }).waitFor();
    assert.deepEqual((await record()).copied, [`To: ${ADDRESS}\nSubject: [Tarvolen bug] Season cells wrap\n${body}`]);

    // An idea has its own wording and no expectation.
    await button('An idea').click();
    assert.equal(await card.getByRole('textbox', { name: 'The idea' }).getAttribute('placeholder'), 'What would you like Tarvolen to do, and why?');
    assert.equal(await titleField.getAttribute('placeholder'), 'Plan pool swims too');
    assert.equal(await card.getByRole('textbox', { name: /What you expected/ }).count(), 0);
    await button('Copy the report').click();
    await status.filter({ hasText: 'Copied.' }).waitFor();
    const copied = (await record()).copied[1];
    assert.match(copied, /^To: .*\nSubject: \[Tarvolen idea\] Season cells wrap\nKind: Idea\n/);
    assert.ok(copied.includes('--- The idea ---\nThe cells wrap.\n\n(A screenshot'));
  });

  it('"Report this" turns the draft into a bug report of the error and brings the form into view', async () => {
    await openSettings();
    await button('An idea').click();
    await page.getByRole('textbox', { name: 'The idea' }).fill('Something else');
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.locator('.main').evaluate((el) => el.scrollTo(0, 0));
    await page.locator('.view').evaluate((el) => el.scrollTo(0, 0));

    await server.script({ failCommands: { set_setting: 'database or disk is full' } });
    await button('Light').click();
    const alert = page.getByRole('alert');
    await alert.waitFor();
    await alert.getByRole('button', { name: 'Report this' }).click();

    const text = page.getByRole('textbox', { name: 'What happened' });
    assert.equal(
      await text.inputValue(),
      'Tarvolen showed this error:\nCould not save the appearance: database or disk is full\n\nWhat I was doing: ',
    );
    assert.equal(await pressed("Something doesn't work"), true);
    const heading = page.getByRole('heading', { name: 'Feedback' });
    await page.waitForFunction(() => {
      const h = [...document.querySelectorAll('h2')].find((e) => e.textContent === 'Feedback');
      const top = h?.getBoundingClientRect().top ?? -1;
      return top >= 0 && top < window.innerHeight / 2;
    });
    assert.equal(await heading.isVisible(), true);
  });

  it('the support switch hides and shows the corner button; the card opens the support page', async () => {
    await openSettings();
    const corner = page.locator('.support-button');
    const box = page.getByRole('checkbox', { name: 'Show the Support button in the corner' });
    assert.equal(await box.isChecked(), true);
    assert.equal(await corner.count(), 1);

    await stored(() => box.click());
    assert.equal((await settings()).support_button, '0');
    assert.equal(await corner.count(), 0);

    await box.focus();
    await stored(() => page.keyboard.press('Space'));
    assert.equal((await settings()).support_button, '1');
    await corner.waitFor();

    const asked = page.waitForResponse((r) => r.url().endsWith('/api/platform/openUrl'));
    await button('Support Tarvolen…').click();
    await asked;
    const opened = (await record()).opened;
    assert.equal(opened.length, 1);
    assert.match(opened[0], /^https:\/\//);
  });

  it('"Start over" cancels, shows a failure and keeps the buttons, then deletes everything and restarts on the setup', async () => {
    await server.command('set_setting', { key: 'hr_max', value: '181' });
    await server.command('upsert_race', {
      race: { id: 'r1', name: 'City 10K', date: '2027-03-07', lane: 'run', distanceM: 10000, priority: 'A' },
    });
    await openSettings();
    const warning = page.getByText("This can't be undone.");
    const confirm = button('Delete everything and start over');

    await button('Start over…').click();
    await warning.waitFor();
    // The keyboard lands on Cancel.
    await page.keyboard.press('Enter');
    assert.equal(await warning.count(), 0);

    await server.script({ failCommands: { reset_all_data: 'database is locked' } });
    await button('Start over…').click();
    await confirm.click();
    await page.getByRole('alert').filter({ hasText: 'database is locked' }).waitFor();
    assert.equal(await confirm.isEnabled(), true);
    assert.equal(await button('Cancel').isEnabled(), true);
    assert.equal((await record()).restarts, 0);

    // While the reset runs, both buttons wait.
    let release;
    const held = new Promise((resolve) => (release = resolve));
    await page.route('**/api/command/reset_all_data', async (route) => {
      await held;
      await route.continue();
    });
    const reloaded = page.waitForEvent('load');
    await confirm.click();
    await button('Deleting…').waitFor();
    assert.equal(await button('Deleting…').isDisabled(), true);
    assert.equal(await button('Cancel').isDisabled(), true);
    release();
    await reloaded;
    await page.getByRole('navigation', { name: 'Views' }).waitFor();
    await page.waitForFunction(() => document.querySelector('h1')?.textContent === 'Setup');
    assert.equal(await title(), 'Setup');
    assert.equal((await record()).restarts, 1);
    // Everything is gone; the restarted app only notes the version it runs (once its
    // start-up tasks got that far).
    const { last_seen_version: _seen, ...rest } = await settings();
    assert.deepEqual(rest, {});
    const plan = await server.command('get_plan');
    assert.deepEqual([plan.races, plan.goals, plan.blocks], [[], [], []]);
  });
});
