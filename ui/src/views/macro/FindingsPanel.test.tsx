import { cleanup, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Finding } from '../../bridge';
import { FindingsPanel } from './FindingsPanel';

const finding = (id: string, title: string, why?: Finding['why']): Finding => ({
  id,
  rule: id.split(':')[0],
  severity: 'info',
  title,
  detail: 'The detail.',
  ...(why ? { why } : {}),
});

afterEach(cleanup);

describe('the Checks panel', () => {
  it('shows each finding\'s "Why:" line with its level explained on hover, and nothing for a rule without a card', () => {
    render(
      <FindingsPanel
        findings={[
          finding('taper-depth:b1', '“Taper” is a shallow taper', {
            cardId: 'taper',
            text: 'Why: Taper · Research',
            levelExplanation: 'Backed by peer-reviewed research: a study, a meta-analysis or a validated model.',
          }),
          finding('unknown:x', 'A finding from a rule no card explains'),
        ]}
        subtitle="0 must fix · 0 warnings · 2 notes."
        selectedId={null}
        onSelectBlock={vi.fn()}
        onAction={vi.fn()}
      />,
    );
    const line = screen.getByText('Why: Taper · Research');
    expect(line.getAttribute('title')).toBe(
      'Backed by peer-reviewed research: a study, a meta-analysis or a validated model.',
    );
    // Plain text until the method panel exists: nothing to click.
    expect(within(line).queryByRole('link')).toBeNull();
    expect(line.closest('li')?.getAttribute('data-finding-id')).toBe('taper-depth:b1');
    const other = screen.getByText('A finding from a rule no card explains').closest('li')!;
    expect(within(other).queryByText(/^Why:/)).toBeNull();
  });
});
