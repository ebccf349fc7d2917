import { Placeholder } from '../Placeholder';

export function StandingView() {
  return <Placeholder title="Where I stand" text="Your fitness, load and readiness will appear here." />;
}
