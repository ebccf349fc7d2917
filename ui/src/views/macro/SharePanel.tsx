import { useMemo, useState } from 'react';
import type { Activity, FitnessTest, Plan, Result, Settings } from '../../bridge';
import type { ShellActions } from '../../shell/actions';
import type { MacroCalls } from '../../shell/macro_calls';
import type { ActivityMetrics } from '../../shell/metrics_backlog';
import type { MadeShareFile, ShareCalls } from '../../shell/share_calls';
import { DISTANCES } from './choices';
import { OpenedFile } from './ShareOpened';
import { readTime } from './times';

const TABS = [
  { id: 'plan', label: 'Send a plan' },
  { id: 'progress', label: 'Send my progress' },
  { id: 'open', label: 'Open a file' },
] as const;
type Tab = (typeof TABS)[number]['id'];

const PROGRESS_WEEKS = [4, 8, 12, 16, 26];
const PROGRESS_TEXT =
  'For your coach: per week the running km planned and done, number of runs, longest run and time per intensity (from your heart-rate zones); your 30′ tests, races and goals, current fitness, and your plan ahead. Not included: activity names, routes, heart-rate recordings or daily health data.';

// The panel's one line of messages: saved, refused, failed.
export interface ShareMessage {
  text: string;
  tone: 'good' | 'critical';
}

export interface ShareData {
  plan: Plan;
  today: string;
  // This week's Monday: the first week a plan file from the own plan covers.
  thisWeek: string;
  activities: Activity[] | null;
  metrics: Record<string, ActivityMetrics>;
  tests: FitnessTest[];
  settings: Settings;
}

// "Share plans": send a plan file (built from the library for an athlete, or cut
// from the own plan), send a progress file, or open a file received: a plan file's
// preview to accept as one undoable change, or a progress file's report. Files are
// made and read by the core and saved and read through the shell's dialogs.
export function SharePanel({
  data,
  macro,
  share,
  actions,
  onClose,
}: {
  data: ShareData;
  macro: MacroCalls;
  share: ShareCalls;
  actions: ShellActions;
  onClose(): void;
}) {
  const [tab, setTab] = useState<Tab>('plan');
  const [message, setMessage] = useState<ShareMessage | null>(null);
  const [busy, setBusy] = useState(false);

  // Saves a file the core made, or shows why it could not be made or saved.
  const save = async (kind: 'plan' | 'progress', made: Result<MadeShareFile>) => {
    if (!made.ok) {
      setMessage({ text: made.error, tone: 'critical' });
      return;
    }
    setBusy(true);
    try {
      const saved = await actions.saveShareFile(kind, made.value.text, made.value.fileName);
      if (!saved.ok) setMessage({ text: saved.error, tone: 'critical' });
      else if (saved.value !== null) setMessage({ text: made.value.message, tone: 'good' });
    } finally {
      setBusy(false);
    }
  };

  return (
    <section className="card share-panel" aria-labelledby="share-title">
      <div className="card-head">
        <div>
          <h3 className="card-title" id="share-title">
            Share plans
          </h3>
          <p className="muted card-subtitle">
            Plans travel as .tarvolen files: you send one, your athlete opens it in their Tarvolen. No account or server
            involved.
          </p>
        </div>
        <button type="button" className="button" onClick={onClose}>
          Close
        </button>
      </div>
      <div className="segmented share-tabs" role="tablist" aria-label="Share">
        {TABS.map((t) => (
          <button
            key={t.id}
            type="button"
            role="tab"
            id={`share-tab-${t.id}`}
            aria-selected={tab === t.id}
            aria-controls={`share-panel-${t.id}`}
            className={tab === t.id ? 'segment selected' : 'segment'}
            onClick={() => {
              // A message belongs to the tab it came from.
              if (t.id !== tab) setMessage(null);
              setTab(t.id);
            }}
          >
            {t.label}
          </button>
        ))}
      </div>
      <p className={`share-message${message ? ` tone-${message.tone}` : ''}`} role="status">
        {message?.text ?? ''}
      </p>
      {/* Every tab stays mounted: its fields, and an opened file, survive a look at another tab. */}
      <div role="tabpanel" id="share-panel-plan" aria-labelledby="share-tab-plan" hidden={tab !== 'plan'}>
        <SendPlan data={data} macro={macro} share={share} busy={busy} onSave={save} />
      </div>
      <div role="tabpanel" id="share-panel-progress" aria-labelledby="share-tab-progress" hidden={tab !== 'progress'}>
        <SendProgress data={data} share={share} busy={busy} onSave={save} />
      </div>
      <div role="tabpanel" id="share-panel-open" aria-labelledby="share-tab-open" hidden={tab !== 'open'}>
        <OpenFile data={data} macro={macro} share={share} actions={actions} onMessage={setMessage} />
      </div>
    </section>
  );
}

