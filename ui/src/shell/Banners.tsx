interface BannersProps {
  info: string | null;
  error: string | null;
  onDismissInfo: () => void;
  onDismissError: () => void;
  onReport: () => void;
}

// In this order: the information message, then the error. Texts are rendered as text
// nodes only: error messages may carry anything a file or server put in them.
export function Banners({ info, error, onDismissInfo, onDismissError, onReport }: BannersProps) {
  return (
    <div className="banners">
      {info !== null && (
        <div className="banner banner-info" role="status">
          <span className="banner-text">{info}</span>
          <button type="button" className="banner-close" aria-label="Dismiss" onClick={onDismissInfo}>
            ×
          </button>
        </div>
      )}
      {error !== null && (
        <div className="banner banner-error" role="alert">
          <span className="banner-text">{error}</span>
          <button type="button" className="link-button" onClick={onReport}>
            Report this
          </button>
          <button type="button" className="banner-close" aria-label="Dismiss" onClick={onDismissError}>
            ×
          </button>
        </div>
      )}
    </div>
  );
}
