import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it } from 'vitest';
import { ok } from '../bridge';
import { activityRow, block, emptyPlan, fakeBridge, type StoredData } from '../testing/fake_bridge';
import { createShellParts, Shell } from './Shell';
import { initialShellState, type ShellState } from './state';
import { SUPPORT_URL } from './SupportButton';
import { themeFor } from './theme';
import { todayIso } from './today';

afterEach(cleanup);

async function renderShell(
  data: Partial<StoredData> = {},
  core: Parameters<typeof fakeBridge>[1] = {},
  initial: ShellState = initialShellState,
) {
  const fake = fakeBridge(data, core);
  // The same actions the views receive, so a test changes the plan as a view would.
  const parts = createShellParts(fake.bridge, initial);
  await act(async () => {
    render(<Shell bridge={fake.bridge} parts={parts} />);
  });
  return { ...fake, actions: parts.actions };
}

const rootTheme = () => document.documentElement.dataset.theme;
const title = () => screen.getByRole('heading', { level: 1 }).textContent;
const nav = () => screen.getByRole('navigation', { name: 'Views' });
const go = (label: string) => userEvent.setup().click(within(nav()).getByRole('button', { name: label }));

describe('navigation', () => {
  it('lists the six views in order and starts on Where I stand', async () => {
    await renderShell();
    const labels = within(nav()).getAllByRole('button').map((b) => b.textContent);
    expect(labels).toEqual(['Where I stand', 'Macro plan', 'Season', 'Week', 'Methods', 'Settings']);
    expect(within(nav()).getByRole('button', { name: 'Where I stand' }).getAttribute('aria-current')).toBe('page');
    expect(title()).toBe('Where I stand');
    expect(screen.getByText('Offline · data stays on this machine')).toBeTruthy();
  });

  it('marks the chosen view active; a click drops focus, the keyboard keeps it', async () => {
    await renderShell();
    const user = userEvent.setup();
    await user.click(within(nav()).getByRole('button', { name: 'Season' }));
    expect(title()).toBe('Season');
    expect(within(nav()).getByRole('button', { name: 'Season' }).getAttribute('aria-current')).toBe('page');
    expect(within(nav()).getByRole('button', { name: 'Where I stand' }).getAttribute('aria-current')).toBeNull();
    expect(document.activeElement).toBe(document.body);

    const methods = within(nav()).getByRole('button', { name: 'Methods' });
    methods.focus();
    await user.keyboard('{Enter}');
    expect(title()).toBe('Methods');
    expect(document.activeElement).toBe(methods);
  });

  it('shows the week page the core computed for today, or the core error', async () => {
    const day = (date: string) => ({ date, weekday: 'Mon', dateLabel: '2 Nov', today: false, rest: true, sessions: [], done: [] });
    const page = {
      revision: 1,
      weekStart: '2026-11-02',
      heading: '2 Nov 2026',
      thisWeek: '2026-11-02',
      previous: '2026-10-26',
      next: '2026-11-09',
      hasEdits: false,
      tiles: [],
      overview: { insight: 'No running block this week', subtitle: '', banner: null },
      strip: { weeks: [], blocks: [], window: { before: 6, after: 8 } },
      dayMinutes: { days: [], scaleMax: 51.75 },
      trains: { rows: [], empty: 'No running planned.', foot: null },
      days: ['02', '03', '04', '05', '06', '07', '08'].map((d) => day(`2026-11-${d}`)),
      keySessions: [],
    };
    const { core } = await renderShell({}, { workspaceWeekView: () => ok(page) });
    await go('Week');
    // The view's module loads on first use.
    expect(await screen.findByRole('heading', { name: 'Week of 2 Nov 2026' }, { timeout: 10000 })).toBeTruthy();
    expect(core.asked).toContainEqual(['workspaceWeekView', { weekStart: todayIso() }]);
    cleanup();

    await renderShell();
    await go('Week');
    expect(
      await screen.findByText(/This week could not be computed: unknown core function workspaceWeekView/, {}, { timeout: 10000 }),
    ).toBeTruthy();
  }, 20000);
});

