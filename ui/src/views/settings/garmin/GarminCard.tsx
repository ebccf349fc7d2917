import { Card } from '../../../widgets/Card';
import type { ViewProps } from '../../view_props';

// Placeholder until the Garmin Connect card lands.
export function GarminCard(_props: ViewProps) {
  return <Card title="Garmin Connect">{null}</Card>;
}
