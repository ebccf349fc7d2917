import type { WeekView } from '../../bridge';

export function KeySessions({ sessions, onOpen }: { sessions: WeekView['keySessions']; onOpen(id: string): void }) {
  if (sessions.length === 0) return null;
  return (
    <section className="card" aria-label="Key sessions">
      <h2 className="card-title">Key sessions</h2>
      <p className="muted card-subtitle">Click one to see its workout profile.</p>
      <ul className="key-sessions">
        {sessions.map((s) => (
          <li key={s.sessionId}>
            <button type="button" className="key-session" onClick={() => onOpen(s.sessionId)}>
              <span className="key-day">{s.weekday}</span>
              <span className="key-title">{s.title}</span>
              <span className="key-steps num">{s.steps}</span>
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
