import { useEffect, useRef, useState } from 'react';
import type { ShellActions } from '../../shell/actions';
import { Card } from '../../widgets/Card';

type Step = { kind: 'closed' } | { kind: 'asking'; error: string | null } | { kind: 'deleting' };

// "Start over": deletes everything stored, after a second confirmation, and
// restarts on the first-run setup. A failure is shown here and the buttons return.
export function StartOverCard({ actions }: { actions: ShellActions }) {
  const [step, setStep] = useState<Step>({ kind: 'closed' });
  const cancelRef = useRef<HTMLButtonElement>(null);
  const asking = step.kind === 'asking';
  useEffect(() => {
    // The keyboard lands on the safe choice.
    if (asking) cancelRef.current?.focus();
  }, [asking]);

  async function confirm() {
    setStep({ kind: 'deleting' });
    const done = await actions.startOver();
    // On success the process restarts and this page goes away.
    if (!done.ok) setStep({ kind: 'asking', error: done.error });
  }

  const deleting = step.kind === 'deleting';
  return (
    <Card title="Start over">
      <p className="settings-text">
        Deletes everything Tarvolen stored on this computer: your plan, races and goals, tests, synced activities and
        health data, activity files, settings and your Garmin key. Your Garmin Connect account is not affected.
        Tarvolen then restarts on the first-run setup.
      </p>
      {step.kind === 'closed' ? (
        <div className="settings-actions">
          <button type="button" className="button" onClick={() => setStep({ kind: 'asking', error: null })}>
            Start over…
          </button>
        </div>
      ) : (
        <div className="settings-danger" role="group" aria-label="Confirm starting over">
          <p className="settings-text">
            <strong>This can't be undone.</strong> Send yourself your plan first (Macro plan → Share) if you might want
            it back.
          </p>
          <div className="settings-actions">
            <button type="button" className="button button-danger" disabled={deleting} onClick={() => void confirm()}>
              {deleting ? 'Deleting…' : 'Delete everything and start over'}
            </button>
            <button
              ref={cancelRef}
              type="button"
              className="button"
              disabled={deleting}
              onClick={() => setStep({ kind: 'closed' })}
            >
              Cancel
            </button>
          </div>
          {step.kind === 'asking' && step.error !== null && (
            <p className="settings-status tone-critical" role="alert">
              {step.error}
            </p>
          )}
        </div>
      )}
    </Card>
  );
}
