import type { WeekView } from '../../bridge';
import { DayMinutesChart } from './DayMinutesChart';
import { WeekStrip } from './WeekStrip';
import { WhatItTrains } from './WhatItTrains';

// "This week in the plan": what the week is for, how it sits among its neighbours,
// and what its minutes train.
export function WeekOverview({
  page,
  onOpenWeek,
  onOpenSession,
}: {
  page: WeekView;
  onOpenWeek(weekStart: string): void;
  onOpenSession(id: string): void;
}) {
  const { overview } = page;
  return (
    <section className="card week-overview" aria-label="This week in the plan">
      <h2 className="card-title">This week in the plan</h2>
      <p className="week-insight">{overview.insight}</p>
      {overview.subtitle && <p className="muted card-subtitle">{overview.subtitle}</p>}
      {overview.banner && (
        <p className="week-banner" role="note">
          {overview.banner}
        </p>
      )}
      <h3 className="sub-title">Running km, week by week, by intensity</h3>
      <WeekStrip strip={page.strip} onOpenWeek={onOpenWeek} />
      <div className="overview-pair">
        <div>
          <h3 className="sub-title">Running minutes per day, by what they train</h3>
          <DayMinutesChart data={page.dayMinutes} onOpenSession={onOpenSession} />
        </div>
        <WhatItTrains trains={page.trains} />
      </div>
    </section>
  );
}
