import type { FindingWhy } from '../bridge';

// "Why: <method card> · <evidence level>" under a finding, the level explained on
// hover. It stays plain text until the method panel can open the card it names.
export function FindingWhyLine({ why }: { why: FindingWhy | undefined }) {
  if (!why) return null;
  return (
    <p className="finding-why" title={why.levelExplanation} data-card-id={why.cardId}>
      {why.text}
    </p>
  );
}
