import { lazy, type ComponentType, type LazyExoticComponent } from 'react';
import type { ViewProps } from './view_props';

// Every view of the shell, in sidebar order: its id, its label (the sidebar button
// and the top bar title) and its component, loaded when first shown. `setup` has no
// sidebar button.
export interface ViewEntry {
  id: string;
  label: string;
  inNavigation: boolean;
  component: LazyExoticComponent<ComponentType<ViewProps>>;
}

const view = <I extends string>(
  id: I,
  label: string,
  load: () => Promise<ComponentType<ViewProps>>,
  inNavigation = true,
) => ({
  id,
  label,
  inNavigation,
  component: lazy(async () => ({ default: await load() })),
});

export const VIEWS = [
  view('standing', 'Where I stand', async () => (await import('./standing/StandingView')).StandingView),
  view('macro', 'Macro plan', async () => (await import('./macro/MacroView')).MacroView),
  view('season', 'Season', async () => (await import('./season/SeasonView')).SeasonView),
  view('week', 'Week', async () => (await import('./week/WeekView')).WeekView),
  view('methods', 'Methods', async () => (await import('./methods/MethodsView')).MethodsView),
  view('settings', 'Settings', async () => (await import('./settings/SettingsView')).SettingsView),
  view('setup', 'Setup', async () => (await import('./setup/SetupView')).SetupView, false),
] as const satisfies readonly ViewEntry[];

export type ViewId = (typeof VIEWS)[number]['id'];

export const NAVIGATION = VIEWS.filter((v) => v.inNavigation);

export function viewEntry(id: ViewId): ViewEntry {
  return VIEWS.find((v) => v.id === id)!;
}
