import { act, cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it } from 'vitest';
import { fail, ok, type Bridge, type Core, type Result } from '../bridge';
import type { Host, Settings } from '../bridge/host';
import type { Platform } from '../bridge/platform';
import { Shell } from './Shell';
import { themeFor } from './theme';
import { todayIso } from './today';

afterEach(cleanup);

// A host keeping settings in memory; `failNext` makes the next set_setting fail.
function memoryHost(stored: Settings) {
  const calls: Array<[string, unknown]> = [];
  let failNext: string | null = null;
  const host: Host = {
    call: async (name, args) => {
      calls.push([name, args]);
      if (name === 'get_settings') return ok({ ...stored }) as Result<never>;
      if (failNext !== null) {
        const error = failNext;
        failNext = null;
        return fail(error);
      }
      const { key, value } = args as { key: string; value: string };
      stored[key] = value;
      return ok(null) as Result<never>;
    },
  };
  return { host, calls, failSetting: (text: string) => (failNext = text) };
}

// Answers the start-up step with no writes and every calendar call with a Monday.
const calendarCore: Core = {
  call: <T,>(fn: string) => ok((fn === 'startupSettingWrites' ? [] : '2026-11-02') as T),
};

const noPlatform = {} as Platform;

async function renderShell(settings: Settings = {}, core: Core = calendarCore) {
  const memory = memoryHost(settings);
  const bridge: Bridge = { host: memory.host, core, platform: noPlatform };
  await act(async () => {
    render(<Shell bridge={bridge} />);
  });
  return memory;
}

const rootTheme = () => document.documentElement.dataset.theme;
const topBar = () => screen.getByRole('banner');

describe('navigation', () => {
  it('lists the six views in order and starts on Where I stand', async () => {
    await renderShell();
    const nav = screen.getByRole('navigation', { name: 'Views' });
    const labels = within(nav).getAllByRole('button').map((b) => b.textContent);
    expect(labels).toEqual(['Where I stand', 'Macro plan', 'Season', 'Week', 'Methods', 'Settings']);
    expect(within(nav).getByRole('button', { name: 'Where I stand' })).toHaveProperty('ariaCurrent', 'page');
    expect(topBar().textContent).toBe('Where I stand');
    expect(screen.getByText('Offline · data stays on this machine')).toBeTruthy();
  });

  it('marks the chosen view active; a click drops focus, the keyboard keeps it', async () => {
    await renderShell();
    const user = userEvent.setup();
    const nav = screen.getByRole('navigation', { name: 'Views' });

    await user.click(within(nav).getByRole('button', { name: 'Season' }));
    expect(topBar().textContent).toBe('Season');
    expect(within(nav).getByRole('button', { name: 'Season' }).getAttribute('aria-current')).toBe('page');
    expect(within(nav).getByRole('button', { name: 'Where I stand' }).getAttribute('aria-current')).toBeNull();
    expect(document.activeElement).toBe(document.body);

    const methods = within(nav).getByRole('button', { name: 'Methods' });
    methods.focus();
    await user.keyboard('{Enter}');
    expect(topBar().textContent).toBe('Methods');
    expect(document.activeElement).toBe(methods);
  });

  it('shows the week heading the core computed from today', async () => {
    const asked: Array<[string, object]> = [];
    const core: Core = {
      call: <T,>(fn: string, args: object = {}) => {
        if (fn === 'startupSettingWrites') return ok([] as T);
        asked.push([fn, args]);
        return ok((fn === 'weekStartOf' ? '2026-11-02' : '2 Nov 2026') as T);
      },
    };
    await renderShell({}, core);
    await userEvent.setup().click(screen.getByRole('button', { name: 'Week' }));
    expect(screen.getByRole('heading', { name: 'Week of 2 Nov 2026' })).toBeTruthy();
    expect(asked).toContainEqual(['weekStartOf', { date: todayIso() }]);
    expect(asked).toContainEqual(['formatDate', { date: '2026-11-02' }]);
  });

  it('shows the core error instead of a heading when the core fails', async () => {
    await renderShell({}, { call: <T,>() => fail<T>('unknown function weekStartOf') });
    await userEvent.setup().click(screen.getByRole('button', { name: 'Week' }));
    expect(screen.getByText(/This week could not be computed: unknown function weekStartOf/)).toBeTruthy();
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
    const { calls } = await renderShell({ theme: 'light' });
    expect(rootTheme()).toBe('light');
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: 'Settings' }));
    expect(screen.getByRole('radio', { name: 'Light' })).toHaveProperty('checked', true);

    await user.click(screen.getByRole('radio', { name: 'Dark' }));
    expect(rootTheme()).toBe('dark');
    expect(calls).toContainEqual(['set_setting', { key: 'theme', value: 'dark' }]);
  });

  it('reports a failed write, returns to the stored theme, and offers to report it', async () => {
    const memory = await renderShell({ theme: 'dark' });
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: 'Settings' }));
    memory.failSetting('disk I/O error');
    await user.click(screen.getByRole('radio', { name: 'Light' }));

    const banner = screen.getByRole('alert');
    expect(within(banner).getByText('Could not save the appearance: disk I/O error')).toBeTruthy();
    expect(rootTheme()).toBe('dark');
    expect(screen.getByRole('radio', { name: 'Dark' })).toHaveProperty('checked', true);

    await user.click(within(banner).getByRole('button', { name: 'Report this' }));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(topBar().textContent).toBe('Settings');
    expect((screen.getByRole('textbox', { name: 'Feedback' }) as HTMLTextAreaElement).value).toBe(
      'Tarvolen showed this error:\nCould not save the appearance: disk I/O error\n\nWhat I was doing: ',
    );
  });
});

