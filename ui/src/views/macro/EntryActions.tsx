// "Edit" and "Delete" of a race or goal row; "Delete" asks in place before it deletes.
export function EntryActions({
  confirming,
  question,
  onEdit,
  onAsk,
  onDelete,
  onKeep,
}: {
  confirming: boolean;
  question: string;
  onEdit(): void;
  onAsk(): void;
  onDelete(): void;
  onKeep(): void;
}) {
  if (confirming)
    return (
      <span className="confirm">
        {question}
        <button type="button" className="button button-danger" onClick={onDelete}>
          Yes
        </button>
        <button type="button" className="button" onClick={onKeep}>
          No
        </button>
      </span>
    );
  return (
    <span className="button-row">
      <button type="button" className="button" onClick={onEdit}>
        Edit
      </button>
      <button type="button" className="button" onClick={onAsk}>
        Delete
      </button>
    </span>
  );
}
