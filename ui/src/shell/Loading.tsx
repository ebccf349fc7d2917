export function Loading() {
  return (
    <div className="loading" role="status">
      <span className="spinner spinner-large" aria-hidden="true" />
      <p>Loading your training…</p>
    </div>
  );
}
