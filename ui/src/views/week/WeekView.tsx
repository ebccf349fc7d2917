import type { Core, Result } from '../../bridge';
import { Card } from '../../widgets/Card';

// The week's heading comes from the core: the Monday of today's week, formatted there.
function weekHeading(core: Core, today: string): Result<string> {
  const start = core.call<string>('weekStartOf', { date: today });
  if (!start.ok) return start;
  return core.call<string>('formatDate', { date: start.value });
}

export function WeekView({ core, today }: { core: Core; today: string }) {
  const heading = weekHeading(core, today);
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
