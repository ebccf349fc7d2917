import { useId, useState } from 'react';
import type { Settings } from '../../bridge';
import type { ShellActions } from '../../shell/actions';
import type { SettingsCalls } from '../../shell/settings_calls';
import { Card } from '../../widgets/Card';

const DISTANCES = ['5K', '10K', 'Half', 'Marathon'] as const;
const STRENGTH = [
  { value: 0, label: 'None' },
  { value: 1, label: '1' },
  { value: 2, label: '2' },
] as const;

interface Form {
  hrMax: string;
  refDistance: string;
  refTime: string;
  factor: string;
}

// The fields as the stored settings fill them; a stored time that is not whole
// seconds shows as an empty field.
function formOf(settings: Settings, calls: SettingsCalls): Form {
  const seconds = Number(settings.ref_time_s);
  const time = settings.ref_time_s && Number.isFinite(seconds) && seconds >= 0 ? calls.timeEntryText(seconds) : null;
  return {
    hrMax: settings.hr_max ?? '',
    refDistance: DISTANCES.find((d) => d === settings.ref_distance) ?? '5K',
    refTime: time?.ok ? time.value : '',
    factor: settings.shape_factor ?? '',
  };
}

interface Status {
  text: string;
  saved: boolean;
}

// "Athlete": the way back into the setup, the strength sessions (saved at once), and
// the maximum heart rate, reference result and calibration factor (saved together).
export function AthleteCard({
  settings,
  actions,
  calls,
}: {
  settings: Settings;
  actions: ShellActions;
  calls: SettingsCalls;
}) {
  const [form, setForm] = useState(() => formOf(settings, calls));
  const [status, setStatus] = useState<Status | null>(null);
  const [saving, setSaving] = useState(false);
  // Open from the start when a factor is set, so a set factor is never hidden.
  const [advanced, setAdvanced] = useState(Boolean(settings.shape_factor?.trim()));
  const ids = useId();
  const strength = calls.strengthPerWeek(settings);
  const edit = (fields: Partial<Form>) => {
    setForm((f) => ({ ...f, ...fields }));
    setStatus(null);
  };

  async function saveStrength(value: number) {
    const saved = await actions.saveSetting('gym_per_week', String(value), 'save the strength sessions');
    if (saved.ok) await actions.reload();
  }

  async function save() {
    const plan = calls.athleteCardSave(form);
    if (!plan.ok) {
      setStatus({ text: plan.error, saved: false });
      return;
    }
    setSaving(true);
    try {
      for (const write of plan.value.writes) {
        // A failed write is shown in the error banner and everything is reloaded.
        const saved = await actions.saveSetting(write.key, write.value, 'save the athlete settings');
        if (!saved.ok) return;
      }
      setStatus({ text: plan.value.message, saved: plan.value.reload });
      if (plan.value.reload) await actions.reload();
    } finally {
      setSaving(false);
    }
  }

  return (
    <Card title="Athlete">
      <p className="settings-text">
        New to Tarvolen, or setting it up for someone else?{' '}
        <button type="button" className="link-button" onClick={() => void actions.runSetupAgain()}>
          Run the setup again
        </button>
      </p>
      <div className="settings-field">
        <span className="settings-label" id={`${ids}-strength`}>
          Strength sessions per week
        </span>
        <div className="segmented" role="group" aria-labelledby={`${ids}-strength`}>
          {STRENGTH.map((s) => {
            const pressed = strength.ok && strength.value === s.value;
            return (
              <button
                key={s.value}
                type="button"
                className={pressed ? 'segment selected' : 'segment'}
                aria-pressed={pressed}
                onClick={() => void saveStrength(s.value)}
              >
                {s.label}
              </button>
            );
          })}
        </div>
        <span className="settings-note">
          Planned on Tuesday and Thursday, after the hard run, and left out in recovery, taper and race weeks.
        </span>
      </div>
      <form
        className="settings-form"
        onSubmit={(e) => {
          e.preventDefault();
          void save();
        }}
      >
        <label className="settings-field">
          <span className="settings-label">Max heart rate (bpm)</span>
          <input
            className="settings-input settings-input-narrow"
            type="number"
            min={100}
            max={240}
            value={form.hrMax}
            onChange={(e) => edit({ hrMax: e.target.value })}
          />
        </label>
        <div className="settings-field">
          <span className="settings-label" id={`${ids}-reference`}>
            Reference result for race estimates
          </span>
          <div className="settings-inline" role="group" aria-labelledby={`${ids}-reference`}>
            <select
              className="settings-input"
              aria-label="Reference distance"
              value={form.refDistance}
              onChange={(e) => edit({ refDistance: e.target.value })}
            >
              {DISTANCES.map((d) => (
                <option key={d} value={d}>
                  {d}
                </option>
              ))}
            </select>
            <input
              className="settings-input settings-input-narrow settings-time"
              aria-label="Reference time"
              placeholder="19:08"
              value={form.refTime}
              onChange={(e) => edit({ refTime: e.target.value })}
            />
          </div>
        </div>
        <details
          className="settings-advanced"
          open={advanced}
          onToggle={(e) => setAdvanced((e.target as HTMLDetailsElement).open)}
        >
          <summary>Advanced</summary>
          <label className="settings-field">
            <span className="settings-label">
              Running-fitness calibration factor (empty = automatic from your races and tests)
            </span>
            <input
              className="settings-input settings-input-narrow"
              inputMode="decimal"
              placeholder="automatic"
              value={form.factor}
              onChange={(e) => edit({ factor: e.target.value })}
            />
          </label>
        </details>
        <div className="settings-actions">
          <button type="submit" className="button button-primary" disabled={saving}>
            Save
          </button>
          {status && (
            <span className={status.saved ? 'settings-status' : 'settings-status tone-critical'} role="status">
              {status.text}
            </span>
          )}
        </div>
      </form>
    </Card>
  );
}
