import { useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import type { WeekView } from '../../bridge';
import type { AddKind } from '../../shell/week_calls';

// A press becomes a drag after this much travel.
export const DRAG_THRESHOLD_PX = 6;

interface Press {
  sessionId: string;
  from: string;
  x: number;
  y: number;
  pointerId: number;
  dragging: boolean;
}

export interface DayGridProps {
  days: WeekView['days'];
  openSessionId: string | null;
  addKinds: AddKind[];
  onOpenSession(id: string): void;
  onOpenActivity(id: string): void;
  onMove(sessionId: string, date: string): void;
  onAdd(date: string, type: string): void;
}

function dayUnder(x: number, y: number): string | null {
  const el = document.elementFromPoint(x, y);
  return el?.closest<HTMLElement>('[data-day]')?.dataset.day ?? null;
}

// The seven day columns with their session cards (drag one to another day), what was
// done, and "+ Add".
export function DayGrid(p: DayGridProps) {
  const press = useRef<Press | null>(null);
  const justDragged = useRef(false);
  const [dragging, setDragging] = useState<string | null>(null);
  const [over, setOver] = useState<string | null>(null);
  const [menuDay, setMenuDay] = useState<string | null>(null);
  const { onMove } = p;

  useEffect(() => {
    function move(e: PointerEvent) {
      const pr = press.current;
      if (!pr || e.pointerId !== pr.pointerId) return;
      if (!pr.dragging && Math.hypot(e.clientX - pr.x, e.clientY - pr.y) < DRAG_THRESHOLD_PX) return;
      if (!pr.dragging) {
        pr.dragging = true;
        setDragging(pr.sessionId);
      }
      setOver(dayUnder(e.clientX, e.clientY));
    }
    function up(e: PointerEvent) {
      const pr = press.current;
      if (!pr || e.pointerId !== pr.pointerId) return;
      press.current = null;
      if (!pr.dragging) return;
      // The click a browser may fire for this release ends no drag; it comes before
      // any timer, so the mark lasts only for it.
      justDragged.current = true;
      setTimeout(() => (justDragged.current = false), 0);
      setDragging(null);
      setOver(null);
      const day = dayUnder(e.clientX, e.clientY);
      if (day && day !== pr.from) onMove(pr.sessionId, day);
    }
    function cancel() {
      press.current = null;
      setDragging(null);
      setOver(null);
    }
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
    window.addEventListener('pointercancel', cancel);
    return () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
      window.removeEventListener('pointercancel', cancel);
    };
  }, [onMove]);

  useEffect(() => {
    if (!menuDay) return;
    const close = (e: MouseEvent) => {
      if (!(e.target as Element).closest?.('.add-menu, .add-button')) setMenuDay(null);
    };
    document.addEventListener('mousedown', close);
    return () => document.removeEventListener('mousedown', close);
  }, [menuDay]);

  function pressed(e: ReactPointerEvent, sessionId: string, from: string) {
    if (e.button !== 0) return;
    justDragged.current = false;
    press.current = { sessionId, from, x: e.clientX, y: e.clientY, pointerId: e.pointerId, dragging: false };
  }

  return (
    <section className={`week-grid${dragging ? ' is-dragging' : ''}`} aria-label="Days">
      {p.days.map((d) => (
        <div
          key={d.date}
          data-day={d.date}
          className={`day-column${d.today ? ' today' : ''}${over === d.date ? ' drop-target' : ''}`}
          aria-current={d.today ? 'date' : undefined}
        >
          <div className="day-head">
            <span className="day-name">{d.weekday}</span>
            <span className="day-date num">{d.dateLabel}</span>
          </div>
          {d.rest && <p className="day-rest muted">Rest</p>}
          {d.sessions.map((s) => (
            <button
              key={s.id}
              type="button"
              data-session-id={s.id}
              className={`session-card accent-${s.accent}${p.openSessionId === s.id ? ' open' : ''}${dragging === s.id ? ' dragged' : ''}`}
              title="Click to see the session · drag to another day"
              onPointerDown={(e) => pressed(e, s.id, d.date)}
              onClick={() => {
                if (justDragged.current) {
                  justDragged.current = false;
                  return;
                }
                p.onOpenSession(s.id);
              }}
            >
              <span className="card-kind">
                {s.kind}
                {s.marked && (
                  <span className="card-mark" title="Changed by you" aria-label="Changed by you">
                    {' '}
                    ●
                  </span>
                )}
              </span>
              {s.title && <span className="card-title-text">{s.title}</span>}
              <span className="card-line num">{s.line}</span>
            </button>
          ))}
          {d.done.map((a) => (
            <button
              key={a.activityId}
              type="button"
              className="done-run num"
              data-activity-id={a.activityId}
              onClick={() => p.onOpenActivity(a.activityId)}
            >
              {a.text}
            </button>
          ))}
          <div className="add-wrap">
            <button
              type="button"
              className="add-button"
              aria-haspopup="menu"
              aria-expanded={menuDay === d.date}
              onClick={() => setMenuDay(menuDay === d.date ? null : d.date)}
            >
              + Add
            </button>
            {menuDay === d.date && (
              <ul
                className="add-menu"
                role="menu"
                aria-label={`Add a session on ${d.weekday}`}
                onKeyDown={(e) => {
                  if (e.key !== 'Escape') return;
                  e.stopPropagation();
                  setMenuDay(null);
                  e.currentTarget.closest('.add-wrap')?.querySelector<HTMLButtonElement>('.add-button')?.focus();
                }}
              >
                {p.addKinds.map((k) => (
                  <li key={k.type} role="none">
                    <button
                      type="button"
                      role="menuitem"
                      onClick={() => {
                        setMenuDay(null);
                        p.onAdd(d.date, k.type);
                      }}
                    >
                      {k.label}
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </div>
        </div>
      ))}
    </section>
  );
}
