import { memo } from 'react';
import type { Vocabulary } from '../../shell/macro_calls';

export const Legend = memo(function Legend({ vocabulary }: { vocabulary: Vocabulary }) {
  return (
    <ul className="legend" aria-label="Legend">
      {vocabulary.colourGroups.map((g) => (
        <li key={g.key}>
          <span className={`swatch group-${g.key}`} aria-hidden="true" />
          {g.legend}
        </li>
      ))}
      <li>
        <span className="swatch swatch-actual" aria-hidden="true" />
        Actual
      </li>
    </ul>
  );
});
