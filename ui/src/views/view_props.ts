import type { Bridge } from '../bridge';
import type { ShellActions } from '../shell/actions';
import type { ShellState } from '../shell/state';
import type { Workspace } from '../shell/workspace';

// What every view receives from the shell: the state to show, the actions that
// change it, and the workspace for derived data. Views call no command themselves.
export interface ViewProps {
  state: ShellState;
  actions: ShellActions;
  workspace: Workspace;
  today: string;
  // The bridge, for the panels that run a flow of their own (the activity import).
  bridge?: Bridge;
}
