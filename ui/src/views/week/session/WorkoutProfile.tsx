import { useState } from 'react';

// The workout profile as the core lays it out: one bar per step, its width the step's
// time or distance, its height the speed of its pace range (solid to the slow end, a
// paler cap to the fast end).
export interface Profile {
  title: { text: string };
  subtitle: ({ text: string } | { swatch: 'quality' | 'context' })[];
  switch: { axis: 'time' | 'distance'; label: string }[];
  unit: string;
  end: number;
  scale: { min: number; max: number };
  bars: {
    index: number;
    x: number;
    width: number;
    solid: number;
    cap: number;
    role: 'quality' | 'context';
    label: string[] | null;
    tooltip: { title: string; zone: string; pace: string; rows: { label: string; value: string }[] };
  }[];
}

const W = 560;
const H = 150;
const LABEL_SPACE = 28;

export function WorkoutProfile({
  profile,
  axis,
  onAxis,
}: {
  profile: Profile;
  axis: 'time' | 'distance';
  onAxis(axis: 'time' | 'distance'): void;
}) {
  const [hover, setHover] = useState<number | null>(null);
  const span = profile.scale.max - profile.scale.min || 1;
  const x = (v: number) => (profile.end > 0 ? (v / profile.end) * W : 0);
  const y = (speed: number) => LABEL_SPACE + (H - LABEL_SPACE) * (1 - (speed - profile.scale.min) / span);
  const shown = hover === null ? null : profile.bars[hover];
  return (
    <figure className="profile-chart">
      <figcaption>
        <strong>{profile.title.text}</strong>{' '}
        <span className="muted">
          {profile.subtitle.map((part, i) =>
            'swatch' in part ? <span key={i} className={`swatch swatch-${part.swatch}`} /> : <span key={i}>{part.text}</span>,
          )}
        </span>
        <span className="segmented" role="group" aria-label="Horizontal axis">
          {profile.switch.map((s) => (
            <button
              key={s.axis}
              type="button"
              className={`segment${s.axis === axis ? ' selected' : ''}`}
              aria-pressed={s.axis === axis}
              onClick={() => onAxis(s.axis)}
            >
              {s.label}
            </button>
          ))}
        </span>
      </figcaption>
      <svg viewBox={`0 0 ${W} ${H}`} role="img" aria-label={`${profile.title.text}: ${profile.bars.length} steps`}>
        {profile.bars.map((b, i) => (
          <g key={b.index} className={`profile-bar role-${b.role}`} onMouseEnter={() => setHover(i)} onMouseLeave={() => setHover(null)}>
            <rect x={x(b.x)} width={Math.max(1, x(b.width) - 1)} y={y(b.solid)} height={H - y(b.solid)} className="solid" />
            <rect x={x(b.x)} width={Math.max(1, x(b.width) - 1)} y={y(b.cap)} height={Math.max(0, y(b.solid) - y(b.cap))} className="cap" />
            {b.label && (
              <text x={x(b.x) + 2} y={y(b.cap) - 14} className="profile-label">
                <tspan>{b.label[0]}</tspan>
                <tspan x={x(b.x) + 2} dy={11}>
                  {b.label[1]}
                </tspan>
              </text>
            )}
          </g>
        ))}
      </svg>
      {shown && (
        <div className="chart-tooltip" role="status">
          <strong>{shown.tooltip.title}</strong>
          <div>
            {shown.tooltip.zone} · <span className="mono">{shown.tooltip.pace}</span>
          </div>
          {shown.tooltip.rows.map((r) => (
            <div key={r.label}>
              {r.label}: <span className="mono">{r.value}</span>
            </div>
          ))}
        </div>
      )}
    </figure>
  );
}
