import { useEffect, useId, useRef, useState, type KeyboardEvent } from 'react';
import { displayDate, isoOf, monthGrid, parseDateText } from './date_text';
import '../styles/date_field.css';

const MONTHS = [
  'January',
  'February',
  'March',
  'April',
  'May',
  'June',
  'July',
  'August',
  'September',
  'October',
  'November',
  'December',
];
const WEEKDAYS = ['Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa', 'Su'];
const FIRST_YEAR = 1930;

export interface DateFieldProps {
  // The field's date (ISO), or null for none.
  value: string | null;
  // Called with every date typed or picked (never one after `max`).
  onChange(iso: string): void;
  // The accessible name of the text field.
  label: string;
  // Today by the computer's local date (ISO).
  today: string;
  max?: string;
  id?: string;
}

const ym = (iso: string) => ({ year: Number(iso.slice(0, 4)), month: Number(iso.slice(5, 7)) });

// A text field for a date with a calendar dialog beside it. Typed text is read as
// year-month-day or day/month/year (see parseDateText); leaving the field writes a
// valid date back as dd/mm/yyyy.
export function DateField({ value, onChange, label, today, max, id }: DateFieldProps) {
  const [text, setText] = useState(value ? displayDate(value) : '');
  const [open, setOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const typing = useRef(false);

  // A date set from outside replaces the text unless the user is typing it.
  useEffect(() => {
    if (!typing.current) setText(value ? displayDate(value) : '');
  }, [value]);

  const parsed = parseDateText(text);
  const usable = parsed !== null && (!max || parsed <= max);
  const invalid = text.trim() !== '' && !usable;

  function typed(next: string) {
    setText(next);
    const date = parseDateText(next);
    if (date && (!max || date <= max)) onChange(date);
  }

  return (
    <span className="date-field">
      <input
        id={id}
        className="date-input num"
        type="text"
        inputMode="numeric"
        placeholder="dd/mm/yyyy"
        aria-label={label}
        aria-invalid={invalid}
        value={text}
        onFocus={() => (typing.current = true)}
        onChange={(e) => typed(e.target.value)}
        onBlur={() => {
          typing.current = false;
          if (usable && parsed) setText(displayDate(parsed));
        }}
      />
      <button
        ref={button}
        type="button"
        className="button date-open"
        aria-label="Open calendar"
        title="Open calendar"
        aria-haspopup="dialog"
        aria-expanded={open}
        onClick={() => setOpen((o) => !o)}
      >
        <span aria-hidden="true">▦</span>
      </button>
      {open && (
        <CalendarDialog
          selected={usable ? parsed : value}
          today={today}
          max={max}
          onPick={(iso) => {
            setOpen(false);
            typing.current = false;
            setText(displayDate(iso));
            onChange(iso);
            button.current?.focus();
          }}
          onClose={() => {
            setOpen(false);
            button.current?.focus();
          }}
          anchor={button.current}
        />
      )}
    </span>
  );
}

interface CalendarProps {
  selected: string | null;
  today: string;
  max?: string;
  onPick(iso: string): void;
  onClose(): void;
  anchor: HTMLElement | null;
}

function startMonth(selected: string | null, today: string, max?: string) {
  if (selected) return ym(selected);
  if (max && max < today) return ym(max);
  return ym(today);
}

function CalendarDialog({ selected, today, max, onPick, onClose, anchor }: CalendarProps) {
  const [shown, setShown] = useState(() => startMonth(selected, today, max));
  const dialog = useRef<HTMLDivElement>(null);
  const titleId = useId();
  const maxYear = max ? ym(max).year : ym(today).year + 6;
  const years: number[] = [];
  for (let y = maxYear; y >= Math.min(FIRST_YEAR, shown.year); y--) years.push(y);
  const atMax = max ? shown.year * 12 + shown.month >= ym(max).year * 12 + ym(max).month : false;
  const grid = monthGrid(shown.year, shown.month);

  useEffect(() => {
    // Focus the selected day, or the first day of the month.
    const want = selected ?? isoOf(shown.year, shown.month, 1);
    const target =
      dialog.current?.querySelector<HTMLButtonElement>(`button[data-iso="${want}"]:not(:disabled)`) ??
      dialog.current?.querySelector<HTMLButtonElement>('button.cal-day:not(:disabled)');
    target?.focus();
    // Only on opening.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  useEffect(() => {
    const press = (e: MouseEvent) => {
      const t = e.target as Node;
      if (dialog.current?.contains(t) || anchor?.contains(t)) return;
      onClose();
    };
    document.addEventListener('mousedown', press);
    return () => document.removeEventListener('mousedown', press);
  }, [onClose, anchor]);

  const step = (months: number) =>
    setShown((s) => {
      const n = s.year * 12 + (s.month - 1) + months;
      return { year: Math.floor(n / 12), month: (n % 12) + 1 };
    });

  function keys(e: KeyboardEvent<HTMLDivElement>) {
    if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      onClose();
      return;
    }
    const moves: Record<string, number> = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -7, ArrowDown: 7 };
    const iso = (e.target as HTMLElement).dataset?.iso;
    if (!iso || !(e.key in moves)) return;
    e.preventDefault();
    const d = new Date(`${iso}T00:00:00Z`);
    d.setUTCDate(d.getUTCDate() + moves[e.key]);
    const next = isoOf(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate());
    const n = ym(next);
    if (n.year !== shown.year || n.month !== shown.month) setShown(n);
    requestAnimationFrame(() =>
      dialog.current?.querySelector<HTMLButtonElement>(`button[data-iso="${next}"]`)?.focus(),
    );
  }

  return (
    <div ref={dialog} className="calendar" role="dialog" aria-modal="false" aria-labelledby={titleId} onKeyDown={keys}>
      <span id={titleId} className="sr-only">
        Choose a date
      </span>
      <div className="cal-head">
        <button type="button" className="button cal-step" aria-label="Previous month" onClick={() => step(-1)}>
          ‹
        </button>
        <select
          aria-label="Month"
          value={shown.month}
          onChange={(e) => setShown((s) => ({ ...s, month: Number(e.target.value) }))}
        >
          {MONTHS.map((m, i) => (
            <option key={m} value={i + 1}>
              {m}
            </option>
          ))}
        </select>
        <select
          aria-label="Year"
          value={shown.year}
          onChange={(e) => setShown((s) => ({ ...s, year: Number(e.target.value) }))}
        >
          {years.map((y) => (
            <option key={y} value={y}>
              {y}
            </option>
          ))}
        </select>
        <button
          type="button"
          className="button cal-step"
          aria-label="Next month"
          disabled={atMax}
          onClick={() => step(1)}
        >
          ›
        </button>
      </div>
      <div className="cal-grid" role="grid">
        {WEEKDAYS.map((w) => (
          <span key={w} className="cal-weekday" role="columnheader">
            {w}
          </span>
        ))}
        {grid.map((d) => (
          <button
            key={d.iso}
            type="button"
            data-iso={d.iso}
            className={[
              'cal-day num',
              d.inMonth ? '' : 'outside',
              d.iso === selected ? 'selected' : '',
              d.iso === today ? 'today' : '',
            ].join(' ')}
            aria-pressed={d.iso === selected}
            aria-current={d.iso === today ? 'date' : undefined}
            aria-label={d.iso}
            disabled={max !== undefined && d.iso > max}
            onClick={() => onPick(d.iso)}
          >
            {d.day}
          </button>
        ))}
      </div>
    </div>
  );
}
