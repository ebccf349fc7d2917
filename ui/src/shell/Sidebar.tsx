import { memo, type MouseEvent, type ReactNode } from 'react';
import { BrandMark } from '../widgets/BrandMark';
import { NAVIGATION, type ViewId } from '../views/registry';

// The views, and at the bottom of the column `support` (the support button): it stays
// in view like the rest of the sidebar and never lies over the page's content.
// Memoised: a change to the plan or the page leaves it as it is.
export const Sidebar = memo(function Sidebar({
  current,
  onNavigate,
  support,
}: {
  current: ViewId;
  onNavigate: (view: ViewId) => void;
  support?: ReactNode;
}) {
  const choose = (view: ViewId) => (e: MouseEvent<HTMLButtonElement>) => {
    // A mouse click (detail > 0) should not leave a focus ring behind; keyboard
    // activation (detail 0) keeps focus where the user put it.
    if (e.detail > 0) e.currentTarget.blur();
    onNavigate(view);
  };
  return (
    <aside className="sidebar">
      <div className="brand">
        <BrandMark />
        <span className="brand-name">Tarvolen</span>
      </div>
      <nav className="nav" aria-label="Views">
        {NAVIGATION.map((item) => (
          <button
            key={item.id}
            type="button"
            className={item.id === current ? 'nav-item active' : 'nav-item'}
            aria-current={item.id === current ? 'page' : undefined}
            data-view={item.id}
            onClick={choose(item.id)}
          >
            {item.label}
          </button>
        ))}
      </nav>
      {support && <div className="sidebar-support">{support}</div>}
      <footer className="sidebar-footer">
        <span className="status-dot" aria-hidden="true" />
        Offline · data stays on this machine
      </footer>
    </aside>
  );
});
