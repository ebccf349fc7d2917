// The product's support page. A deployment value: replace with the real address
// before release.
export const SUPPORT_URL = 'https://support.tarvolen.example/';

// The corner button; opening the page ignores failures (there is nothing the user
// could do about them here).
export function SupportButton({ onOpen }: { onOpen: () => void }) {
  return (
    <button type="button" className="support-button" onClick={onOpen}>
      Support Tarvolen
    </button>
  );
}
