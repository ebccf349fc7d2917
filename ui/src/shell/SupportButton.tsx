export { SUPPORT_URL } from './addresses';

// The corner button; opening the page ignores failures (there is nothing the user
// could do about them here).
export function SupportButton({ onOpen }: { onOpen: () => void }) {
  return (
    <button type="button" className="support-button" onClick={onOpen}>
      Support Tarvolen
    </button>
  );
}
