import { Card } from '../widgets/Card';

// Stands in for a view that is not built yet.
export function Placeholder({ title, text }: { title: string; text: string }) {
  return (
    <Card title={title}>
      <p className="muted">{text}</p>
    </Card>
  );
}
