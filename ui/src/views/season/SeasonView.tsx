import { Placeholder } from '../Placeholder';

export function SeasonView() {
  return <Placeholder title="Season" text="The season build will appear here." />;
}
