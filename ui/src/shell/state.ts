import type { Settings } from '../bridge';
import type { ViewId } from './navigation';

export interface FeedbackPrefill {
  kind: 'bug';
  text: string;
}

export interface ShellState {
  view: ViewId;
  settings: Settings | null;
  info: string | null;
  error: string | null;
  feedbackPrefill: FeedbackPrefill | null;
}

export type ShellAction =
  | { type: 'navigate'; view: ViewId }
  | { type: 'settingsLoaded'; settings: Settings }
  | { type: 'settingChanged'; key: string; value: string }
  | { type: 'showInfo'; text: string }
  | { type: 'dismissInfo' }
  | { type: 'showError'; text: string }
  | { type: 'dismissError' }
  | { type: 'reportError' };

export const initialShellState: ShellState = {
  view: 'standing',
  settings: null,
  info: null,
  error: null,
  feedbackPrefill: null,
};

export function reportText(error: string): string {
  return `Tarvolen showed this error:\n${error}\n\nWhat I was doing: `;
}

export function shellReducer(state: ShellState, action: ShellAction): ShellState {
  switch (action.type) {
    case 'navigate':
      return { ...state, view: action.view };
    case 'settingsLoaded':
      return { ...state, settings: action.settings };
    case 'settingChanged':
      return { ...state, settings: { ...(state.settings ?? {}), [action.key]: action.value } };
    case 'showInfo':
      return { ...state, info: action.text };
    case 'dismissInfo':
      return { ...state, info: null };
    case 'showError':
      return { ...state, error: action.text };
    case 'dismissError':
      return { ...state, error: null };
    case 'reportError':
      if (state.error === null) return state;
      return {
        ...state,
        error: null,
        view: 'settings',
        feedbackPrefill: { kind: 'bug', text: reportText(state.error) },
      };
  }
}
