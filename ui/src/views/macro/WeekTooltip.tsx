import type { Block } from '../../bridge';
import type { LaneWeek, WeekActual } from '../../shell/macro_calls';

const TIP_WIDTH = 240;

// The hovered week: its plan in both lanes and, for past weeks with data, what was
// actually done.
export function WeekTooltip(p: {
  x: number;
  y: number;
  width: number;
  weekStart: string;
  run: LaneWeek;
  ride: LaneWeek;
  actual: WeekActual | undefined;
  today: string;
  blocks: Block[];
  formatDate: (d: string) => string;
}) {
  const nameOf = (id: string | null) => p.blocks.find((b) => b.id === id);
  const runBlock = nameOf(p.run.blockId);
  const rideBlock = nameOf(p.ride.blockId);
  const past = p.weekStart <= p.today;
  // Beside the week, on whichever side has room.
  const left = p.x + 8 + TIP_WIDTH > p.width ? p.x - TIP_WIDTH - 8 : p.x + 8;
  return (
    <div className="tl-tooltip" role="tooltip" style={{ left: Math.max(0, left), top: Math.max(0, p.y + 12) }}>
      <strong>Week of {p.formatDate(p.weekStart)}</strong>
      <span className="tl-tip-row">
        <span>Running plan</span>
        <span className="num">{runBlock ? `${p.run.km} km` : '—'}</span>
      </span>
      {runBlock && p.run.weekIndex !== null && (
        <span className="muted">
          {`${runBlock.name}, week ${p.run.weekIndex + 1}/${runBlock.weeks}`}
          {p.run.overridden ? ' (edited)' : ''}
        </span>
      )}
      <span className="tl-tip-row">
        <span>Cycling plan</span>
        <span className="num">{`${p.ride.km} km`}</span>
      </span>
      {(p.ride.baselineKm > 0 || rideBlock) && (
        <span className="muted">
          {`commute ${p.ride.baselineKm}`}
          {rideBlock ? ` + ${rideBlock.name} ${p.ride.blockKm}` : ''}
        </span>
      )}
      {past && p.actual && (
        <>
          <span className="tl-tip-row">
            <span>Running actual</span>
            <span className="num">{`${p.actual.runKm} km`}</span>
          </span>
          <span className="tl-tip-row">
            <span>Cycling actual</span>
            <span className="num">{`${p.actual.rideKm} km`}</span>
          </span>
        </>
      )}
    </div>
  );
}
