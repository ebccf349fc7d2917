import { useMemo, useState, type MouseEvent } from 'react';
import type { ActivityDetail, TracePoint } from '../../../shell/session_calls';

type Chart = NonNullable<ActivityDetail['chart']>;

const W = 640;
const PACE_H = 130;
const HR_H = 80;
const GAP = 12;

// A polyline path that breaks where the value is missing.
function pathOf(points: TracePoint[], x: (p: TracePoint) => number, y: (p: TracePoint) => number | null): string {
  let d = '';
  let open = false;
  for (const p of points) {
    const v = y(p);
    if (v === null) {
      open = false;
      continue;
    }
    d += `${open ? 'L' : 'M'}${x(p).toFixed(1)},${v.toFixed(1)}`;
    open = true;
  }
  return d;
}

// "The run": pace (faster higher) and heart rate over distance, on the scales the
// core set; hovering shows the nearest trace point.
export function RunChart({ chart }: { chart: Chart }) {
  const points = chart.points;
  const maxKm = points.length > 0 ? points[points.length - 1].km || 1 : 1;
  const hrTop = PACE_H + GAP;
  const height = chart.hrScale ? hrTop + HR_H : PACE_H;
  const x = (p: TracePoint) => (p.km / maxKm) * W;
  const paths = useMemo(() => {
    const ps = chart.paceScale;
    const pace = ps
      ? pathOf(points, x, (p) => {
          if (p.pace === null) return null;
          const clamped = Math.min(ps.slow, Math.max(ps.fast, p.pace));
          return ((clamped - ps.fast) / (ps.slow - ps.fast || 1)) * PACE_H;
        })
      : '';
    const hs = chart.hrScale;
    const hr = hs
      ? pathOf(points, x, (p) => (p.hr === null ? null : hrTop + (1 - (p.hr - hs.lo) / (hs.hi - hs.lo || 1)) * HR_H))
      : '';
    return { pace, hr };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [chart]);
  const [hover, setHover] = useState<TracePoint | null>(null);

  const onMove = (e: MouseEvent<SVGSVGElement>) => {
    const box = e.currentTarget.getBoundingClientRect();
    const km = ((e.clientX - box.left) / box.width) * maxKm;
    let best = points[0];
    for (const p of points) if (Math.abs(p.km - km) < Math.abs(best.km - km)) best = p;
    setHover(best);
  };

  return (
    <figure className="run-chart">
      <figcaption>
        <strong>{chart.title}</strong>{' '}
        <span className="muted">
          {chart.subtitle.map((part, i) =>
            'swatch' in part ? <span key={i} className={`swatch swatch-${part.swatch}`} /> : <span key={i}>{part.text}</span>,
          )}
        </span>
      </figcaption>
      <svg
        viewBox={`0 0 ${W} ${height}`}
        role="img"
        aria-label={`${chart.title}: pace${chart.hrScale ? ' and heart rate' : ''} over ${maxKm.toFixed(1)} km`}
        onMouseMove={onMove}
        onMouseLeave={() => setHover(null)}
      >
        <rect x={0} y={0} width={W} height={PACE_H} className="chart-panel" />
        <path d={paths.pace} className="line-pace" />
        {chart.hrScale && (
          <>
            <rect x={0} y={hrTop} width={W} height={HR_H} className="chart-panel" />
            <path d={paths.hr} className="line-hr" />
          </>
        )}
        {hover && <line x1={x(hover)} x2={x(hover)} y1={0} y2={height} className="chart-cursor" />}
      </svg>
      {hover && (
        <div className="chart-tooltip" role="status">
          <strong>{hover.label}</strong>
          <div>
            Pace: <span className="mono">{hover.paceText}</span>
          </div>
          <div>
            Heart rate: <span className="mono">{hover.hrText}</span>
          </div>
        </div>
      )}
    </figure>
  );
}
