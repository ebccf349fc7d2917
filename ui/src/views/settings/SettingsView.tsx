import type { Settings } from '../../bridge';
import type { FeedbackPrefill } from '../../shell/state';
import { Card } from '../../widgets/Card';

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

interface SettingsViewProps {
  settings: Settings | null;
  onAppearance: (value: string) => void;
  feedbackPrefill: FeedbackPrefill | null;
}

export function SettingsView({ settings, onAppearance, feedbackPrefill }: SettingsViewProps) {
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
                onChange={() => onAppearance(a.value)}
              />
              {a.label}
            </label>
          ))}
        </fieldset>
      </Card>
      {feedbackPrefill && (
        <Card title="Feedback">
          <textarea className="feedback-text" aria-label="Feedback" defaultValue={feedbackPrefill.text} rows={6} />
        </Card>
      )}
    </div>
  );
}