type Save = (kind: 'plan' | 'progress', made: Result<MadeShareFile>) => Promise<void>;

// A typed number, or nothing when the field is empty or does not read as one.
function typedNumber(text: string): number | undefined {
  if (text.trim() === '') return undefined;
  const n = Number(text);
  return Number.isFinite(n) ? n : undefined;
}

function SendPlan({
  data,
  macro,
  share,
  busy,
  onSave,
}: {
  data: ShareData;
  macro: MacroCalls;
  share: ShareCalls;
  busy: boolean;
  onSave: Save;
}) {
  const [source, setSource] = useState<'library' | 'mine'>('library');
  const [from, setFrom] = useState('');
  // For an athlete, from the library.
  const [raceName, setRaceName] = useState('');
  const [raceDate, setRaceDate] = useState('');
  const [distance, setDistance] = useState('half');
  const [targetTime, setTargetTime] = useState('');
  const [currentKm, setCurrentKm] = useState('30');
  const [weeks, setWeeks] = useState('16');
  const [peak, setPeak] = useState('');
  // From my plan.
  const [title, setTitle] = useState('My plan');
  const [firstWeek, setFirstWeek] = useState(data.thisWeek);
  const [lastWeek, setLastWeek] = useState(() => {
    const last = macro.addWeeks(data.thisWeek, 16);
    return last.ok ? last.value : data.thisWeek;
  });

  const goalTimeS = readTime(targetTime) ?? undefined;
  const athleteKm = typedNumber(currentKm);
  const suggestion = useMemo(() => {
    const s = macro.suggestPeak(distance, athleteKm, goalTimeS);
    return s.ok ? `${s.value.km} (suggested)` : '';
  }, [macro, distance, athleteKm, goalTimeS]);

  const make = (): Result<MadeShareFile> =>
    source === 'library'
      ? share.planFileFromLibrary(
          {
            from,
            raceName,
            raceDate,
            distance,
            targetTime,
            currentKm: athleteKm,
            weeks: typedNumber(weeks),
            peakKm: typedNumber(peak),
          },
          data.today,
          Date.now(),
        )
      : share.planFileFromPlan(data.plan, { from, title, firstWeek, lastWeek }, data.today);

  return (
    <div className="share-form">
      <div className="segmented" role="group" aria-label="Plan to send">
        <button
          type="button"
          className={source === 'library' ? 'segment selected' : 'segment'}
          aria-pressed={source === 'library'}
          onClick={() => setSource('library')}
        >
          For an athlete, from the library
        </button>
        <button
          type="button"
          className={source === 'mine' ? 'segment selected' : 'segment'}
          aria-pressed={source === 'mine'}
          onClick={() => setSource('mine')}
        >
          From my plan
        </button>
      </div>
      <div className="form-grid">
        <label className="field">
          <span>Your name</span>
          <input value={from} placeholder="Coach" onChange={(e) => setFrom(e.target.value)} />
        </label>
        {source === 'library' ? (
          <>
            <label className="field">
              <span>Athlete's race</span>
              <input value={raceName} onChange={(e) => setRaceName(e.target.value)} />
            </label>
            <label className="field">
              <span>Race date</span>
              <input type="date" value={raceDate} onChange={(e) => setRaceDate(e.target.value)} />
            </label>
            <label className="field">
              <span>Distance</span>
              <select value={distance} onChange={(e) => setDistance(e.target.value)}>
                {DISTANCES.map((d) => (
                  <option key={d.key} value={d.key}>
                    {d.label}
                  </option>
                ))}
              </select>
            </label>
            <label className="field">
              <span>Target time (optional)</span>
              <input value={targetTime} placeholder="1:55:00" onChange={(e) => setTargetTime(e.target.value)} />
            </label>
            <label className="field">
              <span>Athlete's km/week now</span>
              <input type="number" min={0} value={currentKm} onChange={(e) => setCurrentKm(e.target.value)} />
            </label>
            <label className="field">
              <span>Plan length (weeks)</span>
              <input type="number" min={10} max={24} value={weeks} onChange={(e) => setWeeks(e.target.value)} />
            </label>
            <label className="field">
              <span>Peak km/week (optional)</span>
              <input
                type="number"
                min={0}
                value={peak}
                placeholder={suggestion}
                onChange={(e) => setPeak(e.target.value)}
              />
            </label>
          </>
        ) : (
          <>
            <label className="field">
              <span>Title</span>
              <input value={title} onChange={(e) => setTitle(e.target.value)} />
            </label>
            <label className="field">
              <span>First week</span>
              <input type="date" value={firstWeek} onChange={(e) => e.target.value && setFirstWeek(e.target.value)} />
            </label>
            <label className="field">
              <span>Last week</span>
              <input type="date" value={lastWeek} onChange={(e) => e.target.value && setLastWeek(e.target.value)} />
            </label>
          </>
        )}
      </div>
      <div className="button-row">
        <button type="button" className="button button-primary" disabled={busy} onClick={() => void onSave('plan', make())}>
          Save the plan file…
        </button>
      </div>
    </div>
  );
}

