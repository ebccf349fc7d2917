// Resolves once the frame being prepared has been painted, in a task queued after
// those the frame's animation callbacks queued (their own after-paint steps run
// first). A hidden window draws no frames, so a short timer settles it then.
const NO_FRAME_MS = 100;

export function afterPaint(): Promise<void> {
  return new Promise((resolve) => {
    const fallback = setTimeout(resolve, NO_FRAME_MS);
    if (typeof requestAnimationFrame !== 'function') return;
    const done = () => {
      clearTimeout(fallback);
      resolve();
    };
    requestAnimationFrame(() => setTimeout(() => setTimeout(done, 0), 0));
  });
}