describe('start-up settings step', () => {
  it('writes the settings the core lists, in order, before the settings are loaded', async () => {
    const core: Core = {
      call: <T,>(fn: string, args: object = {}) => {
        if (fn !== 'startupSettingWrites') return ok('2026-11-02' as T);
        const seeded = (args as { settings: Settings }).settings.plan_seeded === '1';
        const due = seeded ? [{ key: 'hr_max', value: '190' }, { key: 'legacy_defaults_saved', value: '1' }] : [];
        return ok(due as T);
      },
    };
    const memory = await renderShell({ plan_seeded: '1', theme: 'light' }, core);
    const writes = memory.calls.filter(([name]) => name === 'set_setting').map(([, args]) => args);
    expect(writes).toEqual([{ key: 'hr_max', value: '190' }, { key: 'legacy_defaults_saved', value: '1' }]);
    expect(memory.calls.at(-1)?.[0]).toBe('get_settings');
    expect(rootTheme()).toBe('light');
  });

  it('reports a failed write and still loads the stored settings', async () => {
    const core: Core = {
      call: <T,>(fn: string) => ok((fn === 'startupSettingWrites' ? [{ key: 'hr_max', value: '190' }] : '') as T),
    };
    const memory = memoryHost({ theme: 'light' });
    memory.failSetting('attempt to write a readonly database');
    await act(async () => {
      render(<Shell bridge={{ host: memory.host, core, platform: noPlatform }} />);
    });
    expect(screen.getByRole('alert').textContent).toContain('attempt to write a readonly database');
    expect(rootTheme()).toBe('light');
  });
});

describe('banners', () => {
  it('dismisses the information and the error banner with ×', async () => {
    const bridge: Bridge = {
      host: { call: async () => fail('no such table: setting') },
      core: calendarCore,
      platform: noPlatform,
    };
    await act(async () => {
      render(<Shell bridge={bridge} initial={{ info: 'Imported 3 activities.' }} />);
    });
    const user = userEvent.setup();
    expect(screen.getByRole('alert').textContent).toContain('no such table: setting');
    await user.click(within(screen.getByRole('status')).getByRole('button', { name: 'Dismiss' }));
    expect(screen.queryByRole('status')).toBeNull();
    await user.click(within(screen.getByRole('alert')).getByRole('button', { name: 'Dismiss' }));
    expect(screen.queryByRole('alert')).toBeNull();
  });
});