function SendProgress({
  data,
  share,
  busy,
  onSave,
}: {
  data: ShareData;
  share: ShareCalls;
  busy: boolean;
  onSave: Save;
}) {
  const [athlete, setAthlete] = useState('');
  const [weeks, setWeeks] = useState(8);
  const loaded = data.activities !== null;
  const make = () =>
    share.progressFile(
      data.plan,
      {
        athlete,
        weeks,
        activities: data.activities,
        metrics: data.metrics,
        fitnessTests: data.tests,
        settings: data.settings,
      },
      data.today,
    );
  return (
    <div className="share-form">
      <p className="muted share-text">{PROGRESS_TEXT}</p>
      <div className="form-grid">
        <label className="field">
          <span>Your name</span>
          <input value={athlete} onChange={(e) => setAthlete(e.target.value)} />
        </label>
        <label className="field">
          <span>Weeks to include</span>
          <select value={String(weeks)} onChange={(e) => setWeeks(Number(e.target.value))}>
            {PROGRESS_WEEKS.map((n) => (
              <option key={n} value={String(n)}>
                {`last ${n} weeks`}
              </option>
            ))}
          </select>
        </label>
      </div>
      <div className="button-row">
        <button
          type="button"
          className="button button-primary"
          disabled={!loaded || busy}
          onClick={() => void onSave('progress', make())}
        >
          Save the progress file…
        </button>
      </div>
    </div>
  );
}

function OpenFile({
  data,
  macro,
  share,
  actions,
  onMessage,
}: {
  data: ShareData;
  macro: MacroCalls;
  share: ShareCalls;
  actions: ShellActions;
  onMessage(message: ShareMessage | null): void;
}) {
  // The opened file's text and the clock when it was opened (for the new ids). Its
  // preview is worked out against the plan and the activities as they are now, so
  // accepting always replaces what is on screen and the counts match the Checks panel.
  const [opened, setOpened] = useState<{ text: string; nowMs: number } | null>(null);
  const shown = useMemo(() => {
    if (!opened) return null;
    const read = share.open(opened.text, opened.nowMs);
    return read.ok ? read.value : null;
    // The workspace holds the plan, today and the activities the preview reads.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [share, data.plan, data.today, data.activities, opened]);

  const choose = async () => {
    const text = await actions.openShareFile();
    if (!text.ok) {
      onMessage({ text: text.error, tone: 'critical' });
      return;
    }
    if (text.value === null) return;
    const nowMs = Date.now();
    const read = share.open(text.value, nowMs);
    if (!read.ok) {
      onMessage({ text: read.error, tone: 'critical' });
      setOpened(null);
      return;
    }
    onMessage(null);
    setOpened({ text: text.value, nowMs });
  };

  const accept = async () => {
    if (shown?.kind !== 'plan') return;
    const { change, acceptedMessage } = shown.preview;
    setOpened(null);
    const applied = await actions.applyPlanChange(change);
    if (applied.ok) onMessage({ text: acceptedMessage, tone: 'good' });
  };

  return (
    <div className="share-form">
      <p className="muted share-text">A plan from your coach, or an athlete's progress.</p>
      <div className="button-row">
        <button type="button" className="button button-primary" onClick={() => void choose()}>
          Choose a .tarvolen file…
        </button>
      </div>
      {shown && (
        <OpenedFile
          opened={shown}
          formatDate={(d) => {
            const r = macro.formatDate(d);
            return r.ok ? r.value : d;
          }}
          onAccept={() => void accept()}
          onClose={() => setOpened(null)}
        />
      )}
    </div>
  );
}
