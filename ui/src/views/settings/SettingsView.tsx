import type { Settings } from '../../bridge';
import { Card } from '../../widgets/Card';
import type { ViewProps } from '../view_props';
import { UpdatesCard } from './updates/UpdatesCard';

const APPEARANCES = [
  { value: 'dark', label: 'Dark' },
  { value: 'light', label: 'Light' },
  { value: 'system', label: 'System' },
] as const;

// The stored choice as the radio group shows it; values other than the three read as dark.
function appearanceOf(settings: Settings | null): string {
  const theme = settings?.theme;
  return theme === 'light' || theme === 'system' ? theme : 'dark';
}

export function SettingsView(props: ViewProps) {
  const { state, actions } = props;
  const settings = state.settings.values;
  const current = appearanceOf(settings);
  return (
    <div className="stack">
      <Card title="Appearance">
        <fieldset className="segmented" disabled={settings === null}>
          <legend className="sr-only">Appearance</legend>
          {APPEARANCES.map((a) => (
            <label key={a.value} className={a.value === current ? 'segment selected' : 'segment'}>
              <input
                type="radio"
                name="appearance"
                value={a.value}
                checked={a.value === current}
                onChange={() => void actions.saveSetting('theme', a.value, 'save the appearance')}
              />
              {a.label}
            </label>
          ))}
        </fieldset>
      </Card>
      <Card title="Activities">
        <div className="button-row">
          <button type="button" className="button" onClick={() => void actions.importSnapshot()}>
            Import a Strava snapshot
          </button>
        </div>
      </Card>
      <UpdatesCard {...props} />
      <Card title="Feedback">
        {/* The draft lives in the shell, so it survives leaving Settings. */}
        <textarea
          className="feedback-text"
          aria-label="Feedback"
          rows={6}
          value={state.ui.feedback.text}
          onChange={(e) => actions.typeFeedback(e.target.value)}
        />
      </Card>
    </div>
  );
}
