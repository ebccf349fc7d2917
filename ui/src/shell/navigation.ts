// The sidebar's views, in their fixed order.
export const NAV_ITEMS = [
  { id: 'standing', label: 'Where I stand' },
  { id: 'macro', label: 'Macro plan' },
  { id: 'season', label: 'Season' },
  { id: 'week', label: 'Week' },
  { id: 'methods', label: 'Methods' },
  { id: 'settings', label: 'Settings' },
] as const;

export type ViewId = (typeof NAV_ITEMS)[number]['id'] | 'setup';

export function viewLabel(view: ViewId): string {
  if (view === 'setup') return 'Setup';
  return NAV_ITEMS.find((item) => item.id === view)!.label;
}
