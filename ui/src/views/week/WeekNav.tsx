import { DateField } from '../../widgets/DateField';

export interface WeekNavProps {
  heading: string;
  today: string;
  hasEdits: boolean;
  onPrevious(): void;
  onThisWeek(): void;
  onNext(): void;
  onGoTo(date: string): void;
  onSeason(): void;
  onReset(): void;
}

// The week's heading and the ways to another week.
export function WeekNav(p: WeekNavProps) {
  return (
    <div className="week-nav">
      <h2 className="week-heading num">Week of {p.heading}</h2>
      <div className="week-nav-controls">
        <button type="button" className="button" aria-label="Previous week" onClick={p.onPrevious}>
          ←
        </button>
        <button type="button" className="button" onClick={p.onThisWeek}>
          This week
        </button>
        <button type="button" className="button" aria-label="Next week" onClick={p.onNext}>
          →
        </button>
        <label className="week-goto">
          <span className="muted">Go to week</span>
          <DateField value={null} label="Go to week" today={p.today} onChange={p.onGoTo} />
        </label>
        <button type="button" className="button" title="See this week in the season view" onClick={p.onSeason}>
          Season ↗
        </button>
        {p.hasEdits && (
          <button type="button" className="button" title="Drop all your changes to this week" onClick={p.onReset}>
            Reset week
          </button>
        )}
      </div>
    </div>
  );
}
