import { Card } from '../../widgets/Card';
import type { ViewProps } from '../view_props';

// The heading comes from the core: the Monday of the shown week (today's week until
// another is opened), formatted there.
export function WeekView({ state, workspace, today }: ViewProps) {
  const heading = workspace.weekHeading(state.ui.shownWeek ?? today);
  return (
    <Card title={heading.ok ? `Week of ${heading.value}` : 'Week'}>
      {heading.ok ? (
        <p className="muted">The sessions of this week will appear here.</p>
      ) : (
        <p className="tone-critical">This week could not be computed: {heading.error}</p>
      )}
    </Card>
  );
}
