import { useEffect, useId, useRef, useState } from 'react';
import type { ShellActions } from '../../shell/actions';
import { FEEDBACK_ADDRESS } from '../../shell/addresses';
import type { SettingsCalls } from '../../shell/settings_calls';
import type { Feedback } from '../../shell/state';
import { Card } from '../../widgets/Card';

const KINDS = [
  { value: 'bug', label: "Something doesn't work" },
  { value: 'idea', label: 'An idea' },
] as const;

const WORDING = {
  bug: {
    title: 'Season chart cells wrap on two rows',
    textLabel: 'What happened',
    textHint: 'Where you were, what you did, what you saw.',
  },
  idea: {
    title: 'Plan pool swims too',
    textLabel: 'The idea',
    textHint: 'What would you like Tarvolen to do, and why?',
  },
} as const;

const AREAS = [
  'Where I stand',
  'Macro plan',
  'Season',
  'Week',
  'Methods',
  'Setup',
  'Sync & import',
  'Share',
  'App',
  'Website',
] as const;

const COPY_BUTTON = 'Copy the report';

interface Status {
  text: string;
  failed: boolean;
}

// "Feedback": a bug report or an idea, written out as an e-mail for the user's own
// mail program or copied to the clipboard. The draft lives in the shell, so it
// survives leaving Settings and "Report this" can fill it in.
export function FeedbackCard({
  draft,
  actions,
  calls,
}: {
  draft: Feedback;
  actions: ShellActions;
  calls: SettingsCalls;
}) {
  const [version, setVersion] = useState('…');
  const [status, setStatus] = useState<Status | null>(null);
  const cardRef = useRef<HTMLDivElement>(null);
  const ids = useId();
  const system = calls.systemName(navigator.userAgent);
  const wording = WORDING[draft.kind];

  useEffect(() => {
    let live = true;
    void actions.appVersion().then((v) => {
      if (live) setVersion(v.ok ? v.value : 'unknown version');
    });
    return () => {
      live = false;
    };
  }, [actions]);

  useEffect(() => {
    if (!draft.reveal) return;
    // (Optional call: not every DOM implements it, e.g. the unit tests' one.)
    cardRef.current?.scrollIntoView?.({ block: 'start' });
    actions.feedbackRevealed();
  }, [draft.reveal, actions]);

  const edit = (fields: Parameters<ShellActions['editFeedback']>[0]) => {
    actions.editFeedback(fields);
    setStatus(null);
  };

  // The report as the core writes it, or null (with the message shown) when a
  // title or the text is missing.
  function report() {
    const made = calls.feedbackReport({
      kind: draft.kind,
      title: draft.title,
      text: draft.text,
      expected: draft.kind === 'bug' ? draft.expected : '',
      area: draft.area,
      version,
      userAgent: navigator.userAgent,
      contact: draft.contact,
      address: FEEDBACK_ADDRESS,
    });
    if (!made.ok) {
      setStatus({ text: made.error, failed: true });
      return null;
    }
    if (made.value.missing !== null) {
      setStatus({ text: made.value.missing, failed: true });
      return null;
    }
    return made.value;
  }

  async function send() {
    const made = report();
    if (!made) return;
    const opened = await actions.openUrl(made.mailto);
    setStatus(
      opened.ok
        ? {
            text: `Your email app should open with the report to ${FEEDBACK_ADDRESS}. Add a screenshot if it helps, then send it.`,
            failed: false,
          }
        : {
            text: `Couldn't open an email app. Use "${COPY_BUTTON}" and paste it into an email to ${FEEDBACK_ADDRESS}.`,
            failed: true,
          },
    );
  }

  async function copy() {
    const made = report();
    if (!made) return;
    const copied = await actions.copyText(made.clipboard);
    setStatus(
      copied.ok
        ? { text: `Copied. Paste it into an email to ${FEEDBACK_ADDRESS} (keep the subject line).`, failed: false }
        : { text: "Couldn't copy to the clipboard.", failed: true },
    );
  }

  return (
    <div ref={cardRef} className="settings-anchor">
      <Card title="Feedback">
        <p className="settings-text">
          Sending opens your email program with the report written out; nothing leaves Tarvolen until you send it
          yourself. Please leave out health details, and crop screenshots to the part that matters.
        </p>
        <div className="segmented" role="group" aria-label="Kind of feedback">
          {KINDS.map((k) => (
            <button
              key={k.value}
              type="button"
              className={k.value === draft.kind ? 'segment selected' : 'segment'}
              aria-pressed={k.value === draft.kind}
              onClick={() => edit({ kind: k.value })}
            >
              {k.label}
            </button>
          ))}
        </div>
        <div className="settings-form">
          <label className="settings-field">
            <span className="settings-label">Title</span>
            <input
              className="settings-input"
              maxLength={120}
              placeholder={wording.title}
              value={draft.title}
              onChange={(e) => edit({ title: e.target.value })}
            />
          </label>
          <label className="settings-field">
            <span className="settings-label">{wording.textLabel}</span>
            <textarea
              className="settings-input"
              rows={4}
              placeholder={wording.textHint}
              value={draft.text}
              onChange={(e) => edit({ text: e.target.value })}
            />
          </label>
          {draft.kind === 'bug' && (
            <label className="settings-field">
              <span className="settings-label">
                What you expected <span className="muted">(optional)</span>
              </span>
              <textarea
                className="settings-input"
                rows={2}
                value={draft.expected}
                onChange={(e) => edit({ expected: e.target.value })}
              />
            </label>
          )}
          <label className="settings-field">
            <span className="settings-label">
              Part of Tarvolen <span className="muted">(optional)</span>
            </span>
            <select
              className="settings-input settings-select"
              value={draft.area}
              onChange={(e) => edit({ area: e.target.value })}
            >
              <option value="">Not sure</option>
              {AREAS.map((a) => (
                <option key={a} value={a}>
                  {a}
                </option>
              ))}
            </select>
          </label>
          <label className="settings-check">
            <input type="checkbox" checked={draft.contact} onChange={(e) => edit({ contact: e.target.checked })} />
            Write back to me: a thank-you now, and a note when it's fixed or shipped
          </label>
          <p className="settings-note" id={`${ids}-added`}>
            Added automatically: Tarvolen {version} on {system.ok ? system.value : 'unknown system'}.
          </p>
          <div className="settings-actions">
            <button
              type="button"
              className="button button-primary"
              aria-describedby={`${ids}-added`}
              onClick={() => void send()}
            >
              Send by email…
            </button>
            <button type="button" className="button" onClick={() => void copy()}>
              {COPY_BUTTON}
            </button>
          </div>
          {status && (
            <p className={status.failed ? 'settings-status tone-critical' : 'settings-status'} role="status">
              {status.text}
            </p>
          )}
        </div>
      </Card>
    </div>
  );
}
