import { Card } from '../../../widgets/Card';
import type { ViewProps } from '../../view_props';

// Placeholder until the Updates card lands.
export function UpdatesCard(_props: ViewProps) {
  return <Card title="Updates">{null}</Card>;
}
