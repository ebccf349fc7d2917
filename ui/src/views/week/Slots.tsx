import type { ViewProps } from '../view_props';

// Where the session panel, the week checks and the activity card go. These stand in
// for them until they are built, with the props those panels take.

export function SessionSlot({ sessionId, onClose }: { view: ViewProps; weekStart: string; sessionId: string; onClose(): void }) {
  return (
    <section className="card week-slot" aria-label="Session" data-slot="session">
      <div className="week-slot-head">
        <h2 className="card-title">Session</h2>
        <button type="button" className="button" onClick={onClose}>
          Close
        </button>
      </div>
      <p className="muted num">{sessionId}</p>
    </section>
  );
}

export function WeekChecksSlot(_props: { view: ViewProps; weekStart: string; onOpenSession(id: string): void }) {
  return (
    <section className="card week-slot" aria-label="Week checks" data-slot="checks">
      <h2 className="card-title">Week checks</h2>
    </section>
  );
}

export function ActivitySlot({ activityId, onClose }: { view: ViewProps; activityId: string; onClose(): void }) {
  return (
    <section className="card week-slot" aria-label="Activity" data-slot="activity">
      <div className="week-slot-head">
        <h2 className="card-title">Activity</h2>
        <button type="button" className="button" onClick={onClose}>
          Close
        </button>
      </div>
      <p className="muted num">{activityId}</p>
    </section>
  );
}
