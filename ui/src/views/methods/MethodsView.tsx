import { Placeholder } from '../Placeholder';

export function MethodsView() {
  return <Placeholder title="Methods" text="The methods behind every number will appear here." />;
}
