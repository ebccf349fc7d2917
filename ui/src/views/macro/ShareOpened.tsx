import type { OpenedShareFile, PlanFilePreview, ProgressReport } from '../../shell/share_calls';
import { formatTime, oneDecimal } from './times';

const SEVERITY_TONE: Record<string, string> = { critical: 'critical', warning: 'warning', info: 'info' };

// An opened share file: a plan file's preview with "Accept this plan" and "Cancel",
// or a progress file's report with "Close".
export function OpenedFile({
  opened,
  formatDate,
  onAccept,
  onClose,
}: {
  opened: OpenedShareFile;
  formatDate(date: string): string;
  onAccept(): void;
  onClose(): void;
}) {
  return opened.kind === 'plan' ? (
    <PlanPreview preview={opened.preview} formatDate={formatDate} onAccept={onAccept} onCancel={onClose} />
  ) : (
    <ProgressReportView report={opened.report} formatDate={formatDate} onClose={onClose} />
  );
}

function Lines({ title, lines }: { title: string; lines: string[] }) {
  return (
    <div className="share-lines">
      <h5 className="share-lines-title">{title}</h5>
      {lines.length === 0 ? (
        <p className="muted">–</p>
      ) : (
        <ul>
          {lines.map((line, i) => (
            <li key={i}>{line}</li>
          ))}
        </ul>
      )}
    </div>
  );
}

const counts = (c: { mustFix: number; warnings: number }) =>
  `${c.mustFix} must fix · ${c.warnings} ${c.warnings === 1 ? 'warning' : 'warnings'}`;

function PlanPreview({
  preview: p,
  formatDate,
  onAccept,
  onCancel,
}: {
  preview: PlanFilePreview;
  formatDate(date: string): string;
  onAccept(): void;
  onCancel(): void;
}) {
  return (
    <div className="share-opened" aria-label={`Plan file: ${p.title}`}>
      <h4 className="share-opened-title">{p.title}</h4>
      <p className="muted">
        {p.from ? `From ${p.from} · ` : ''}
        {`made ${formatDate(p.exportedAt)}`}
      </p>
      <p>{p.rangeText}</p>
      <div className="share-columns">
        <Lines title="Adds" lines={p.adds} />
        <Lines title="Removes" lines={p.removes} />
        <Lines title="Shortens" lines={p.shortens} />
      </div>
      <p className="num">{`Checks now: ${counts(p.now)}. After accepting: ${counts(p.after)}.`}</p>
      {p.otherLines.length > 0 && (
        <ul className="share-other">
          {p.otherLines.map((line, i) => (
            <li key={i}>{line}</li>
          ))}
        </ul>
      )}
      <div className="share-lines">
        <h5 className="share-lines-title">Hand-over</h5>
        <ul>
          {p.handoverLines.map((line, i) => (
            <li key={i} className={p.handover[i] ? `tone-${SEVERITY_TONE[p.handover[i].severity] ?? 'info'}` : ''}>
              {line}
            </li>
          ))}
        </ul>
      </div>
      <div className="button-row">
        <button type="button" className="button button-primary" onClick={onAccept}>
          Accept this plan
        </button>
        <button type="button" className="button" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </div>
  );
}

const km = (value: number) => `${oneDecimal(value)} km`;
const orDash = (value: number | null, shown: (v: number) => string) => (value === null ? '–' : shown(value));

function ProgressReportView({
  report: r,
  formatDate,
  onClose,
}: {
  report: ProgressReport;
  formatDate(date: string): string;
  onClose(): void;
}) {
  return (
    <div className="share-opened" aria-label={`Progress of ${r.athlete || 'an athlete'}`}>
      <h4 className="share-opened-title">{r.athlete ? `Progress of ${r.athlete}` : 'Progress'}</h4>
      <p className="muted">{`Weeks of ${formatDate(r.from)} to ${formatDate(r.to)} · made ${formatDate(r.exportedAt)}`}</p>
      <p className="num">
        {`Planned ${r.plannedKm} km, done ${r.doneKm} km: ${r.done}. ` +
          `${r.weeksReached} of ${r.weeksPlanned} planned weeks reached 80 % of their plan.`}
      </p>
      <div className="share-table-wrap">
        <table className="table share-report">
          <caption className="table-caption">Weeks</caption>
          <thead>
            <tr>
              <th scope="col">Week</th>
              <th scope="col">Block</th>
              <th scope="col" className="num">Planned</th>
              <th scope="col" className="num">Done</th>
              <th scope="col">
                <span className="sr-only">Done against planned</span>
              </th>
              <th scope="col" className="num">Runs</th>
              <th scope="col" className="num">Longest</th>
              <th scope="col" className="num" title="Minutes easy · moderate · hard · without heart rate">
                Intensity (min)
              </th>
            </tr>
          </thead>
          <tbody>
            {r.weeks.map((w) => (
              <tr key={w.weekStart}>
                <td className="num">{formatDate(w.weekStart)}</td>
                <td>{w.block ?? '–'}</td>
                <td className="num">{w.plannedKm}</td>
                <td className="num">{oneDecimal(w.doneKm)}</td>
                <td>
                  <span className="share-bar" aria-hidden="true">
                    <span style={{ width: `${Math.min(100, w.donePct ?? 0)}%` }} />
                  </span>
                </td>
                <td className="num">{w.runs}</td>
                <td className="num">{km(w.longestRunKm)}</td>
                <td className="num">{`${w.mix.easy} · ${w.mix.moderate} · ${w.mix.hard} · ${w.mix.unknown}`}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <div className="share-columns">
        <Lines
          title="Tests"
          lines={r.tests.map(
            (t) =>
              `${formatDate(t.date)}: ${km(t.distanceM / 1000)} in ${formatTime(t.durationS)}` +
              `, LTHR ${orDash(t.lthr, String)}, VDOT ${oneDecimal(t.vdot)}`,
          )}
        />
        <Lines
          title="Races"
          lines={r.races.map(
            (race) =>
              `${race.name} · ${formatDate(race.date)}` +
              (race.resultTimeS !== null ? ` · result ${formatTime(race.resultTimeS)}` : '') +
              (race.targetTimeS !== null ? ` · target ${formatTime(race.targetTimeS)}` : ''),
          )}
        />
        <Lines
          title="Plan ahead"
          lines={r.ahead.map(
            (b) => `${b.name} · ${b.weeks} weeks from ${formatDate(b.startWeek)} · ${b.startKm}→${b.peakKm} km`,
          )}
        />
      </div>
      <p className="num">
        {`Fitness: VDOT ${oneDecimal(r.fitness.vdot)} (${r.fitness.basis}); ` +
          `5K ${formatTime(r.fitness.fiveKS)}, marathon ${formatTime(r.fitness.marathonS)}.`}
      </p>
      <div className="button-row">
        <button type="button" className="button" onClick={onClose}>
          Close
        </button>
      </div>
    </div>
  );
}