describe('loading and the empty state', () => {
  it('shows "Loading your training…" until the activities arrive, then the empty state', async () => {
    const fake = fakeBridge();
    fake.host.hold('list_activities');
    await act(async () => {
      render(<Shell bridge={fake.bridge} />);
    });
    expect(screen.getByText('Loading your training…')).toBeTruthy();
    await act(async () => fake.host.release('list_activities'));

    expect(screen.queryByText('Loading your training…')).toBeNull();
    expect(screen.getByRole('heading', { name: 'No activities yet' })).toBeTruthy();
    expect(
      screen.getByText('Connect your Garmin account in Settings to see where you stand, or import a Strava snapshot file.'),
    ).toBeTruthy();
    await userEvent.setup().click(screen.getByRole('button', { name: 'Connect Garmin' }));
    expect(title()).toBe('Settings');
  });

  it('applies the stored theme while the activities are still loading', async () => {
    const fake = fakeBridge({ settings: { onboarded: '1', theme: 'light' } });
    fake.host.hold('list_activities');
    await act(async () => {
      render(<Shell bridge={fake.bridge} />);
    });
    expect(screen.getByText('Loading your training…')).toBeTruthy();
    expect(rootTheme()).toBe('light');
    await act(async () => fake.host.release('list_activities'));
  });

  it('offers the snapshot import from the empty state', async () => {
    const fake = await renderShell();
    await userEvent.setup().click(screen.getByRole('button', { name: 'Import a Strava snapshot' }));
    expect(fake.platform.opened.map((o) => o.op)).toEqual(['openDialog']);
  });
});

describe('top bar', () => {
  const twoRuns = [activityRow('strava:1', '2026-03-02T07:00:00'), activityRow('garmin:2', '2026-11-09T18:00:00')];

  it('summarises the activities on Where I stand only', async () => {
    await renderShell({ activities: twoRuns });
    expect(screen.getByText('2 activities from 2 Mar 2026 to 9 Nov 2026 · activity data: Garmin Connect')).toBeTruthy();
    await go('Season');
    expect(screen.queryByText(/activities from/)).toBeNull();
    cleanup();

    await renderShell({ activities: [twoRuns[0]] });
    expect(screen.getByText('1 activities from 2 Mar 2026 to 2 Mar 2026')).toBeTruthy();
  });

  it('offers Sync Garmin after a first sync, else Import activities, which opens Settings', async () => {
    await renderShell({ settings: { onboarded: '1', garmin_last_sync: '2026-11-01' } });
    const sync = screen.getByRole('button', { name: 'Sync Garmin' });
    expect(sync.getAttribute('title')).toBe('Fetch the last 14 days from Garmin Connect');
    cleanup();

    await renderShell();
    const importButton = screen.getByRole('button', { name: 'Import activities' });
    expect(importButton.getAttribute('title')).toBe(
      'Import a Strava export or activity files, or connect Garmin, in Settings',
    );
    await userEvent.setup().click(importButton);
    expect(title()).toBe('Settings');
  });

  it('shows a spinner and "Syncing…" while a sync runs, and the report as a status', async () => {
    const fake = await renderShell({
      settings: { onboarded: '1', garmin_last_sync: '2026-11-01' },
      garmin: { hasKey: true, syncOnStart: false },
    });
    fake.host.answer('garmin_sync', () =>
      ok({ fetched: 2, inserted: 1, updated: 1, stravaMerged: 0, totalInDb: 5, healthDays: 0 }),
    );
    fake.host.hold('garmin_sync');
    await userEvent.setup().click(screen.getByRole('button', { name: 'Sync Garmin' }));
    const button = screen.getByRole('button', { name: 'Sync Garmin' }) as HTMLButtonElement;
    expect(button.textContent).toBe('Syncing…');
    expect(button.disabled).toBe(true);

    await act(async () => fake.host.release('garmin_sync'));
    expect(screen.getByRole('status').textContent).toContain(
      'Garmin: 2 activities checked, 1 new, 1 updated. 5 in total.',
    );
    expect(screen.getByRole('button', { name: 'Sync Garmin' }).textContent).toBe('Sync Garmin');
  });
});

