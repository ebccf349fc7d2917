import { memo } from 'react';
import type { BlockTemplate } from '../../shell/macro_calls';
import { kmRange } from './geometry';

export interface PickedSlot {
  lane: 'run' | 'ride';
  weekStart: string;
}

// "Add a block": one button per template and lane. With a picked slot the block goes
// there (shortened to fit), otherwise into the first free weeks from today.
export const BlockLibrary = memo(function BlockLibrary({
  templates,
  slot,
  slotDate,
  groupOf,
  onAdd,
  onClear,
}: {
  templates: BlockTemplate[];
  slot: PickedSlot | null;
  slotDate: string | null;
  groupOf: (kind: string) => string;
  onAdd(template: BlockTemplate): void;
  onClear(): void;
}) {
  return (
    <section className="card block-library" aria-labelledby="library-title">
      <h3 className="card-title" id="library-title">
        Add a block
      </h3>
      {slot ? (
        <p className="muted card-subtitle">
          {`Adds to the ${slot.lane === 'run' ? 'Running' : 'Cycling'} lane at the week of ${slotDate}, shortened if needed to fit.`}{' '}
          <button type="button" className="link-button" onClick={onClear}>
            Clear
          </button>
        </p>
      ) : (
        <p className="muted card-subtitle">
          Click an empty spot in a lane to choose where it goes; otherwise it goes in the first free weeks from today.
        </p>
      )}
      {(['run', 'ride'] as const).map((lane) => (
        <div key={lane} className={`library-lane${slot && slot.lane !== lane ? ' dimmed' : ''}`}>
          <h4 className="library-lane-title">{lane === 'run' ? 'Running' : 'Cycling'}</h4>
          <div className="library-grid">
            {templates
              .filter((t) => t.lane === lane)
              .map((t) => (
                <button key={t.id} type="button" className="template" title={t.description} onClick={() => onAdd(t)}>
                  <span className={`swatch group-${groupOf(t.kind)}`} aria-hidden="true" />
                  <span className="template-name">{t.name}</span>
                  <span className="template-line num">{`${t.weeks} wk · ${kmRange(t.startKm, t.peakKm)} km`}</span>
                </button>
              ))}
          </div>
        </div>
      ))}
    </section>
  );
});
