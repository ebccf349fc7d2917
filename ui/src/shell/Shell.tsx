import { useCallback, useEffect, useReducer } from 'react';
import type { Bridge } from '../bridge';
import { MacroView } from '../views/macro/MacroView';
import { MethodsView } from '../views/methods/MethodsView';
import { SeasonView } from '../views/season/SeasonView';
import { SettingsView } from '../views/settings/SettingsView';
import { StandingView } from '../views/standing/StandingView';
import { WeekView } from '../views/week/WeekView';
import { Banners } from './Banners';
import { viewLabel } from './navigation';
import { Sidebar } from './Sidebar';
import { runStartupSettingsStep } from './startup';
import { initialShellState, shellReducer, type ShellState } from './state';
import { useDocumentTheme } from './theme';
import { todayIso } from './today';
import { TopBar } from './TopBar';

export function Shell({ bridge, initial }: { bridge: Bridge; initial?: Partial<ShellState> }) {
  const [state, dispatch] = useReducer(shellReducer, { ...initialShellState, ...initial });

  const loadSettings = useCallback(async () => {
    // A failed start-up step is reported; the stored settings are still loaded.
    const step = await runStartupSettingsStep(bridge);
    if (!step.ok) dispatch({ type: 'showError', text: step.error });
    const reply = await bridge.host.call('get_settings', {});
    if (reply.ok) dispatch({ type: 'settingsLoaded', settings: reply.value });
    else dispatch({ type: 'showError', text: reply.error });
  }, [bridge]);

  useEffect(() => {
    void loadSettings();
  }, [loadSettings]);

  useDocumentTheme(state.settings?.theme);

  // Applied at once, then stored; a failed write is reported and the stored state reloaded.
  const saveSetting = useCallback(
    async (key: string, value: string, what: string) => {
      dispatch({ type: 'settingChanged', key, value });
      const reply = await bridge.host.call('set_setting', { key, value });
      if (!reply.ok) {
        dispatch({ type: 'showError', text: `Could not ${what}: ${reply.error}` });
        await loadSettings();
      }
    },
    [bridge, loadSettings],
  );

  const view = (() => {
    switch (state.view) {
      case 'standing':
        return <StandingView />;
      case 'macro':
        return <MacroView />;
      case 'season':
        return <SeasonView />;
      case 'week':
        return <WeekView core={bridge.core} today={todayIso()} />;
      case 'methods':
        return <MethodsView />;
      case 'settings':
        return (
          <SettingsView
            settings={state.settings}
            feedbackPrefill={state.feedbackPrefill}
            onAppearance={(value) => void saveSetting('theme', value, 'save the appearance')}
          />
        );
      case 'setup':
        return null;
    }
  })();

  return (
    <div className="shell">
      <Sidebar current={state.view} onNavigate={(v) => dispatch({ type: 'navigate', view: v })} />
      <main className="main">
        <TopBar title={viewLabel(state.view)} />
        <Banners
          info={state.info}
          error={state.error}
          onDismissInfo={() => dispatch({ type: 'dismissInfo' })}
          onDismissError={() => dispatch({ type: 'dismissError' })}
          onReport={() => dispatch({ type: 'reportError' })}
        />
        <div className="view">{view}</div>
      </main>
    </div>
  );
}
