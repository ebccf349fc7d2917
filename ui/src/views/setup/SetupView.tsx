import { Placeholder } from '../Placeholder';

export function SetupView() {
  return <Placeholder title="Setup" text="The first-run setup will guide you from your watch and goal race to a plan." />;
}
