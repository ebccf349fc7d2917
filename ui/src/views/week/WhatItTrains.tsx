import type { WeekView } from '../../bridge';

export function WhatItTrains({ trains }: { trains: WeekView['trains'] }) {
  return (
    <div className="what-it-trains">
      <h3 className="sub-title">What it trains</h3>
      {trains.empty && <p className="muted">{trains.empty}</p>}
      <ul className="trains-rows">
        {trains.rows.map((r) => (
          <li key={r.group} className={r.main ? 'main' : ''}>
            <div className="trains-head">
              <span className="trains-name">{r.name}</span>
              <span className="num muted">{r.time}</span>
            </div>
            <div className="trains-track">
              <div className={`trains-bar group-${r.group}`} style={{ width: `${r.relative * 100}%` }} />
            </div>
            <p className="trains-desc muted">{r.description}</p>
          </li>
        ))}
      </ul>
      {trains.foot && <p className="trains-foot muted num">{trains.foot}</p>}
    </div>
  );
}