describe('undo', () => {
  const undoButton = () => screen.getByRole('button', { name: /^Undo/ }) as HTMLButtonElement;

  it('labels the button from the history: nothing to undo, then the newest change', async () => {
    const shell = await renderShell({ plan: { ...emptyPlan(), blocks: [block('b1', 'Base')] } });
    expect(undoButton().disabled).toBe(true);
    expect(undoButton().getAttribute('title')).toBe('Nothing to undo');
    await act(async () => {
      await shell.actions.saveBlock(block('b2', 'Speed'));
    });
    expect(undoButton().disabled).toBe(false);
    expect(undoButton().textContent).toBe('Undo (1)');
    expect(undoButton().getAttribute('title')).toBe('Undo: change 1 (Ctrl+Z)');
    await userEvent.setup().click(undoButton());
    expect(shell.host.stored.plan.blocks.map((b) => b.id)).toEqual(['b1']);
  });

  it.each([
    ['Ctrl+Z', { ctrlKey: true }],
    ['Cmd+Z', { metaKey: true }],
  ])('%s outside a text field undoes; inside the feedback text it is left to the text', async (_name, modifier) => {
    const shell = await renderShell({ plan: { ...emptyPlan(), blocks: [block('b1', 'Base')] } });
    await act(async () => {
      await shell.actions.saveBlock({ ...block('b1', 'Base'), name: 'Base 2' });
    });
    await go('Settings');
    const feedback = await screen.findByRole('textbox', { name: 'What happened' });
    await act(async () => {
      fireEvent.keyDown(feedback, { key: 'z', ...modifier });
    });
    expect(undoButton().textContent).toBe('Undo (1)');

    await act(async () => {
      fireEvent.keyDown(screen.getByRole('button', { name: 'Dark' }), { key: 'Z', ...modifier });
    });
    expect(undoButton().textContent).toBe('Undo');
    expect(shell.host.stored.plan.blocks.map((b) => b.name)).toEqual(['Base']);
  });

  it('is not offered on the setup view, and Ctrl+Z does nothing there', async () => {
    const shell = await renderShell({ settings: { onboarded: 'again', plan_seeded: '1' } });
    expect(title()).toBe('Setup');
    expect(screen.queryByRole('button', { name: /^Undo/ })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Import activities' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Support Tarvolen' })).toBeNull();
    await act(async () => {
      await shell.actions.saveBlock(block('b2', 'Speed'));
    });
    await act(async () => {
      fireEvent.keyDown(document.body, { key: 'z', ctrlKey: true });
    });
    expect(shell.host.stored.plan.blocks.map((b) => b.id)).toEqual(['b2']);
  });
});

describe('theme', () => {
  it.each([
    ['light', false, 'light'],
    ['light', true, 'light'],
    ['system', true, 'dark'],
    ['system', false, 'light'],
    ['dark', false, 'dark'],
    ['blue', false, 'dark'],
    [undefined, false, 'dark'],
  ] as const)('setting %s with a dark system %s gives %s', (setting, systemDark, expected) => {
    expect(themeFor(setting, systemDark)).toBe(expected);
  });

  it('applies the stored theme at start and stores a new choice', async () => {
    const shell = await renderShell({ settings: { onboarded: '1', theme: 'light' } });
    expect(rootTheme()).toBe('light');
    await go('Settings');
    const user = userEvent.setup();
    expect((await screen.findByRole('button', { name: 'Light' })).getAttribute('aria-pressed')).toBe('true');
    await user.click(screen.getByRole('button', { name: 'Dark' }));
    expect(rootTheme()).toBe('dark');
    expect(shell.host.argsOf('set_setting')).toContainEqual({ key: 'theme', value: 'dark' });
  });

  it('reports a failed write, returns to the stored theme, and offers to report it', async () => {
    const shell = await renderShell({ settings: { onboarded: '1', theme: 'dark' } });
    await go('Settings');
    shell.host.failNext('set_setting', 'disk I/O error');
    await userEvent.setup().click(await screen.findByRole('button', { name: 'Light' }));

    const banner = screen.getByRole('alert');
    expect(within(banner).getByText('Could not save the appearance: disk I/O error')).toBeTruthy();
    expect(rootTheme()).toBe('dark');
    expect(screen.getByRole('button', { name: 'Dark' }).getAttribute('aria-pressed')).toBe('true');
  });
});

