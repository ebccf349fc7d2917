import { useMemo } from 'react';
import type { Block, Plan } from '../../bridge';
import type { MacroCalls } from '../../shell/macro_calls';

// Hours and minutes: "1 h 05 min", "45 min".
export function hoursAndMinutes(seconds: number): string {
  const minutes = Math.floor(seconds / 60 + 0.5);
  const h = Math.floor(minutes / 60);
  const m = minutes % 60;
  return h > 0 ? `${h} h ${String(m).padStart(2, '0')} min` : `${m} min`;
}

// The run block's typical week, generated with the block as edited: with `basis`, the
// draft as the editor last settled it.
export function TypicalWeek({
  draft,
  basis,
  macro,
}: {
  draft: Block;
  basis: { draft: Block; plan: Plan };
  macro: MacroCalls;
}) {
  const week = useMemo(() => {
    if (basis.draft.lane !== 'run') return null;
    // Asked again when the plan changes: the week reads the blocks around the draft.
    const w = macro.typicalWeek(basis.draft);
    return w.ok ? w.value : null;
  }, [macro, basis.plan, basis.draft]);
  if (draft.lane !== 'run' || !week) return null;
  return (
    <div className="typical-week">
      <p className="typical-week-title num">{`A typical week: week ${week.week}, ${week.km} km · ${week.runs} runs`}</p>
      <dl className="typical-days">
        {week.days.map((day) => (
          <div key={day.name} className="typical-day">
            <dt>{day.name}</dt>
            <dd>
              {day.sessions.length === 0
                ? 'rest'
                : day.sessions.map((s, i) => (
                    <span key={i} className="typical-session">
                      {s.title}
                      {s.durationS !== null ? <span className="muted num"> · {hoursAndMinutes(s.durationS)}</span> : null}
                    </span>
                  ))}
            </dd>
          </div>
        ))}
      </dl>
    </div>
  );
}
