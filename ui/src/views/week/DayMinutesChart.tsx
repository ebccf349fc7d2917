import type { WeekView } from '../../bridge';
import { useWidth } from './use_width';

type DayMinutes = WeekView['dayMinutes'];
const GROUPS = ['endurance', 'marathon', 'threshold', 'speed'] as const;
const CHART_H = 120;
const TOP = 20;
const BOTTOM = 20;

// "Running minutes per day, by what they train": one stacked column per day, a race
// as an outlined box; a click opens the day's main session.
export function DayMinutesChart({ data, onOpenSession }: { data: DayMinutes; onOpenSession(id: string): void }) {
  const [ref, width] = useWidth<HTMLDivElement>(420);
  const col = width / 7;
  const barW = Math.max(8, Math.min(36, col - 12));
  const scale = (m: number) => (m / data.scaleMax) * CHART_H;
  const summary = data.days.map((d) => `${d.label} ${d.totalText}`).join(', ');
  return (
    <div className="day-minutes" ref={ref}>
      <svg width={width} height={TOP + CHART_H + BOTTOM} role="img" aria-label={`Running minutes per day: ${summary}`}>
        {data.days.map((d, i) => {
          const x = i * col + (col - barW) / 2;
          let y = TOP + CHART_H;
          const main = d.mainSessionId;
          return (
            <g
              key={d.date}
              className={`day-col${main ? ' clickable' : ''}`}
              data-chart-day={d.date}
              onClick={() => main && onOpenSession(main)}
            >
              <title>{d.tooltip.join('\n')}</title>
              <rect className="strip-hit" x={i * col} y={0} width={col} height={TOP + CHART_H + BOTTOM} />
              {GROUPS.map((g) => {
                const h = scale(d.groups[g]);
                if (h <= 0) return null;
                y -= h;
                return <rect key={g} className={`group-bar group-${g}`} x={x} y={y} width={barW} height={h} />;
              })}
              {d.race !== null && (
                <g className="race-box">
                  <rect x={x} y={y - scale(d.race)} width={barW} height={scale(d.race)} />
                  <text x={i * col + col / 2} y={y - scale(d.race) / 2 + 4} textAnchor="middle">
                    Race
                  </text>
                </g>
              )}
              {d.total > 0 && (
                <text className="day-total num" x={i * col + col / 2} y={TOP + CHART_H - scale(d.total) - 6} textAnchor="middle">
                  {d.totalText}
                </text>
              )}
              <text className="day-label" x={i * col + col / 2} y={TOP + CHART_H + 16} textAnchor="middle">
                {d.label}
              </text>
            </g>
          );
        })}
      </svg>
    </div>
  );
}