describe('start-up settings step', () => {
  it('writes the settings the core lists, in order, before anything is loaded', async () => {
    // The version was seen already, so the start-up tasks write nothing of their own.
    const shell = await renderShell({ settings: { plan_seeded: '1', theme: 'light', last_seen_version: '0.10.6' } }, {
      startupSettingWrites: ({ settings }) =>
        ok(settings.legacy_defaults_saved === '1' ? [] : [
          { key: 'hr_max', value: '190' },
          { key: 'legacy_defaults_saved', value: '1' },
        ]),
    });
    const names = shell.host.names();
    expect(names.slice(0, 3)).toEqual(['get_settings', 'set_setting', 'set_setting']);
    expect(shell.host.argsOf('set_setting')).toEqual([
      { key: 'hr_max', value: '190' },
      { key: 'legacy_defaults_saved', value: '1' },
    ]);
    expect(rootTheme()).toBe('light');
  });

  it('reports a failed write and still loads the stored data', async () => {
    const fake = fakeBridge({ settings: { onboarded: '1', theme: 'light' } }, {
      startupSettingWrites: () => ok([{ key: 'hr_max', value: '190' }]),
    });
    fake.host.failNext('set_setting', 'attempt to write a readonly database');
    await act(async () => {
      render(<Shell bridge={fake.bridge} />);
    });
    expect(screen.getByRole('alert').textContent).toContain('attempt to write a readonly database');
    expect(rootTheme()).toBe('light');
  });
});

describe('banners and feedback', () => {
  const withBanners = (info: string | null, error: string | null): ShellState => ({
    ...initialShellState,
    ui: { ...initialShellState.ui, info, error },
  });

  it('shows the information before the error, each dismissed with ×', async () => {
    await renderShell({}, {}, withBanners('Imported 3 activities.', 'no such table: setting'));
    const banners = document.querySelectorAll('.banner');
    expect([...banners].map((b) => b.getAttribute('role'))).toEqual(['status', 'alert']);
    const user = userEvent.setup();
    await user.click(within(screen.getByRole('status')).getByRole('button', { name: 'Dismiss' }));
    expect(screen.queryByText('Imported 3 activities.')).toBeNull();
    await user.click(within(screen.getByRole('alert')).getByRole('button', { name: 'Dismiss' }));
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('"Report this" makes the draft a bug report with the error each time; typed text survives leaving Settings', async () => {
    const shell = await renderShell();
    const user = userEvent.setup();
    const feedback = () => screen.getByRole('textbox', { name: 'What happened' }) as HTMLTextAreaElement;

    await go('Settings');
    await user.click(await screen.findByRole('button', { name: 'An idea' }));
    await user.type(screen.getByRole('textbox', { name: 'Title' }), 'Swims');
    await user.type(screen.getByRole('textbox', { name: 'The idea' }), 'The week view is great');
    await go('Season');
    await go('Settings');
    expect((await screen.findByRole('textbox', { name: 'The idea' }) as HTMLTextAreaElement).value).toBe(
      'The week view is great',
    );

    for (const error of ['first failure', 'second failure']) {
      await act(async () => {
        shell.host.failNext('list_fitness_tests', error);
        await shell.actions.reload();
      });
      await user.click(within(screen.getByRole('alert')).getByRole('button', { name: 'Report this' }));
      expect(screen.queryByRole('alert')).toBeNull();
      expect(title()).toBe('Settings');
      expect(feedback().value).toBe(`Tarvolen showed this error:\n${error}\n\nWhat I was doing: `);
      expect(screen.getByRole('button', { name: "Something doesn't work" }).getAttribute('aria-pressed')).toBe('true');
      expect((screen.getByRole('textbox', { name: 'Title' }) as HTMLInputElement).value).toBe('Swims');
    }
    // Typing a whole sentence key by key is slow on a busy machine.
  }, 20000);
});

describe('support button', () => {
  it.each([
    [{ onboarded: '1' }, true],
    [{ onboarded: '1', support_button: '1' }, true],
    [{ onboarded: '1', support_button: '0' }, false],
  ])('with settings %j is shown: %s', async (settings, shown) => {
    const shell = await renderShell({ settings });
    const button = screen.queryByRole('button', { name: 'Support Tarvolen' });
    expect(button !== null).toBe(shown);
    if (button) {
      await userEvent.setup().click(button);
      expect(shell.platform.opened).toEqual([{ op: 'openUrl', args: SUPPORT_URL }]);
    }
  });
});
