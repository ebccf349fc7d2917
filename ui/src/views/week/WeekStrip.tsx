import type { WeekView } from '../../bridge';
import { fitLabel } from './fit_label';
import { useWidth } from './use_width';

type Strip = WeekView['strip'];
const BANDS = ['easy', 'moderate', 'hard', 'unknown'] as const;
const CHART_H = 128;
const TOP = 24;
const NAMES_H = 24;

// "Running km, week by week, by intensity": done weeks solid, planned outlined, the
// shown week highlighted with its km, race weeks with "▲", the blocks underneath.
export function WeekStrip({ strip, onOpenWeek }: { strip: Strip; onOpenWeek(weekStart: string): void }) {
  const [ref, width] = useWidth<HTMLDivElement>(600);
  const n = strip.weeks.length;
  const col = width / Math.max(1, n);
  const barW = Math.max(6, Math.min(40, col - 8));
  const maxKm = Math.max(1, ...strip.weeks.map((w) => w.km));
  const height = TOP + CHART_H + NAMES_H;
  const summary = strip.weeks
    .map((w) => `${w.weekStart}: ${w.kmText} km ${w.done ? 'done' : 'planned'}`)
    .join('; ');

  return (
    <div className="week-strip" ref={ref}>
      <svg width={width} height={height} role="img" aria-label={`Running km by week: ${summary}`}>
        {strip.weeks.map((w, i) => {
          const x = i * col + (col - barW) / 2;
          const h = (w.km / maxKm) * CHART_H;
          const total = BANDS.reduce((s, b) => s + w.mix[b], 0);
          let y = TOP + CHART_H;
          return (
            <g
              key={w.weekStart}
              className={`strip-week${w.done ? ' done' : ' planned'}${w.current ? ' current' : ''}`}
              onClick={() => onOpenWeek(w.weekStart)}
            >
              <title>{w.tooltip.join('\n')}</title>
              {w.current && <rect className="strip-current" x={i * col + 1} y={0} width={col - 2} height={TOP + CHART_H} rx={6} />}
              <rect className="strip-hit" x={i * col} y={0} width={col} height={TOP + CHART_H} />
              {total > 0 && h > 0 ? (
                BANDS.map((b) => {
                  const part = (w.mix[b] / total) * h;
                  if (part <= 0) return null;
                  y -= part;
                  return <rect key={b} className={`strip-bar band-${b}`} x={x} y={y} width={barW} height={part} />;
                })
              ) : h > 0 ? (
                <rect className="strip-bar band-unknown" x={x} y={TOP + CHART_H - h} width={barW} height={h} />
              ) : null}
              {w.current && (
                <text className="strip-km num" x={i * col + col / 2} y={TOP + CHART_H - h - 6} textAnchor="middle">
                  {w.kmText}
                </text>
              )}
              {w.race && (
                <text className="strip-race" x={i * col + col / 2} y={14} textAnchor="middle">
                  ▲
                </text>
              )}
            </g>
          );
        })}
        {strip.blocks.map((b) => {
          const x = b.first * col + 2;
          const w = b.count * col - 4;
          return (
            <g key={`${b.blockId}-${b.first}`} className="strip-block">
              <line x1={x} x2={x + w} y1={TOP + CHART_H + 4} y2={TOP + CHART_H + 4} />
              <text x={x} y={TOP + CHART_H + 18}>
                {fitLabel(b.name, w)}
              </text>
            </g>
          );
        })}
      </svg>
      <ul className="legend strip-legend">
        <li>
          <span className="swatch band-easy" /> Easy
        </li>
        <li>
          <span className="swatch band-moderate" /> Moderate
        </li>
        <li>
          <span className="swatch band-hard" /> Hard
        </li>
        <li className="muted">· solid done, outlined planned</li>
      </ul>
    </div>
  );
}
