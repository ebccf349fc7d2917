import { useEffect, useState } from 'react';

export type DocumentTheme = 'dark' | 'light';

// The `theme` setting: "light" is light, "system" follows the operating system, and
// anything else (missing, "dark", a stray value) is dark.
export function themeFor(setting: string | undefined, systemPrefersDark: boolean): DocumentTheme {
  if (setting === 'light') return 'light';
  if (setting === 'system') return systemPrefersDark ? 'dark' : 'light';
  return 'dark';
}

const DARK_QUERY = '(prefers-color-scheme: dark)';

function usePrefersDark(): boolean {
  const query = typeof matchMedia === 'function' ? matchMedia(DARK_QUERY) : undefined;
  const [dark, setDark] = useState(query ? query.matches : true);
  useEffect(() => {
    if (!query) return;
    const onChange = (e: MediaQueryListEvent) => setDark(e.matches);
    query.addEventListener('change', onChange);
    setDark(query.matches);
    return () => query.removeEventListener('change', onChange);
  }, [query?.media]);
  return dark;
}

// Puts the chosen theme on the root element. The page starts with an inline dark
// background so nothing flashes before the styles load; from here on the style sheet
// decides, so that inline colour is removed.
export function useDocumentTheme(setting: string | undefined): DocumentTheme {
  const theme = themeFor(setting, usePrefersDark());
  useEffect(() => {
    const root = document.documentElement;
    root.dataset.theme = theme;
    root.style.removeProperty('background');
  }, [theme]);
  return theme;
}
