import type { ShownReleaseEntry } from '../bridge';
import '../styles/updates.css';

// Release-notes entries as the core prepared them: "{version} · {date}" and the items,
// bold runs in bold. Rendered as text only: an update's notes come from outside.
export function ReleaseEntries({ entries }: { entries: ShownReleaseEntry[] }) {
  return (
    <div className="release-entries">
      {entries.map((entry) => (
        <section key={`${entry.version} ${entry.date}`} className="release-entry">
          <h3 className="release-entry-title">
            {entry.version} · {entry.dateLabel}
          </h3>
          <ul className="release-items">
            {entry.items.map((segments, i) => (
              <li key={i}>
                {segments.map((s, j) => (s.bold ? <strong key={j}>{s.text}</strong> : <span key={j}>{s.text}</span>))}
              </li>
            ))}
          </ul>
        </section>
      ))}
    </div>
  );
}
