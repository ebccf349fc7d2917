import type { Settings } from '../../bridge';
import type { ShellActions } from '../../shell/actions';
import { Card } from '../../widgets/Card';

const APPEARANCES = [
  { value: 'dark', label: 'Dark' },
  { value: 'light', label: 'Light' },
  { value: 'system', label: 'Follow the system' },
] as const;

// The stored choice as the buttons show it; values other than the three read as dark.
function appearanceOf(settings: Settings): string {
  const theme = settings.theme;
  return theme === 'light' || theme === 'system' ? theme : 'dark';
}

export function AppearanceCard({ settings, actions }: { settings: Settings; actions: ShellActions }) {
  const current = appearanceOf(settings);
  return (
    <Card title="Appearance">
      <div className="segmented" role="group" aria-label="Appearance">
        {APPEARANCES.map((a) => (
          <button
            key={a.value}
            type="button"
            className={a.value === current ? 'segment selected' : 'segment'}
            aria-pressed={a.value === current}
            onClick={() => void actions.saveSetting('theme', a.value, 'save the appearance')}
          >
            {a.label}
          </button>
        ))}
      </div>
    </Card>
  );
}
