import { Placeholder } from '../Placeholder';

export function MacroView() {
  return <Placeholder title="Macro plan" text="The blocks of your season will appear here." />;
}
