// Screenshots of the macro plan for a design review, in both themes at the two
// window widths the layout is checked at: a full marathon season with races, goals,
// both lanes and a commute, its Checks panel, a block selected with its editor, the
// share panel with an opened plan file and a progress report, and the empty plan.
// Runs only when TARVOLEN_SHOTS names a folder to write them to. Each screen is
// also checked for content wider than the window.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { activityRow, serveActivities, startOnboardedApp, watchForErrors } from './harness.mjs';
import { daysAfter, marathonSeason, mondayOf, seedPlan, weeksAfter } from './macro_fixture.mjs';

const folder = process.env.TARVOLEN_SHOTS;
const WIDTHS = [1280, 900];
const THEMES = ['dark', 'light'];

describe('macro plan screenshots', { skip: !folder }, () => {
  let server;
  let browser;
  let app;

  before(async () => {
    await mkdir(folder, { recursive: true });
    app = await startOnboardedApp({ garmin_last_sync: '2026-11-01' });
    ({ server, browser } = app);
  });

  after(async () => {
    await app?.stop();
  });

  // Runs of the last eight weeks, so the actual rows have bars.
  const recentRuns = () =>
    Array.from({ length: 24 }, (_, i) =>
      activityRow(`strava:${i}`, `${daysAfter(mondayOf(), -56 + i * 2 + 1)}T07:00:00`, {
        distance_m: 8000 + (i % 4) * 3000,
      }),
    );

  async function shoot(name, prepare) {
    for (const theme of THEMES) {
      await server.command('set_setting', { key: 'theme', value: theme });
      for (const width of WIDTHS) {
        const page = await browser.context.newPage();
        const errors = watchForErrors(page);
        await page.setViewportSize({ width, height: 820 });
        await serveActivities(page, recentRuns());
        await page.goto(server.startUrl);
        await page.getByRole('button', { name: 'Macro plan' }).click();
        await page.locator('.timeline-svg').waitFor();
        await page.waitForFunction((t) => document.documentElement.dataset.theme === t, theme);
        await prepare(page);
        const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
        assert.ok(overflow <= 0, `${name} at ${width} px is ${overflow} px wider than the window`);
        await page.screenshot({ path: join(folder, `${name}-${theme}-${width}.png`) });
        await page.screenshot({ path: join(folder, `${name}-${theme}-${width}-full.png`), fullPage: true });
        assert.deepEqual(errors, []);
        await page.close();
      }
    }
  }

  it('a marathon season', async () => {
    const season = marathonSeason();
    await seedPlan(server, season);
    await server.command('upsert_goal', {
      goal: { id: 'g-sub3', kind: 'race', label: 'Sub-3 in Berlin', raceId: 'r-goal', targetTimeS: 10740 },
    });
    await server.command('upsert_race', {
      race: { id: 'r-half', name: 'Liège–Bastogne–Liège Challenge', date: daysAfter(mondayOf(), 80), lane: 'ride', distanceM: null, priority: 'B', tentative: true },
    });
    await server.command('upsert_race', {
      race: { id: 'r-c', name: 'Parkrun', date: daysAfter(mondayOf(), 40), lane: 'run', distanceM: 5000, priority: 'C' },
    });
    await shoot('season', async (page) => {
      await page.getByRole('button', { name: 'Show table' }).click();
    });
    await shoot('selected', async (page) => {
      await page.locator('g[data-block-id="m-spec"] .tl-block-body').click();
      await page.getByLabel('Peak km/week').fill('95');
      await page.locator('#step-2').scrollIntoViewIfNeeded();
    });
    await shoot('checks', async (page) => {
      await page.locator('section.findings .finding-why').first().waitFor();
      await page.locator('section.findings').scrollIntoViewIfNeeded();
    });
    await shoot('five-years', async (page) => {
      await page.getByRole('button', { name: '5 years' }).click();
      await page.locator('#step-2').scrollIntoViewIfNeeded();
    });
  });

  it('the share panel: an opened plan file and a progress report', async () => {
    await seedPlan(server, marathonSeason());
    const files = await mkdtemp(join(tmpdir(), 'tarvolen-shots-'));
    const planFile = join(files, 'athlete.tarvolen');
    const progressFile = join(files, 'progress.tarvolen');
    try {
      const openShare = async (page) => {
        await page.getByRole('button', { name: 'Share', exact: true }).click();
        return page.locator('.share-panel');
      };
      const openFile = async (page, panel, path) => {
        await panel.getByRole('tab', { name: 'Open a file' }).click();
        await server.script({ dialogAnswers: [path] });
        await panel.getByRole('button', { name: 'Choose a .tarvolen file…' }).click();
        await panel.locator('.share-opened').waitFor();
        await panel.scrollIntoViewIfNeeded();
      };
      await shoot('share-plan-file', async (page) => {
        const panel = await openShare(page);
        await panel.getByLabel("Athlete's race").fill('Valencia Half');
        await panel.getByLabel('Race date').fill(weeksAfter(mondayOf(), 30));
        await panel.getByLabel('Target time (optional)').fill('1:45:00');
        await server.script({ dialogAnswers: [planFile] });
        await panel.getByRole('button', { name: 'Save the plan file…' }).click();
        await page.waitForFunction(() => document.querySelector('.share-message')?.textContent?.startsWith('Saved'));
        await openFile(page, panel, planFile);
      });
      await shoot('share-progress', async (page) => {
        const panel = await openShare(page);
        await panel.getByRole('tab', { name: 'Send my progress' }).click();
        await panel.getByRole('tabpanel').getByLabel('Your name').fill('Ana');
        await server.script({ dialogAnswers: [progressFile] });
        await panel.getByRole('button', { name: 'Save the progress file…' }).click();
        await page.waitForFunction(() => document.querySelector('.share-message')?.textContent?.startsWith('Saved'));
        await openFile(page, panel, progressFile);
      });
    } finally {
      await rm(files, { recursive: true, force: true });
    }
  });

  it('an empty plan', async () => {
    await seedPlan(server);
    await shoot('empty', async () => {});
  });
});
